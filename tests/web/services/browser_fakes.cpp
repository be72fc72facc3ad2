/*
 * Puts fake browser objects into JavaScript globals and reads back what was done to them. The
 * scripts share globalThis.velmoraTest, which holds the count of sliced bytes, the handles by pick
 * number, the downloads and the audio events. InstallHandleMaker creates that object when it is
 * missing, so the C++ functions that add picks or set up a fake document, pickers or audio context
 * run it before their own script. Text returns to C++ through a buffer supplied by TextOf, and
 * lists travel as one text that Lines splits at its newlines.
 */
#include "tests/web/services/browser_fakes.h"

#include <emscripten.h>

#include <algorithm>
#include <sstream>

namespace velmora::testing {

namespace {

EM_JS(int, AddPickJs, (const char* name, const char* bytes, int size, int kind, double fileSize), {
    var text = UTF8ToString(name);
    var data = HEAPU8.slice(bytes, bytes + size);
    globalThis.velmoraTest = globalThis.velmoraTest || {sliced : 0, handles : {}, downloads : [], audio : []};
    var test = globalThis.velmoraTest;
    if (kind == 0) return VelmoraServices.addPick({name : text, file : new Blob([data])});
    if (kind == 1) {
        var pattern = new TextEncoder().encode("#;1,1,2:2#");
        // Each slice adds its full length to the count, then builds only the piece asked for. For
        // slice(4, 14) the loop copies pattern bytes 4 to 9, "1,2:2#", to the front of ten bytes
        // already filled with blanks.
        var endless = {size : fileSize, slice : function(begin, end){test.sliced += end - begin;
        var piece = new Uint8Array(end - begin).fill(32);
        for (var i = begin; i < Math.min(end, pattern.length); ++i) piece[i - begin] = pattern[i];
        return new Blob([piece]);
    }};
        return VelmoraServices.addPick({name: text, file: endless});
}
if (kind == 2) {
    // The size and the slice call succeed; the failure comes only when the slice's arrayBuffer is
    // awaited.
    var unreadable = {size : 100, slice : function(){return {
                          arrayBuffer : function(){return Promise.reject(new Error("The file changed"));
}
};
}
}
;
return VelmoraServices.addPick({name : text, file : unreadable});
}
if (kind == 5) return VelmoraServices.addPick({name : text, download : true});
var handle = test.makeHandle(text, data, kind == 4);
var pick = VelmoraServices.addPick({name : text, handle : handle});
test.handles[pick] = handle;
return pick;
});

// State that already exists is kept, so calling this again loses no earlier pick or download. The
// fields name, data and closes stay on the handle for HandleTextJs to read.
EM_JS(void, InstallHandleMaker, (), {
    globalThis.velmoraTest = globalThis.velmoraTest || {sliced : 0, handles : {}, downloads : [], audio : []};
    globalThis.velmoraTest.makeHandle = function(name, data, failsToWrite) {
        var handle = {name : name, data : data, closes : 0};
        handle.getFile = async function() { return new Blob([handle.data]); };
        handle.createWritable = async function() {
            // Written bytes gather here and reach the handle only in close. A write that throws,
            // or an abort, therefore leaves the old data whole.
            var parts = [];
            return {write : async function(bytes){if (failsToWrite) throw new Error("The disk is full");
            parts.push(bytes);
        }
        , close : async function() {
            handle.data = new Uint8Array(await new Blob(parts).arrayBuffer());
            handle.closes++;
        }
        , abort : async function(){},
    };
        };
        handle.move = async function(newName) {
    handle.name = newName; };
        return handle;
}
;
});

// Here what selects the text: 0 the data decoded as UTF-8, 1 the name, 2 the number of closes. The
// pick must come from AddPickedHandle, since other picks are not in test.handles. The result is
// the length of the whole text without its final zero, even when the buffer was too small for it.
EM_ASYNC_JS(int, HandleTextJs, (int pick, int what, char* buffer, int capacity), {
    var handle = globalThis.velmoraTest.handles[pick];
    var text = what == 0 ? new TextDecoder().decode(handle.data) : what == 1 ? handle.name : String(handle.closes);
    stringToUTF8(text, buffer, capacity);
    return lengthBytesUTF8(text);
});

// Files of kind 1 add to this count and nothing here sets it back, so it runs on from one test to
// the next within a process.
EM_JS(double, BytesSlicedJs, (), { return globalThis.velmoraTest ? globalThis.velmoraTest.sliced : 0; });

// A download is recorded when the fake element is clicked: its href is looked up among the blobs
// that createObjectURL registered. Revoking does nothing, so the lookup works whenever the click
// comes. The state object must exist before this runs, and downloads recorded earlier stay in the
// list.
EM_JS(void, FakeDocumentJs, (), {
    var test = globalThis.velmoraTest;
    var blobs = {};
    var made = 0;
    URL.createObjectURL = function(blob) {
        var url = "blob:test/" + (made++);
        blobs[url] = blob;
        return url;
    };
    URL.revokeObjectURL = function(){};
    globalThis.document = {body : {appendChild : function(){}}, createElement : function(){return {
                               style : {},
                               remove : function(){},
                               click : function(){test.downloads.push({name : this.download, blob : blobs[this.href]});
            }
}
;
}
,
}
;
// Timers of the page would keep node running after the test.
globalThis.setTimeout = function(){};
});

// Reading a Blob is asynchronous, so this waits for each download in turn and keeps their order. A
// newline inside a download's bytes also splits it later: "a\nb" saved as f comes back as the two
// entries "f=a" and "b".
EM_ASYNC_JS(int, DownloadsJs, (char* buffer, int capacity), {
    var lines = [];
    for (var download of globalThis.velmoraTest.downloads) lines.push(download.name + "=" + await download.blob.text());
    var text = lines.join("\n");
    stringToUTF8(text, buffer, capacity);
    return lengthBytesUTF8(text);
});

EM_JS(void, FakePickersJs, (const char* openAnswer, const char* saveAnswer), {
    var test = globalThis.velmoraTest;
    var answer = function(name) {
        // Browsers report a dismissed picker as a rejection with an AbortError, so an empty name
        // does the same.
        if (!name) return Promise.reject(new DOMException("The user aborted a request.", "AbortError"));
        return Promise.resolve(test.makeHandle(name, new Uint8Array(0), false));
    };
    var openName = UTF8ToString(openAnswer);
    var saveName = UTF8ToString(saveAnswer);
    globalThis.window = {
        showOpenFilePicker : function(options){test.startIn = options.startIn ? options.startIn.name : "";
    // The open picker answers a list of handles, the save picker a single one. These handles are
    // not entered in test.handles, so HandleBytes cannot find them by a pick number.
    return answer(openName).then(function(handle) { return [handle]; });
        },
        showSaveFilePicker: function(options) {
    test.startIn = options.startIn ? options.startIn.name : "";
    // The start-in handle is removed from a copy, which leaves the caller's options untouched and
    // keeps the handle out of the JSON; its name has been noted separately above.
    var shown = Object.assign({}, options);
    delete shown.startIn;
    test.saveOptions = JSON.stringify(shown);
    return answer(saveName);
        },
}
;
});

// Before a picker has been shown, both fields are undefined and the answer is an empty text.
EM_ASYNC_JS(int, PickerTextJs, (int what, char* buffer, int capacity), {
    var text = (what == 0 ? globalThis.velmoraTest.saveOptions : globalThis.velmoraTest.startIn) || "";
    stringToUTF8(text, buffer, capacity);
    return lengthBytesUTF8(text);
});

// Starts a new record: the log is emptied and buffer numbers begin again at 0. The log is emptied
// in place because the functions below hold on to this same array, which AudioEventsJs reads.
EM_JS(void, FakeAudioContextJs, (), {
    VelmoraServices.audio = null;
    VelmoraServices.playing = null;
    var events = globalThis.velmoraTest.audio;
    events.length = 0;
    var buffers = 0;
    globalThis.AudioContext = function() {
        this.state = "running";
        this.currentTime = 0;
        this.destination = {};
    };
    globalThis.AudioContext.prototype = {resume : function(){return Promise.resolve(); },
        createBuffer: function(channels, frames, rate) {
    var buffer = {number : buffers++, data : [], line : "buffer " + channels + " " + frames + " " + rate};
    // The event is logged once the list of first samples is as long as the channel count, so
    // channels have to be copied in rising order. Two channels of 2 frames at 44100 that begin
    // with 0.5 and -0.5 give "buffer 2 2 44100 0.5 -0.5".
    buffer.copyToChannel = function(samples, channel) {
        buffer.data[channel] = samples[0];
        if (buffer.data.length == channels) events.push(buffer.line + " " + buffer.data.join(" "));
    };
    return buffer;
        },
        createBufferSource: function() {
    // The buffer is looked up when start or stop is called, so it must have been assigned to the
    // source by then.
    return {connect : function(){}, start : function(){events.push("start " + this.buffer.number); },
                    stop: function() {
    events.push("stop " + this.buffer.number); }
}
;
}
, createOscillator : function() {
    // An oscillator logs its start alone; its stop and the gain changes leave no event.
    return {frequency : {}, connect : function(){}, stop : function(){}, start : function(){events.push("tone");
}
}
;
}
, createGain : function() {
    var gain = {setValueAtTime : function(){}, exponentialRampToValueAtTime : function(){}};
    return {gain : gain, connect : function(){}};
}
,
}
;
});

// Reading takes the events away, so each call gives what happened since the last one.
EM_JS(int, AudioEventsJs, (char* buffer, int capacity), {
    var text = globalThis.velmoraTest.audio.join("\n");
    globalThis.velmoraTest.audio.length = 0;
    stringToUTF8(text, buffer, capacity);
    return lengthBytesUTF8(text);
});

// Deleting the constructor would not be enough while VelmoraServices.audio still held a context,
// so that is cleared too.
EM_JS(void, NoAudioContextJs, (), {
    delete globalThis.AudioContext;
    VelmoraServices.audio = null;
});

// Takes any of the script functions that fill a buffer and return the text's full length, or a
// lambda that wraps one.
template <class Copy>
std::string TextOf(Copy copy) {
    std::string text(4096, '\0');
    const int length = copy(text.data(), static_cast<int>(text.size()));
    // The scripts write at most 4095 bytes and a final zero. A text of 5000 bytes is thus cut to
    // 4095 instead of growing the string past what was written.
    text.resize(std::min(text.size() - 1, static_cast<std::size_t>(length)));
    return text;
}

// An empty text gives an empty list, not one empty line, so a test can compare it with "nothing
// happened".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The handle maker must be there first, because AddPickJs calls it for kinds 3 and 4 and counts
// slices in the same state object.
int AddPick(const std::string& name, const std::string& bytes, int kind, double fileSize = 0) {
    InstallHandleMaker();
    return AddPickJs(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), kind, fileSize);
}

}  // namespace

