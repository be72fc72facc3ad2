// The browser's half of the page's services: the files the player picks, the
// saves written into them or downloaded, sounds and the beep, and links.
//
// The wasm side starts each piece of browser work with a plain call, then
// waits for `pending` in one async import (services_js.cpp); the work only
// settles that promise and writes into the heap. Nothing here calls into wasm,
// so the suspended program is never entered.
mergeInto(LibraryManager.library, {
  $VelmoraServices: {
    // Every pick by its number: {name, file, handle, download}. `file` is a
    // File or Blob to read, `handle` a file handle of the browser's pickers
    // (read and written), `download` marks a name given for a download.
    picks: [],
    // Open readers by number: a snapshot of a picked file as it was opened.
    readers: [],
    // The work under way; settles to a number, negative on failure or cancel.
    pending: Promise.resolve(0),
    // Whether that work has settled. When it does, the window hears
    // "velmora-work-settled", so that the page's own script can queue an
    // event that wakes a nested loop waiting for a dialog.
    settled: true,
    // The text of the last failure, for the error the wasm side throws.
    error: '',
    audio: null,
    sounds: [],
    playing: null,

    addPick: function(pick) {
      VelmoraServices.picks.push(pick);
      return VelmoraServices.picks.length - 1;
    },
    pick: function(id) {
      return id >= 0 && id < VelmoraServices.picks.length ? VelmoraServices.picks[id] : null;
    },
    // Runs `work` (an async function) as the pending work; a throw settles
    // it to -1 with the error's text kept.
    start: function(work) {
      VelmoraServices.settled = false;
      VelmoraServices.pending = (async function() {
        try {
          return await work();
        } catch (e) {
          VelmoraServices.error = String((e && e.message) || e);
          return -1;
        } finally {
          VelmoraServices.settled = true;
          if (typeof window !== 'undefined' && window.dispatchEvent)
            window.dispatchEvent(new Event('velmora-work-settled'));
        }
      })();
    },
    isAbort: function(e) {
      return e && e.name === 'AbortError';
    },

    // The filter of a file dialog, "Description|*.ext;*.ext2|...", as the
    // picker types; every extension with its dot. The pickers offer these
    // and nothing else, as the dialog does.
    typesOf: function(filter) {
      var parts = filter.split('|');
      var types = [];
      for (var i = 0; i + 1 < parts.length; i += 2) {
        var extensions = parts[i + 1].split(';').map(function(p) { return p.trim().replace(/^\*/, ''); })
                                     .filter(function(e) { return /^\.[^.*?]+$/.test(e); });
        if (extensions.length) types.push({description: parts[i], accept: {'application/octet-stream': extensions}});
      }
      return types;
    },
    pickerTypes: function(filter) {
      var types = VelmoraServices.typesOf(filter);
      return {types: types, excludeAcceptAllOption: types.length > 0};
    },
    extensionsOf: function(filter) {
      var all = [];
      VelmoraServices.typesOf(filter).forEach(function(t) { all = all.concat(t.accept['application/octet-stream']); });
      return all;
    },
    // Where a picker starts: beside the file of an earlier pick, when the
    // browser handed out a handle for it.
    startIn: function(folderPick, options) {
      var earlier = VelmoraServices.pick(folderPick);
      if (earlier && earlier.handle) options.startIn = earlier.handle;
      return options;
    },

    pickOpen: async function(filter, folderPick) {
      if (typeof window !== 'undefined' && window.showOpenFilePicker) {
        var options = VelmoraServices.startIn(folderPick, VelmoraServices.pickerTypes(filter));
        options.multiple = false;
        try {
          var handles = await window.showOpenFilePicker(options);
          return VelmoraServices.addPick({name: handles[0].name, handle: handles[0]});
        } catch (e) {
          if (VelmoraServices.isAbort(e)) return -1;
          // Refused (no user gesture left, a policy): the file input may still work.
        }
      }
      return VelmoraServices.pickWithInput(filter);
    },
    // The file input: `change` brings the file, `cancel` a closed chooser.
    // Without a user gesture the browser shows nothing and sends neither, so
    // the pick is given up on at once rather than waited for for ever.
    pickWithInput: function(filter) {
      if (navigator.userActivation && !navigator.userActivation.isActive) return Promise.resolve(-1);
      return new Promise(function(resolve) {
        var input = document.createElement('input');
        input.type = 'file';
        input.accept = VelmoraServices.extensionsOf(filter).join(',');
        input.style.display = 'none';
        var settle = function(result) {
          input.remove();
          resolve(result);
        };
        input.addEventListener('change', function() {
          var file = input.files && input.files[0];
          settle(file ? VelmoraServices.addPick({name: file.name, file: file}) : -1);
        });
        input.addEventListener('cancel', function() { settle(-1); });
        document.body.appendChild(input);
        input.click();
      });
    },

    pickSave: async function(filter, suggestedName, folderPick) {
      if (typeof window !== 'undefined' && window.showSaveFilePicker) {
        var options = VelmoraServices.startIn(folderPick, VelmoraServices.pickerTypes(filter));
        if (suggestedName) options.suggestedName = suggestedName;
        try {
          var handle = await window.showSaveFilePicker(options);
          return VelmoraServices.addPick({name: handle.name, handle: handle});
        } catch (e) {
          if (VelmoraServices.isAbort(e)) return -1;
          // Refused: the name box and a download still save the game.
        }
      }
      var name = await VelmoraServices.askName(suggestedName);
      return name === null ? -1 : VelmoraServices.addPick({name: name, download: true});
    },
    // A modal box of its own that asks for a file name: OK (Enter) answers
    // the name, Cancel (Esc) null. OK does nothing while the name is blank.
    askName: function(suggestedName) {
      return new Promise(function(resolve) {
        var box = document.createElement('dialog');
        box.className = 'velmora-name-box';
        box.setAttribute('aria-label', 'Save As');
        var form = document.createElement('form');
        form.method = 'dialog';
        var label = document.createElement('label');
        label.textContent = 'File name: ';
        var field = document.createElement('input');
        field.type = 'text';
        field.name = 'name';
        field.value = suggestedName;
        field.required = true;
        field.spellcheck = false;
        label.appendChild(field);
        var ok = document.createElement('button');
        ok.type = 'submit';
        ok.value = 'ok';
        ok.textContent = 'OK';
        var cancel = document.createElement('button');
        cancel.type = 'button';
        cancel.value = 'cancel';
        cancel.textContent = 'Cancel';
        form.append(label, ok, cancel);
        box.appendChild(form);
        // The modal box has the keyboard: keys stop at the window, before the
        // page's own listeners, and still do what they do in the box.
        var keys = ['keydown', 'keyup', 'keypress'];
        var keep = function(event) { event.stopPropagation(); };
        keys.forEach(function(type) { window.addEventListener(type, keep, true); });
        var answered = false;
        var answer = function(result) {
          if (answered) return;
          answered = true;
          keys.forEach(function(type) { window.removeEventListener(type, keep, true); });
          box.close();
          box.remove();
          resolve(result);
        };
        form.addEventListener('submit', function(event) {
          event.preventDefault();
          if (field.value.trim() !== '') answer(field.value);
        });
        cancel.addEventListener('click', function() { answer(null); });
        box.addEventListener('cancel', function(event) {
          event.preventDefault();
          answer(null);
        });
        document.body.appendChild(box);
        box.showModal();
        field.select();
      });
    },

    openReader: async function(id) {
      var pick = VelmoraServices.pick(id);
      if (!pick || pick.download) return -1;
      var file = pick.file || await pick.handle.getFile();
      VelmoraServices.readers.push({file: file, size: file.size});
      return VelmoraServices.readers.length - 1;
    },
    // Copies the bytes from `offset` on, at most `capacity`, to `buffer`.
    // Only that slice of the file is ever asked of the browser.
    read: async function(reader, offset, buffer, capacity) {
      var open = VelmoraServices.readers[reader];
      var end = Math.min(open.size, offset + capacity);
      if (offset >= end) return 0;
      var bytes = new Uint8Array(await open.file.slice(offset, end).arrayBuffer());
      if (bytes.length > capacity) throw new Error('the file gave more bytes than were asked for');
      HEAPU8.set(bytes, buffer);
      return bytes.length;
    },

    // Writes a save: into the picked file through the browser's writer,
    // which replaces the file only when it is closed, or as a download.
    write: async function(id, name, bytes) {
      var pick = VelmoraServices.pick(id);
      if (pick && pick.download) {
        VelmoraServices.download(name, bytes);
        pick.name = name;
        return 0;
      }
      var writable = await pick.handle.createWritable();
      try {
        await writable.write(bytes);
      } catch (e) {
        await writable.abort();
        throw e;
      }
      await writable.close();
      await VelmoraServices.rename(pick, name);
      return 0;
    },
    // The game names its saves by its own rules; a picked file that bears
    // another name takes the game's where the browser can rename it. Where
    // it cannot, the game stays in the file the player picked.
    rename: async function(pick, name) {
      if (name === pick.handle.name || typeof pick.handle.move !== 'function') return;
      try {
        await pick.handle.move(name);
        pick.name = pick.handle.name;
      } catch (e) {
      }
    },
    download: function(name, bytes) {
      var url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.style.display = 'none';
      document.body.appendChild(link);
      link.click();
      link.remove();
      // The download has its bytes once it has started.
      setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    },

    // The page's one audio context, made with the first sound. A context
    // made before the player has done anything starts suspended; it resumes
    // at the first key or pointer press.
    context: function() {
      if (VelmoraServices.audio) return VelmoraServices.audio;
      var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!Context) throw new Error('This browser plays no sound');
      var audio = new Context();
      VelmoraServices.audio = audio;
      if (audio.state !== 'running' && typeof window !== 'undefined') {
        var resume = function() {
          audio.resume().then(function() {
            ['pointerdown', 'keydown', 'touchend'].forEach(function(type) {
              window.removeEventListener(type, resume, true);
            });
          }, function() {});
        };
        ['pointerdown', 'keydown', 'touchend'].forEach(function(type) {
          window.addEventListener(type, resume, true);
        });
      }
      return audio;
    },
    stop: function() {
      var playing = VelmoraServices.playing;
      VelmoraServices.playing = null;
      if (playing) {
        try {
          playing.stop();
        } catch (e) {
        }
      }
    },
  },

  // The file the installed app was launched with (boot.js keeps the
  // browser's handle of it until the program starts), as a pick; -1 when the
  // page was not launched with a file.
  velmora_launched_pick__deps: ['$VelmoraServices'],
  velmora_launched_pick: function() {
    var handle = Module['launchedFile'];
    Module['launchedFile'] = null;
    if (!handle || handle.kind !== 'file') return -1;
    return VelmoraServices.addPick({name: handle.name, handle: handle});
  },
  velmora_pick_open__deps: ['$VelmoraServices'],
  velmora_pick_open: function(filter, folderPick) {
    var text = UTF8ToString(filter);
    VelmoraServices.start(function() { return VelmoraServices.pickOpen(text, folderPick); });
  },
  velmora_pick_save__deps: ['$VelmoraServices'],
  velmora_pick_save: function(filter, suggestedName, folderPick) {
    var text = UTF8ToString(filter);
    var name = UTF8ToString(suggestedName);
    VelmoraServices.start(function() { return VelmoraServices.pickSave(text, name, folderPick); });
  },
  // What a pick is: -1 none, 0 a file to read, 1 a file to read and write,
  // 2 a name for a download.
  velmora_pick_kind__deps: ['$VelmoraServices'],
  velmora_pick_kind: function(id) {
    var pick = VelmoraServices.pick(id);
    if (!pick) return -1;
    if (pick.download) return 2;
    return pick.handle ? 1 : 0;
  },
  velmora_pick_name_length__deps: ['$VelmoraServices'],
  velmora_pick_name_length: function(id) {
    var pick = VelmoraServices.pick(id);
    return pick ? lengthBytesUTF8(pick.name) : 0;
  },
  velmora_pick_name_copy__deps: ['$VelmoraServices'],
  velmora_pick_name_copy: function(id, buffer, capacity) {
    var pick = VelmoraServices.pick(id);
    stringToUTF8(pick ? pick.name : '', buffer, capacity);
  },

  velmora_reader_open__deps: ['$VelmoraServices'],
  velmora_reader_open: function(id) {
    VelmoraServices.start(function() { return VelmoraServices.openReader(id); });
  },
  velmora_reader_size__deps: ['$VelmoraServices'],
  velmora_reader_size: function(reader) {
    return VelmoraServices.readers[reader].size;
  },
  velmora_reader_read__deps: ['$VelmoraServices'],
  velmora_reader_read: function(reader, offset, buffer, capacity) {
    VelmoraServices.start(function() { return VelmoraServices.read(reader, offset, buffer, capacity); });
  },
  velmora_reader_close__deps: ['$VelmoraServices'],
  velmora_reader_close: function(reader) {
    VelmoraServices.readers[reader] = null;
  },

  velmora_save_write__deps: ['$VelmoraServices'],
  velmora_save_write: function(id, name, data, size) {
    var text = UTF8ToString(name);
    var bytes = HEAPU8.slice(data, data + size);
    VelmoraServices.start(function() { return VelmoraServices.write(id, text, bytes); });
  },

  velmora_work_settled__deps: ['$VelmoraServices'],
  velmora_work_settled: function() {
    return VelmoraServices.settled ? 1 : 0;
  },
  velmora_error_length__deps: ['$VelmoraServices'],
  velmora_error_length: function() {
    return lengthBytesUTF8(VelmoraServices.error);
  },
  velmora_error_copy__deps: ['$VelmoraServices'],
  velmora_error_copy: function(buffer, capacity) {
    stringToUTF8(VelmoraServices.error, buffer, capacity);
  },

  // Makes a sound of planar float samples (channel after channel) ready to
  // play; its number, or -1 with the reason kept.
  velmora_sound_make__deps: ['$VelmoraServices'],
  velmora_sound_make: function(channels, frames, rate, samples) {
    try {
      var audio = VelmoraServices.context();
      var buffer = audio.createBuffer(channels, frames, rate);
      for (var c = 0; c < channels; ++c) {
        var start = (samples >> 2) + c * frames;
        buffer.copyToChannel(HEAPF32.subarray(start, start + frames), c);
      }
      VelmoraServices.sounds.push(buffer);
      return VelmoraServices.sounds.length - 1;
    } catch (e) {
      VelmoraServices.error = String((e && e.message) || e);
      return -1;
    }
  },
  velmora_sound_forget__deps: ['$VelmoraServices'],
  velmora_sound_forget: function(sound) {
    if (sound >= 0 && sound < VelmoraServices.sounds.length) VelmoraServices.sounds[sound] = null;
  },
  velmora_sound_stop__deps: ['$VelmoraServices'],
  velmora_sound_stop: function() {
    VelmoraServices.stop();
  },
  // Starts a sound from its beginning, cutting off the one playing.
  velmora_sound_play__deps: ['$VelmoraServices'],
  velmora_sound_play: function(sound) {
    try {
      VelmoraServices.stop();
      var audio = VelmoraServices.context();
      if (audio.state === 'suspended') audio.resume().catch(function() {});
      var source = audio.createBufferSource();
      source.buffer = VelmoraServices.sounds[sound];
      source.connect(audio.destination);
      source.start(0);
      VelmoraServices.playing = source;
      return 0;
    } catch (e) {
      VelmoraServices.error = String((e && e.message) || e);
      return -1;
    }
  },
  // A short tone, the page's counterpart of the system's default sound.
  velmora_beep__deps: ['$VelmoraServices'],
  velmora_beep: function() {
    try {
      var audio = VelmoraServices.context();
      if (audio.state === 'suspended') audio.resume().catch(function() {});
      var tone = audio.createOscillator();
      var level = audio.createGain();
      var now = audio.currentTime;
      tone.frequency.value = 880;
      level.gain.setValueAtTime(0.2, now);
      level.gain.exponentialRampToValueAtTime(0.001, now + 0.15);
      tone.connect(level);
      level.connect(audio.destination);
      tone.start(now);
      tone.stop(now + 0.15);
    } catch (e) {
    }
  },

  // Opens an address as the browser opens a link: a mail address through a
  // link to it (the mail program, or the browser's own handler), any other in
  // a new tab that cannot reach back into this page.
  
  velmora_open_link: function(address) {
    try {
      var text = UTF8ToString(address);
      if (/^mailto:/i.test(text)) {
        var link = document.createElement('a');
        link.href = text;
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
      } else {
        window.open(text, '_blank', 'noopener,noreferrer');
      }
    } catch (e) {
    }
  },
});