int AddPickedBytes(const std::string& name, const std::string& bytes) { return AddPick(name, bytes, 0); }
int AddPickedEndlessFile(const std::string& name, double size) { return AddPick(name, "", 1, size); }
int AddPickedUnreadableFile(const std::string& name) { return AddPick(name, "", 2); }
int AddPickedHandle(const std::string& name, const std::string& bytes, bool failsToWrite) {
    return AddPick(name, bytes, failsToWrite ? 4 : 3);
}
int AddPickedDownload(const std::string& name) { return AddPick(name, "", 5); }

std::string HandleBytes(int pick) {
    return TextOf([pick](char* buffer, int capacity) { return HandleTextJs(pick, 0, buffer, capacity); });
}
std::string HandleName(int pick) {
    return TextOf([pick](char* buffer, int capacity) { return HandleTextJs(pick, 1, buffer, capacity); });
}
int HandleCloses(int pick) {
    return std::stoi(TextOf([pick](char* buffer, int capacity) { return HandleTextJs(pick, 2, buffer, capacity); }));
}
double BytesSliced() { return BytesSlicedJs(); }

void FakeDocumentForDownloads() {
    // Called for the state object it creates, which FakeDocumentJs needs for its downloads.
    InstallHandleMaker();
    FakeDocumentJs();
}
std::vector<std::string> Downloads() { return Lines(TextOf(DownloadsJs)); }

void FakePickers(const std::string& openAnswer, const std::string& saveAnswer) {
    InstallHandleMaker();
    FakePickersJs(openAnswer.c_str(), saveAnswer.c_str());
}
std::string LastSavePickerOptions() {
    return TextOf([](char* buffer, int capacity) { return PickerTextJs(0, buffer, capacity); });
}
// Both pickers write the same field, so this is the start-in name of whichever was shown last, or
// empty if it had none.
std::string LastPickerStartIn() {
    return TextOf([](char* buffer, int capacity) { return PickerTextJs(1, buffer, capacity); });
}

void FakeAudioContext() {
    InstallHandleMaker();
    FakeAudioContextJs();
}
std::vector<std::string> AudioEvents() {
    return Lines(TextOf([](char* buffer, int capacity) { return AudioEventsJs(buffer, capacity); }));
}
void NoAudioContext() { NoAudioContextJs(); }

}  // namespace velmora::testing
