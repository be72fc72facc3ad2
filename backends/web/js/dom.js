// The page side of the browser back end. The program (C++) owns the event
// loop and decides everything; this file builds the elements it asks for,
// draws on their canvases and queues the user's input for the program to
// fetch. It never calls into the program: while the program waits, it only
// queues.
"use strict";

var VelmoraDom = (function () {
  // Event types; backends/web/event_loop.h has the same numbers.
  const EV = {
    Timer: 1, MouseDown: 2, MouseUp: 3, MouseMove: 4, MouseLeave: 5, KeyDown: 6, KeyUp: 7, Click: 8,
    Close: 9, MenuChosen: 10, MenuOpened: 11, BoxAnswer: 12, Activate: 13, EditInput: 14, FocusNative: 15,
    Repaint: 16, Viewport: 19, PopupClosed: 20, AccessAction: 21, WorkSettled: 22,
  };
  const queue = [];
  let wake = null;
  const forms = new Map();
  const surfaces = new Map();   // id -> {canvas, ctx, dpr, ox, oy}
  const pictures = new Map();   // key -> canvas or ImageBitmap
  const timers = new Map();
  let activeForm = -1;
  let boxOpen = null;           // the open message box, which takes every key
  let menuState = null;         // the open menu chain
  let pressForm = -1;
  let lastPointer = "mouse";    // the kind of pointer that moved last: mouse, touch or pen
  let altAlone = false;
  let ended = false;

  function post(type, fields, text) {
    if (ended) return;
    // Ticks and moves that the program has not fetched yet are not piled up.
    if (type === EV.MouseMove || type === EV.Timer || type === EV.Repaint) {
      for (let i = queue.length - 1; i >= 0; --i)
        if (queue[i].type === type && queue[i].fields[0] === fields[0]) {
          queue[i].fields = fields;
          return;
        }
    }
    queue.push({ type, fields, text: text || "" });
    if (wake) { const w = wake; wake = null; w(); }
  }

  function nextEvent() {
    if (queue.length) return Promise.resolve(queue.shift());
    return new Promise((resolve) => { wake = () => resolve(queue.shift()); });
  }

  // --- keys -----------------------------------------------------------------
  function keyCode(e) {
    const c = e.code || "";
    if (/^Key[A-Z]$/.test(c)) return c.charCodeAt(3);
    if (/^Digit[0-9]$/.test(c)) return c.charCodeAt(5);
    if (/^Numpad[0-9]$/.test(c)) return 0x60 + (c.charCodeAt(6) - 48);
    const f = /^F([0-9]+)$/.exec(c);
    if (f) return 0x70 + Number(f[1]) - 1;
    const named = {
      Enter: 0x0D, NumpadEnter: 0x0D, Escape: 0x1B, Tab: 0x09, Space: 0x20, Backspace: 0x08,
      ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, PageUp: 0x21, PageDown: 0x22,
      End: 0x23, Home: 0x24, Insert: 0x2D, Delete: 0x2E, ShiftLeft: 0x10, ShiftRight: 0x10,
      ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
    };
    return named[c] || 0;
  }
  function shiftState(e) { return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0); }

  // Keys the page keeps from the browser: every key while the game has the
  // keyboard, but the browser's own Ctrl combinations (reload, tabs,
  // developer tools) and function keys (reload, full screen) that are no
  // shortcut of any window's menus, and typing in an edit. The program
  // hears of every key all the same.
  const menuShortcuts = new Set();
  function takesFromBrowser(e) {
    if (e.ctrlKey && !e.shiftKey && !e.altKey) return false;
    if (e.ctrlKey && e.shiftKey && (e.code === "KeyI" || e.code === "KeyJ" || e.code === "KeyC")) return false;
    if (/^F[0-9]+$/.test(e.code) && !menuShortcuts.has(e.code)) return false;
    const t = e.target;
    if (t && t.tagName === "INPUT" && !t.readOnly) return e.key === "Tab" || e.key === "Enter" || /^F[0-9]+$/.test(e.key);
    return true;
  }

  function onKeyDown(e) {
    if (ended) return;
    if (boxOpen) { boxKey(e); return; }
    if (menuState) { menuKey(e); return; }
    const form = forms.get(activeForm);
    if (!form) return;
    altAlone = e.code === "AltLeft" || e.code === "AltRight";
    if (e.altKey && !e.ctrlKey && form.menu && /^Key[A-Z]$|^Digit[0-9]$/.test(e.code)) {
      const entry = form.menu.items.findIndex((it) => accessKeyOf(it.caption) === e.code.slice(-1));
      if (entry >= 0) {
        e.preventDefault();
        openBarEntry(form, entry, true);
        return;
      }
    }
    if (takesFromBrowser(e)) e.preventDefault();
    const ch = e.key && [...e.key].length === 1 ? e.key : "";
    post(EV.KeyDown, [activeForm, keyCode(e), shiftState(e)], ch);
  }

  function onKeyUp(e) {
    if (ended || boxOpen || menuState) return;
    const form = forms.get(activeForm);
    if (!form) return;
    if (takesFromBrowser(e)) e.preventDefault();
    post(EV.KeyUp, [activeForm, keyCode(e), shiftState(e)]);
    // Alt pressed and released alone selects the menu bar.
    if (altAlone && (e.code === "AltLeft" || e.code === "AltRight") && form.menu && form.menu.items.length) {
      altAlone = false;
      openBarEntry(form, 0, false);
    }
  }

  // --- forms ------------------------------------------------------------------
  function el(tag, cls, parent) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  }

  // --- the desktop's scale ------------------------------------------------------
  // A page narrower or lower than the main window scales the whole desktop
  // (windows, menus, boxes, the hint) down by one factor to fit it; the
  // program keeps its layout units. Points of the page are divided by the
  // factor, and canvases draw at the device's pixel ratio times it, so they
  // stay sharp.
  const desktop = document.getElementById("velmora-desktop");
  let scale = 1;
  function pixelRatio() { return (window.devicePixelRatio || 1) * scale; }
  // A page point in the desktop's layout units.
  function desktopUnits(pageCoordinate) { return pageCoordinate / scale; }
  // The windows' screen in layout units, and its size when the windows were
  // last placed on it.
  function screenNow() {
    const screen = document.getElementById("velmora-screen");
    return { w: screen.clientWidth, h: screen.clientHeight };
  }
  let screenSize = screenNow();
  // Where a window `size` across stands in the middle of `room`, as the program centres it.
  function middle(room, size) { return Math.max(0, Math.trunc((room - size) / 2)); }
  function desktopWidth() { return desktop.clientWidth; }
  function desktopHeight() { return desktop.clientHeight; }
  // True when the factor changed.
  function fitDesktop() {
    const main = [...forms.values()].find((form) => form.isMain);
    const size = main ? frameSize(main.id) : { w: 0, h: 0 };
    const wanted = size.w && size.h ? Math.min(1, window.innerWidth / size.w, window.innerHeight / size.h) : 1;
    if (wanted === scale) return false;
    scale = wanted;
    const shrunk = scale < 1;
    desktop.style.transform = shrunk ? "scale(" + scale + ")" : "";
    desktop.style.width = shrunk ? window.innerWidth / scale + "px" : "";
    desktop.style.height = shrunk ? window.innerHeight / scale + "px" : "";
    screenSize = screenNow();
    return true;
  }
  // A shrunk desktop keeps its windows on it, those placed for a larger
  // screen and those a turned page leaves out: as much of each as fits, its
  // title bar first.
  function keepOnDesktop(form) {
    const root = form.root;
    if (scale === 1 || root.style.display === "none") return;
    root.style.left = Math.max(0, Math.min(root.offsetLeft, desktopWidth() - root.offsetWidth)) + "px";
    root.style.top = Math.max(0, Math.min(root.offsetTop, desktopHeight() - root.offsetHeight)) + "px";
  }

  function clientPoint(form, e) {
    const r = form.client.getBoundingClientRect();
    return [Math.floor(desktopUnits(e.clientX - r.left)), Math.floor(desktopUnits(e.clientY - r.top))];
  }
  function widgetOf(target) {
    const w = target && target.closest ? target.closest("[data-wid]") : null;
    return w ? Number(w.dataset.wid) : -1;
  }
  function buttonOf(e) { return e.button === 2 ? 2 : e.button === 1 ? 1 : 0; }

  function createForm(id, isMain) {
    const root = el("div", "velmora-form", document.getElementById("velmora-screen"));
    root.id = "velmora-form-" + id;
    root.dataset.form = id;
    root.setAttribute("role", "dialog");
    root.style.display = "none";
    const title = el("div", "velmora-titlebar", root);
    const icon = el("canvas", "velmora-titleicon", title);
    icon.style.display = "none";
    const caption = el("span", "velmora-caption", title);
    const close = el("button", "velmora-close", title);
    close.textContent = "\u2715";
    close.tabIndex = -1;
    close.setAttribute("aria-label", "Close");
    close.addEventListener("click", () => post(EV.Close, [id]));
    const menubar = el("div", "velmora-menubar", root);
    menubar.style.display = "none";
    const client = el("div", "velmora-client", root);
    client.tabIndex = -1;
    const canvas = el("canvas", "velmora-canvas", client);
    canvas.id = "velmora-canvas-" + id;
    canvas.setAttribute("aria-hidden", "true");
    const access = el("div", "velmora-access", client);
    const form = {
      id, root, title, icon, caption, close, menubar, client, canvas, access, widgets: new Map(), menu: null, isMain,
      painted: new Map(), focusWid: -1,
    };
    forms.set(id, form);
    surfaces.set(id, { canvas, ctx: canvas.getContext("2d"), dpr: 1, ox: 0, oy: 0 });
    root.addEventListener("mousedown", () => { if (activeForm !== id) post(EV.Activate, [id]); }, true);
    client.addEventListener("mousedown", (e) => {
      const [x, y] = clientPoint(form, e);
      pressForm = id;
      post(EV.MouseDown, [id, buttonOf(e), shiftState(e), x, y, widgetOf(e.target)]);
      if (e.target === canvas) { e.preventDefault(); client.focus({ preventScroll: true }); }
    });
    client.addEventListener("mousemove", (e) => {
      // The mouse events a browser makes up from a touch rest nowhere: no hint.
      if (lastPointer !== "mouse") return;
      const [x, y] = clientPoint(form, e);
      post(EV.MouseMove, [id, x, y, widgetOf(e.target), Math.round(desktopUnits(e.clientX)),
                          Math.round(desktopUnits(e.clientY))]);
    });
    client.addEventListener("pointerdown", (e) => {
      if (e.pointerType !== "mouse" && e.target === canvas) touchDown(form, e);
    });
    client.addEventListener("mouseleave", () => post(EV.MouseLeave, [id]));
    client.addEventListener("contextmenu", (e) => e.preventDefault());
    title.addEventListener("mousedown", (e) => {
      post(EV.MouseDown, [id, 0, 0, -1, -1, -2]);
      if (e.button === 0 && e.target !== close) dragWindow(root, e);
    });
    // A finger drags at once; the close button takes its tap as a click.
    title.addEventListener("pointerdown", (e) => {
      if (e.pointerType === "mouse" || e.target === close) return;
      if (activeForm !== id) post(EV.Activate, [id]);
      post(EV.MouseDown, [id, 0, 0, -1, -1, -2]);
      dragWindow(root, e);
    });
    menubar.addEventListener("mousedown", (e) => { if (e.button === 0) post(EV.MouseDown, [id, 0, 0, -1, -1, -2]); });
    return 0;
  }

  // A window is moved by its title bar, as on the desktop, with the mouse or
  // a finger (pointer events of that finger alone).
  function dragWindow(root, down) {
    const left = root.offsetLeft, top = root.offsetTop;
    const finger = down.type === "pointerdown";
    const types = finger ? ["pointermove", "pointerup", "pointercancel"] : ["mousemove", "mouseup"];
    const mine = (e) => !finger || e.pointerId === down.pointerId;
    const move = (e) => {
      if (!mine(e)) return;
      root.dataset.moved = "1";
      root.style.left = Math.round(left + desktopUnits(e.clientX - down.clientX)) + "px";
      root.style.top = Math.max(0, Math.round(top + desktopUnits(e.clientY - down.clientY))) + "px";
    };
    const up = (e) => {
      if (!mine(e)) return;
      window.removeEventListener(types[0], move);
      for (const type of types.slice(1)) window.removeEventListener(type, up);
    };
    window.addEventListener(types[0], move);
    for (const type of types.slice(1)) window.addEventListener(type, up);
    down.preventDefault();
  }

  // --- touch ----------------------------------------------------------------------
  // A finger or a pen on a canvas: a tap is a left press and release where it
  // touched. Held still a while, it opens the context menu there as a right
  // button's release would, but as a release alone, of a press no widget
  // took, so the board is not played; lifting it then does nothing more. It
  // posts no moves, so no hint starts, and one that shows goes. The browser
  // makes no mouse events of it.
  const LONG_PRESS_MS = 500;
  const TAP_SLOP = 8;   // page pixels a tap may wander
  let touch = null;
  function touchDown(form, e) {
    e.preventDefault();
    if (touch) return;   // a second finger
    const id = form.id;
    if (activeForm !== id) post(EV.Activate, [id]);
    post(EV.MouseLeave, [id]);
    form.client.focus({ preventScroll: true });
    const t = { pointer: e.pointerId, form, x: e.clientX, y: e.clientY, at: clientPoint(form, e),
                over: widgetOf(e.target) };
    t.timer = setTimeout(() => {
      t.held = true;
      post(EV.MouseUp, [id, 2, 0, t.at[0], t.at[1], t.over]);
    }, LONG_PRESS_MS);
    touch = t;
  }
  function wandered(t, e) { return Math.hypot(e.clientX - t.x, e.clientY - t.y) > TAP_SLOP; }
  function touchMoved(e) {
    if (touch && e.pointerId === touch.pointer && wandered(touch, e)) clearTimeout(touch.timer);
  }
  // A finger that wandered is released where it left the glass, as a mouse
  // is released where it was dragged to.
  function touchUp(e) {
    if (!touch || e.pointerId !== touch.pointer) return;
    const t = touch;
    touch = null;
    clearTimeout(t.timer);
    if (t.held || e.type === "pointercancel" || !forms.has(t.form.id)) return;
    let [x, y] = t.at, over = t.over;
    if (wandered(t, e)) {
      [x, y] = clientPoint(t.form, e);
      const under = document.elementFromPoint(e.clientX, e.clientY);
      over = t.form.client.contains(under) ? widgetOf(under) : -3;
    }
    post(EV.MouseDown, [t.form.id, 0, 0, t.at[0], t.at[1], t.over]);
    post(EV.MouseUp, [t.form.id, 0, 0, x, y, over]);
  }
  for (const type of ["pointerdown", "pointermove", "pointerup"])
    window.addEventListener(type, (e) => { lastPointer = e.pointerType; }, true);
  window.addEventListener("pointermove", touchMoved);
  window.addEventListener("pointerup", touchUp);
  window.addEventListener("pointercancel", touchUp);

  function destroyForm(id) {
    const form = forms.get(id);
    if (!form) return;
    form.root.remove();
    forms.delete(id);
    surfaces.delete(id);
  }

  function setCaption(id, text) {
    const form = forms.get(id);
    form.caption.textContent = text;
    form.root.setAttribute("aria-label", text);
  }
  function setCloseButton(id, on) { forms.get(id).close.style.visibility = on ? "visible" : "hidden"; }

  // The client area, sized in layout units; its canvas in device pixels.
  function setClientSize(id, width, height) {
    const form = forms.get(id);
    form.client.style.width = width + "px";
    form.client.style.height = height + "px";
    form.title.style.width = width + "px";
    resizeSurface(id, width, height);
    if (form.isMain && fitDesktop()) viewportChanged();
  }
  function resizeSurface(id, width, height) {
    const s = surfaces.get(id);
    s.dpr = pixelRatio();
    s.canvas.style.width = width + "px";
    s.canvas.style.height = height + "px";
    s.canvas.width = Math.max(1, Math.round(width * s.dpr));
    s.canvas.height = Math.max(1, Math.round(height * s.dpr));
    s.width = width;
    s.height = height;
  }
  function frameSize(id) {
    const form = forms.get(id);
    const shown = form.root.style.display !== "none";
    if (!shown) { form.root.style.visibility = "hidden"; form.root.style.display = "block"; }
    const w = form.root.offsetWidth, h = form.root.offsetHeight;
    const ch = form.client.offsetHeight;
    if (!shown) { form.root.style.display = "none"; form.root.style.visibility = ""; }
    return { w, h, frame: h - ch };
  }
  function outerWidth(id) { return frameSize(id).w; }
  function outerHeight(id) { return frameSize(id).h; }
  function frameHeight(id) { return frameSize(id).frame; }
  function setPosition(id, left, top) {
    const form = forms.get(id);
    form.root.style.left = left + "px";
    form.root.style.top = top + "px";
    keepOnDesktop(form);
  }
  function setVisible(id, on) {
    const form = forms.get(id);
    form.root.style.display = on ? "block" : "none";
    form.root.setAttribute("aria-hidden", on ? "false" : "true");
    keepOnDesktop(form);
  }
  function setStack(id, z, modal) {
    const form = forms.get(id);
    form.root.style.zIndex = String(10 + z);
    form.root.setAttribute("aria-modal", modal ? "true" : "false");
  }
  // The modal overlay lies just under the modal window it protects.
  function setModalShield(z) {
    const shield = document.getElementById("velmora-shield");
    shield.style.display = z < 0 ? "none" : "block";
    shield.style.zIndex = String(10 + z);
  }
  function setActive(id) {
    activeForm = id;
    for (const form of forms.values()) form.root.classList.toggle("velmora-active", form.id === id);
  }
  function viewportWidth() { return document.getElementById("velmora-screen").clientWidth; }
  function viewportHeight() { return document.getElementById("velmora-screen").clientHeight; }
  function setIcon(id, key) {
    const form = forms.get(id);
    const pic = pictures.get(key);
    const dpr = pixelRatio();
    form.icon.width = Math.round(16 * dpr);
    form.icon.height = Math.round(16 * dpr);
    form.icon.style.display = pic ? "" : "none";
    if (!pic) return;
    const ctx = form.icon.getContext("2d");
    ctx.imageSmoothingQuality = "high";
    ctx.drawImage(pic, 0, 0, form.icon.width, form.icon.height);
  }

  // --- painting -----------------------------------------------------------------
  function cssColor(rgb) { return "#" + (rgb & 0xFFFFFF).toString(16).padStart(6, "0"); }
  function begin(id) {
    const s = surfaces.get(id);
    if (!s) return;
    s.ctx.setTransform(1, 0, 0, 1, 0, 0);
    s.ox = 0; s.oy = 0;
    s.ctx.save();
  }
  function end(id) { const s = surfaces.get(id); if (s) s.ctx.restore(); }
  // Widget painting: drawing is relative to (x, y) and clipped to the box.
  function enter(id, x, y, w, h) {
    const s = surfaces.get(id);
    s.ctx.save();
    s.ox = x; s.oy = y;
    const d = s.dpr;
    const l = Math.round(x * d), t = Math.round(y * d);
    s.ctx.beginPath();
    s.ctx.rect(l, t, Math.round((x + w) * d) - l, Math.round((y + h) * d) - t);
    s.ctx.clip();
  }
  function leave(id) { const s = surfaces.get(id); s.ctx.restore(); s.ox = 0; s.oy = 0; }
  // Device pixels of a layout span; a span one unit thin is as thick as a line.
  function span(s, at, length) {
    const d = s.dpr;
    const a = Math.round((at) * d);
    let b = Math.round((at + length) * d);
    if (length === 1) b = a + Math.max(1, Math.round(d));
    return [a, b - a];
  }
  function fillRect(id, x, y, w, h, rgb) {
    const s = surfaces.get(id);
    if (!s || w <= 0 || h <= 0) return;
    const [l, ww] = span(s, s.ox + x, w), [t, hh] = span(s, s.oy + y, h);
    s.ctx.fillStyle = cssColor(rgb);
    s.ctx.fillRect(l, t, ww, hh);
  }
  // A line without its last pixel: level and upright ones as bands.
  function line(id, x0, y0, x1, y1, rgb) {
    const s = surfaces.get(id);
    if (!s) return;
    if (y0 === y1) {
      const l = Math.min(x0, x1 + 1), r = Math.max(x0, x1 - 1);
      if (x0 !== x1) fillRect(id, l, y0, r - l + 1, 1, rgb);
      return;
    }
    if (x0 === x1) {
      const t = Math.min(y0, y1 + 1), b = Math.max(y0, y1 - 1);
      fillRect(id, x0, t, 1, b - t + 1, rgb);
      return;
    }
    const d = s.dpr;
    s.ctx.strokeStyle = cssColor(rgb);
    s.ctx.lineWidth = Math.max(1, Math.round(d));
    s.ctx.lineCap = "butt";
    s.ctx.beginPath();
    s.ctx.moveTo((s.ox + x0 + 0.5) * d, (s.oy + y0 + 0.5) * d);
    s.ctx.lineTo((s.ox + x1 + 0.5) * d, (s.oy + y1 + 0.5) * d);
    s.ctx.stroke();
  }
  function polyline(id, points, rgb, width, square) {
    const s = surfaces.get(id);
    if (!s || points.length < 2) return;
    const d = s.dpr;
    s.ctx.strokeStyle = cssColor(rgb);
    s.ctx.lineWidth = width * d;
    s.ctx.lineCap = square ? "square" : "round";
    s.ctx.lineJoin = square ? "miter" : "round";
    s.ctx.beginPath();
    for (let i = 0; i < points.length; i += 2) {
      const px = (s.ox + points[i]) * d, py = (s.oy + points[i + 1]) * d;
      if (i === 0) s.ctx.moveTo(px, py); else s.ctx.lineTo(px, py);
    }
    s.ctx.stroke();
  }
  // One ring of a 3-D edge, in device pixels so it stays one pixel thin.
  function edgeRing(id, x, y, w, h, ring, tl, br) {
    const s = surfaces.get(id);
    if (!s) return;
    const d = s.dpr;
    const l = Math.round((s.ox + x) * d) + ring, t = Math.round((s.oy + y) * d) + ring;
    const r = Math.round((s.ox + x + w) * d) - ring, b = Math.round((s.oy + y + h) * d) - ring;
    if (r <= l || b <= t) return;
    s.ctx.fillStyle = cssColor(tl);
    s.ctx.fillRect(l, t, r - l, 1);
    s.ctx.fillRect(l, t, 1, b - t);
    s.ctx.fillStyle = cssColor(br);
    s.ctx.fillRect(l, b - 1, r - l, 1);
    s.ctx.fillRect(r - 1, t, 1, b - t);
  }
  function focusRect(id, x, y, w, h) {
    const s = surfaces.get(id);
    if (!s || w <= 0 || h <= 0) return;
    const r = x + w - 1, b = y + h - 1;
    const dot = (px, py) => { if ((px + py - x - y) % 2 === 0) fillRect(id, px, py, 1, 1, 0); };
    for (let px = x; px <= r; ++px) { dot(px, y); dot(px, b); }
    for (let py = y + 1; py < b; ++py) { dot(x, py); dot(r, py); }
  }

  // --- text: measured by the browser, with the site's fonts ---------------------
  const measurer = document.createElement("canvas").getContext("2d");
  const metricsCache = new Map();
  function cssFont(face, height, bold, italic) {
    return (italic ? "italic " : "") + (bold ? "bold " : "") + height + "px \"" + face + "\"";
  }
  function fontMetrics(font) {
    let m = metricsCache.get(font);
    if (m) return m;
    measurer.font = font;
    const t = measurer.measureText("Hg\u0419");
    const ascent = Math.ceil(t.fontBoundingBoxAscent), descent = Math.ceil(t.fontBoundingBoxDescent);
    m = { ascent, height: ascent + descent };
    metricsCache.set(font, m);
    return m;
  }
  function width(font, text) { measurer.font = font; return Math.ceil(measurer.measureText(text).width); }
  // The lines of a text as drawText lays them out; each with its access key.
  function layout(font, text, format, wrapWidth) {
    const prefix = !(format & 16), single = !!(format & 8), wrap = !!(format & 4);
    const paragraphs = single ? [text.replace(/\r\n|\r|\n/g, " ")] : text.split(/\r\n|\r|\n/);
    const lines = [];
    for (const paragraph of paragraphs) {
      if (!wrap) { lines.push(paragraph); continue; }
      const words = paragraph.split(/( +)/);
      let current = "";
      for (const word of words) {
        const tried = current + word;
        if (current && width(font, strip(tried, prefix).text.trimEnd()) > wrapWidth && word.trim()) {
          lines.push(current.trimEnd());
          current = word;
        } else {
          current = tried;
        }
      }
      lines.push(current.trimEnd());
    }
    return lines.map((l) => strip(l, prefix));
  }
  // "&x" marks the access key and "&&" stands for "&".
  function strip(text, prefix) {
    if (!prefix) return { text, key: -1 };
    let out = "", key = -1;
    for (let i = 0; i < text.length; ++i) {
      if (text[i] === "&" && i + 1 < text.length) {
        ++i;
        if (text[i] !== "&" && key < 0) key = out.length;
      } else if (text[i] === "&") {
        continue;
      }
      out += text[i];
    }
    return { text: out, key };
  }
  // A caption in an element, its access key underlined; returns it stripped.
  function showCaption(e, caption) {
    const s = strip(caption, true);
    e.textContent = "";
    if (s.key < 0) {
      e.textContent = s.text;
      return s;
    }
    e.append(s.text.slice(0, s.key));
    el("u", "", e).textContent = s.text[s.key];
    e.append(s.text.slice(s.key + 1));
    return s;
  }
  function accessKeyOf(caption) {
    const s = strip(caption, true);
    return s.key >= 0 ? s.text[s.key].toUpperCase() : "";
  }
  function textExtent(font, text, format, wrapWidth) {
    const lines = layout(font, text, format, wrapWidth);
    let w = 0;
    for (const l of lines) w = Math.max(w, width(font, l.text));
    return [w, lines.length * fontMetrics(font).height];
  }
  function lineHeight(font) { return fontMetrics(font).height; }
  function drawLine(s, font, l, x, y, rgb, underline) {
    const d = s.dpr;
    const m = fontMetrics(font);
    s.ctx.font = font;
    s.ctx.fillStyle = cssColor(rgb);
    s.ctx.textBaseline = "alphabetic";
    s.ctx.setTransform(d, 0, 0, d, 0, 0);
    const bx = s.ox + x, by = s.oy + y + m.ascent;
    s.ctx.fillText(l.text, bx, by);
    const mark = (from, to) => s.ctx.fillRect(bx + from, by + 1, Math.max(1, to - from), 1);
    if (underline) mark(0, width(font, l.text));
    else if (l.key >= 0) mark(width(font, l.text.slice(0, l.key)), width(font, l.text.slice(0, l.key + 1)));
    s.ctx.setTransform(1, 0, 0, 1, 0, 0);
  }
  function drawText(id, font, rgb, underline, x, y, w, h, text, format) {
    const s = surfaces.get(id);
    if (!s) return;
    const lines = layout(font, text, format, w);
    const lh = fontMetrics(font).height;
    lines.forEach((l, i) => {
      const lw = width(font, l.text);
      const align = format & 3;
      const lx = align === 1 ? x + Math.floor((w - lw) / 2) : align === 2 ? x + w - lw : x;
      drawLine(s, font, l, lx, y + i * lh, rgb, underline);
    });
  }
  function textOut(id, font, rgb, underline, brush, x, y, text) {
    const s = surfaces.get(id);
    if (!s) return;
    fillRect(id, x, y, width(font, text), fontMetrics(font).height, brush);
    drawLine(s, font, { text, key: -1 }, x, y, rgb, underline);
  }

  // --- pictures --------------------------------------------------------------------
  function putPixels(key, w, h, rgba) {
    const c = document.createElement("canvas");
    c.width = w; c.height = h;
    c.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
    pictures.set(key, c);
  }
  // Pictures the program has no decoder of (PNG) are decoded by the browser,
  // and the program repaints once they are ready.
  function putEncoded(key, bytes, type) {
    pictures.set(key, null);
    createImageBitmap(new Blob([bytes], { type })).then((bitmap) => {
      pictures.set(key, bitmap);
      post(EV.Repaint, [-1]);
    }, () => {});
  }
  function drawPicture(id, key, x, y, w, h) {
    const s = surfaces.get(id);
    const pic = pictures.get(key);
    if (!s || !pic) return;
    const [l, ww] = span(s, s.ox + x, w), [t, hh] = span(s, s.oy + y, h);
    s.ctx.imageSmoothingEnabled = pic.width !== ww || pic.height !== hh;
    s.ctx.imageSmoothingQuality = "high";
    s.ctx.drawImage(pic, l, t, ww, hh);
  }

  // --- native controls ---------------------------------------------------------------
  function widget(id, wid) { return forms.get(id).widgets.get(wid); }
  function createNative(id, wid, kind) {
    const form = forms.get(id);
    let e;
    if (kind === "button") {
      e = el("button", "velmora-button", form.client);
      e.type = "button";
      el("canvas", "velmora-glyph", e).style.display = "none";
      el("span", "velmora-label", e);
      e.addEventListener("click", () => post(EV.Click, [id, wid]));
      e.addEventListener("keydown", (ev) => { if (ev.key === " " || ev.key === "Enter") ev.preventDefault(); });
      e.addEventListener("keyup", (ev) => { if (ev.key === " ") ev.preventDefault(); });
    } else if (kind === "edit") {
      e = el("input", "velmora-edit", form.client);
      e.type = "text";
      e.spellcheck = false;
      e.addEventListener("input", () => post(EV.EditInput, [id, wid], e.value));
    } else {
      e = el("canvas", "velmora-clip", form.client);
    }
    e.dataset.wid = wid;
    e.tabIndex = -1;
    e.addEventListener("focus", () => post(EV.FocusNative, [id, wid]));
    form.widgets.set(wid, e);
    if (kind === "button") surfaces.set(glyphSurface(id, wid), { canvas: e.firstChild, ctx: null, dpr: 1, ox: 0, oy: 0 });
  }
  function glyphSurface(id, wid) { return -(id * 1000 + wid + 2); }
  function setBounds(id, wid, x, y, w, h) {
    const e = widget(id, wid);
    Object.assign(e.style, { left: x + "px", top: y + "px", width: w + "px", height: h + "px" });
    if (e.tagName === "CANVAS") {
      const dpr = pixelRatio();
      e.width = Math.max(1, Math.round(w * dpr));
      e.height = Math.max(1, Math.round(h * dpr));
    }
  }
  function setShown(id, wid, on) { widget(id, wid).style.display = on ? "" : "none"; }
  function setEnabled(id, wid, on) { widget(id, wid).disabled = !on; widget(id, wid).classList.toggle("velmora-disabled", !on); }
  function setFont(id, wid, font, rgb, underline, background) {
    const e = widget(id, wid);
    e.style.font = font;
    e.style.color = cssColor(rgb);
    e.style.textDecoration = underline ? "underline" : "none";
    if (background >= 0) e.style.backgroundColor = cssColor(background);
  }
  function setButton(id, wid, caption, isDefault, glyph) {
    const e = widget(id, wid);
    const s = showCaption(e.lastChild, caption);
    e.setAttribute("aria-label", s.text);
    if (s.key >= 0) e.setAttribute("aria-keyshortcuts", "Alt+" + s.text[s.key].toUpperCase());
    e.classList.toggle("velmora-default", !!isDefault);
    const g = e.firstChild;
    g.style.display = glyph ? "" : "none";
    if (glyph) {
      const dpr = pixelRatio();
      g.width = Math.round(glyph * dpr);
      g.height = Math.round(glyph * dpr);
      g.style.width = glyph + "px";
      g.style.height = glyph + "px";
      const surface = surfaces.get(glyphSurface(id, wid));
      surface.ctx = g.getContext("2d");
      surface.dpr = dpr;
      surface.ctx.clearRect(0, 0, g.width, g.height);
    }
  }
  function setEdit(id, wid, text, readOnly, align) {
    const e = widget(id, wid);
    if (e.value !== text) e.value = text;
    e.readOnly = !!readOnly;
    e.style.textAlign = ["left", "center", "right"][align] || "left";
  }
  function focusNative(id, wid) {
    forms.get(id).focusWid = -1;
    const e = widget(id, wid);
    if (e && document.activeElement !== e) e.focus({ preventScroll: true });
  }
  function clipFrame(id, wid, w, h, rgba, background) {
    const e = widget(id, wid);
    const ctx = e.getContext("2d");
    ctx.fillStyle = cssColor(background);
    ctx.fillRect(0, 0, e.width, e.height);
    if (!w || !h) return;
    const frame = document.createElement("canvas");
    frame.width = w; frame.height = h;
    frame.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
    ctx.drawImage(frame, Math.floor((e.width - w) / 2), Math.floor((e.height - h) / 2));
  }


  // --- the accessible tree ------------------------------------------------------------
  // The model's description of each widget, mirrored in ARIA: painted widgets
  // as transparent elements over their place on the canvas, a board as a
  // grid of gridcells over its squares. Elements are kept and only their
  // attributes change, so a screen reader keeps its place.
  const live = (() => {
    const region = el("div", "velmora-live", document.body);
    region.id = "velmora-live";
    region.setAttribute("aria-live", "polite");
    region.setAttribute("role", "status");
    return region;
  })();
  function announce(text) {
    live.textContent = "";
    setTimeout(() => { live.textContent = text; }, 30);
  }
  function setAttr(e, name, value) {
    if (value === null || value === undefined || value === "") { if (e.hasAttribute(name)) e.removeAttribute(name); }
    else if (e.getAttribute(name) !== String(value)) e.setAttribute(name, String(value));
  }
  function place(e, b) {
    const style = { left: b[0] + "px", top: b[1] + "px", width: b[2] + "px", height: b[3] + "px" };
    for (const k in style) if (e.style[k] !== style[k]) e.style[k] = style[k];
  }
  const ST = { Invisible: 1, Unavailable: 2, Focusable: 4, ReadOnly: 8, Default: 16, Modal: 32, Checked: 64,
               Selected: 128, Selectable: 256 };
  function describe(e, node) {
    setAttr(e, "role", node.role || null);
    setAttr(e, "aria-label", node.role ? node.name : null);
    setAttr(e, "aria-description", node.desc);
    setAttr(e, "aria-disabled", node.states & ST.Unavailable ? "true" : null);
    setAttr(e, "aria-readonly", node.role === "textbox" && node.states & ST.ReadOnly ? "true" : null);
  }
  function setAccessTree(id, json) {
    const form = forms.get(id);
    if (!form) return;
    const tree = JSON.parse(json);
    setAttr(form.root, "role", tree.role);
    setAttr(form.root, "aria-label", tree.name);
    setAttr(form.root, "aria-description", tree.desc);
    const seen = new Set();
    for (const node of tree.widgets) {
      seen.add(node.w);
      const native = form.widgets.get(node.w);
      if (native) {
        describe(native, node);
        if (node.role === "textbox") setAttr(native, "role", null);
        continue;
      }
      let e = form.painted.get(node.w);
      if (!e) {
        e = el("div", "velmora-painted", form.access);
        e.dataset.wid = node.w;
        e.id = "velmora-w-" + id + "-" + node.w;
        e.tabIndex = -1;
        e.addEventListener("click", () => post(EV.AccessAction, [id, node.w, -1]));
        form.painted.set(node.w, e);
      }
      e.style.display = node.states & ST.Invisible ? "none" : "";
      describe(e, node);
      place(e, node.b);
      if (!node.role && e.textContent !== node.name) e.textContent = node.name;
      syncCells(form, e, node);
    }
    for (const [w, e] of form.painted) if (!seen.has(w)) { e.remove(); form.painted.delete(w); }
    restoreFocus(form);
  }
  function syncCells(form, grid, node) {
    const cells = node.cells ? node.cells.list : [];
    const columns = node.cells ? node.cells.columns : 1;
    const rows = grid.rows || (grid.rows = []);
    const rowCount = Math.ceil(cells.length / columns);
    while (rows.length > rowCount) rows.pop().remove();
    while (rows.length < rowCount) {
      const row = el("div", "velmora-row", grid);
      row.setAttribute("role", "row");
      row.cells = [];
      rows.push(row);
    }
    cells.forEach(([name, desc, selected, cursor, b], i) => {
      const row = rows[Math.floor(i / columns)];
      let cell = row.cells[i % columns];
      if (!cell) {
        cell = el("div", "velmora-cell", row);
        cell.setAttribute("role", "gridcell");
        cell.tabIndex = -1;
        cell.id = "velmora-cell-" + form.id + "-" + node.w + "-" + i;
        cell.addEventListener("click", () => post(EV.AccessAction, [form.id, node.w, i]));
        row.cells[i % columns] = cell;
      }
      setAttr(cell, "aria-label", name);
      setAttr(cell, "aria-description", desc);
      setAttr(cell, "aria-selected", selected ? "true" : "false");
      setAttr(cell, "aria-roledescription", null);
      cell.dataset.cursor = cursor ? "1" : "";
      // Cells lie over their squares in the grid's own coordinates.
      place(cell, [b[0] - node.b[0], b[1] - node.b[1], b[2], b[3]]);
    });
    for (const row of rows) for (const cell of row.cells.splice(columns)) cell.remove();
    setAttr(grid, "aria-rowcount", node.cells ? rowCount : null);
    setAttr(grid, "aria-colcount", node.cells ? columns : null);
  }
  // The keyboard focus on the element of the painted widget the model
  // focused: a board's cursor cell, a link.
  function focusTarget(form) {
    const e = form.painted.get(form.focusWid);
    if (!e) return form.client;
    const cursor = e.querySelector(".velmora-cell[data-cursor='1']");
    return cursor || e;
  }
  function restoreFocus(form) {
    if (form.focusWid < 0 || activeForm !== form.id || boxOpen || menuState || ended) return;
    const target = focusTarget(form);
    if (document.activeElement !== target) target.focus({ preventScroll: true });
  }
  function focusPainted(id, wid) {
    const form = forms.get(id);
    if (!form) return;
    form.focusWid = wid;
    const target = focusTarget(form);
    if (document.activeElement !== target) target.focus({ preventScroll: true });
  }

  // --- timers --------------------------------------------------------------------------
  function startTimer(id, ms, once) {
    stopTimer(id);
    const fire = () => { if (once) timers.delete(id); post(EV.Timer, [id]); };
    timers.set(id, once ? setTimeout(fire, ms) : setInterval(fire, Math.max(ms, 1)));
  }
  function stopTimer(id) {
    const t = timers.get(id);
    if (t === undefined) return;
    clearTimeout(t);
    clearInterval(t);
    timers.delete(id);
  }

  // --- menus ----------------------------------------------------------------------------
  // A menu is {items: [{id, caption, shortcut, checked, checkable, radio, enabled, isDefault, separator,
  // items}]}.
  function setMenuBar(id, json) {
    const form = forms.get(id);
    form.menu = json ? JSON.parse(json) : null;
    const collect = (menu) => { for (const it of menu.items) { if (it.shortcut) menuShortcuts.add(it.shortcut); collect(it); } };
    if (form.menu) collect(form.menu);
    buildBar(form);
    if (form.isMain && fitDesktop()) viewportChanged();
  }
  function buildBar(form) {
    const bar = form.menubar;
    bar.textContent = "";
    bar.setAttribute("role", "menubar");
    const items = form.menu ? form.menu.items : [];
    bar.style.display = items.length ? "" : "none";
    items.forEach((item, i) => {
      const entry = el("div", "velmora-menuentry", bar);
      entry.setAttribute("role", "menuitem");
      entry.setAttribute("aria-haspopup", "true");
      entry.dataset.item = item.id;
      captionInto(entry, item.caption);
      if (!item.enabled) entry.classList.add("velmora-disabled");
      entry.addEventListener("mousedown", (e) => {
        e.preventDefault();
        if (e.button !== 0) return;
        if (menuState && menuState.bar === form && menuState.entry === i) closeMenus(-1);
        else openBarEntry(form, i, false);
      });
      entry.addEventListener("mouseenter", () => {
        if (menuState && menuState.bar === form && menuState.entry !== i) openBarEntry(form, i, false);
      });
    });
  }
  function updateMenuItem(id, json) {
    const form = forms.get(id);
    const changed = JSON.parse(json);
    const visit = (menu) => {
      if (!menu) return;
      for (let i = 0; i < menu.items.length; ++i) {
        if (menu.items[i].id === changed.id) { menu.items[i] = Object.assign(menu.items[i], changed, { items: menu.items[i].items }); return; }
        visit(menu.items[i]);
      }
    };
    visit(form.menu);
    if (form.popup) visit(form.popup);
    if (!menuState) buildBar(form);
  }
  function captionInto(e, caption) {
    e.setAttribute("aria-label", showCaption(el("span", "velmora-itemtext", e), caption).text);
  }
  function openBarEntry(form, index, selectFirst) {
    closeMenus(null);
    menuState = { bar: form, entry: index, levels: [], popup: false, formId: form.id };
    form.menubar.children[index].classList.add("velmora-open");
    post(EV.MenuOpened, [form.id]);
    const r = form.menubar.children[index].getBoundingClientRect();
    const item = form.menu.items[index];
    if (item.items && item.items.length) openLevel(item, desktopUnits(r.left), desktopUnits(r.bottom), selectFirst);
    else menuState.levels.push({ menu: null, el: null, sel: -1 });
  }
  function popupMenu(id, json, x, y) {
    const form = forms.get(id);
    closeMenus(null);
    form.popup = JSON.parse(json);
    const r = form.client.getBoundingClientRect();
    menuState = { bar: null, entry: -1, levels: [], popup: true, formId: id };
    post(EV.MenuOpened, [id]);
    openLevel(form.popup, desktopUnits(r.left) + x, desktopUnits(r.top) + y, false);
  }
  function openLevel(menu, left, top, selectFirst) {
    const box = el("div", "velmora-menu", desktop);
    box.setAttribute("role", "menu");
    const level = { menu, el: box, sel: -1 };
    menuState.levels.push(level);
    const depth = menuState.levels.length - 1;
    menu.items.forEach((item, i) => {
      if (item.separator) { el("div", "velmora-separator", box).setAttribute("role", "separator"); return; }
      const row = el("div", "velmora-menuitem", box);
      row.dataset.item = item.id;
      row.dataset.index = i;
      const sub = item.items && item.items.length;
      row.setAttribute("role", item.radio ? "menuitemradio" : item.checkable ? "menuitemcheckbox" : "menuitem");
      if (item.checkable) row.setAttribute("aria-checked", item.checked ? "true" : "false");
      if (!item.enabled) { row.classList.add("velmora-disabled"); row.setAttribute("aria-disabled", "true"); }
      if (item.isDefault) row.classList.add("velmora-defaultitem");
      if (sub) row.setAttribute("aria-haspopup", "true");
      const mark = el("span", "velmora-check", row);
      mark.textContent = item.checked ? (item.radio ? "\u25CF" : "\u2713") : "";
      captionInto(row, item.caption);
      const keys = el("span", "velmora-shortcut", row);
      keys.textContent = sub ? "\u25B8" : item.shortcut || "";
      if (item.shortcut) row.setAttribute("aria-keyshortcuts", item.shortcut);
      row.addEventListener("mouseenter", () => select(depth, i, false));
      row.addEventListener("mousedown", (e) => e.preventDefault());
      row.addEventListener("mouseup", () => { select(depth, i, false); activate(depth); });
    });
    const vw = desktopWidth(), vh = desktopHeight();
    box.style.left = Math.max(0, Math.min(left, vw - box.offsetWidth)) + "px";
    box.style.top = Math.max(0, Math.min(top, vh - box.offsetHeight)) + "px";
    if (selectFirst) select(depth, firstSelectable(menu, 0, 1), false);
  }
  function firstSelectable(menu, from, step) {
    const n = menu.items.length;
    for (let k = 0; k < n; ++k) {
      const i = ((from + step * k) % n + n) % n;
      if (!menu.items[i].separator) return i;
    }
    return -1;
  }
  function select(depth, index, openSub) {
    if (!menuState) return;
    while (menuState.levels.length > depth + 1) {
      const gone = menuState.levels.pop();
      if (gone.el) gone.el.remove();
    }
    const level = menuState.levels[depth];
    level.sel = index;
    for (const row of level.el.querySelectorAll(".velmora-menuitem"))
      row.classList.toggle("velmora-selected", Number(row.dataset.index) === index);
    const item = level.menu.items[index];
    if (item && item.items && item.items.length && item.enabled && openSub !== null) {
      const r = level.el.querySelector("[data-index='" + index + "']").getBoundingClientRect();
      openLevel(item, desktopUnits(r.right) - 2, desktopUnits(r.top) - 3, openSub);
    }
  }
  function activate(depth) {
    const level = menuState.levels[depth];
    const item = level.menu.items[level.sel];
    if (!item || !item.enabled || item.separator) return;
    if (item.items && item.items.length) { select(depth, level.sel, true); return; }
    closeMenus(item.id);
  }
  // Closes every open menu; `chosen` is the item picked (-1 none, null: a
  // new menu takes the place of these and nothing is told).
  function closeMenus(chosen) {
    if (!menuState) return;
    const state = menuState;
    menuState = null;
    for (const level of state.levels) if (level.el) level.el.remove();
    if (state.bar) for (const entry of state.bar.menubar.children) entry.classList.remove("velmora-open");
    if (chosen === null) return;
    if (state.popup) post(EV.PopupClosed, [state.formId, chosen]);
    else if (chosen >= 0) post(EV.MenuChosen, [state.formId, chosen]);
  }
  function menuKey(e) {
    e.preventDefault();
    const depth = menuState.levels.length - 1;
    const level = menuState.levels[depth];
    const key = e.key;
    if (key === "Escape") {
      if (depth > 0) { select(depth - 1, menuState.levels[depth - 1].sel, null); return; }
      closeMenus(-1);
      return;
    }
    if (key === "Alt" || key === "F10") { closeMenus(-1); return; }
    if (!level.menu) {
      if (key === "ArrowLeft" || key === "ArrowRight") moveBar(key === "ArrowRight" ? 1 : -1);
      if (key === "ArrowDown" || key === "Enter") openBarEntry(menuState.bar, menuState.entry, true);
      return;
    }
    if (key === "ArrowDown" || key === "ArrowUp") {
      const step = key === "ArrowDown" ? 1 : -1;
      select(depth, firstSelectable(level.menu, level.sel < 0 ? (step > 0 ? 0 : -1) : level.sel + step, step), null);
    } else if (key === "ArrowRight") {
      const item = level.menu.items[level.sel];
      if (item && item.items && item.items.length && item.enabled) select(depth, level.sel, true);
      else if (menuState.bar) moveBar(1);
    } else if (key === "ArrowLeft") {
      if (depth > 0) select(depth - 1, menuState.levels[depth - 1].sel, null);
      else if (menuState.bar) moveBar(-1);
    } else if (key === "Enter" || key === " ") {
      activate(depth);
    } else if ([...key].length === 1) {
      const wanted = key.toUpperCase();
      const code = /^Key[A-Z]$|^Digit[0-9]$/.test(e.code) ? e.code.slice(-1) : wanted;
      const i = level.menu.items.findIndex((it) => !it.separator && [wanted, code].includes(accessKeyOf(it.caption)));
      if (i >= 0) { select(depth, i, null); activate(depth); }
    }
  }
  function moveBar(step) {
    const form = menuState.bar;
    const n = form.menu.items.length;
    openBarEntry(form, (menuState.entry + step + n) % n, true);
  }
  // A press outside the open menus closes them and goes no further, as a
  // desktop menu takes the click that ends it. A finger's press is caught
  // first, before the canvas takes it as a tap.
  function pressOutsideMenus(e) {
    if (!menuState) return;
    if (e.target.closest && (e.target.closest(".velmora-menu") || e.target.closest(".velmora-menuentry"))) return;
    closeMenus(-1);
    e.stopPropagation();
    e.preventDefault();
  }
  document.addEventListener("mousedown", pressOutsideMenus, true);
  document.addEventListener("pointerdown", (e) => { if (e.pointerType !== "mouse") pressOutsideMenus(e); }, true);

  // --- message boxes ------------------------------------------------------------------------
  const ICONS = {
    error: '<svg viewBox="0 0 32 32" width="32" height="32"><circle cx="16" cy="16" r="15" fill="#e00" stroke="#800"/><path d="M10 10l12 12M22 10l-12 12" stroke="#fff" stroke-width="3.5"/></svg>',
    question: '<svg viewBox="0 0 32 32" width="32" height="32"><circle cx="16" cy="16" r="15" fill="#fff" stroke="#000"/><text x="16" y="24" font-size="22" font-weight="bold" text-anchor="middle" fill="#00f" font-family="Liberation Sans">?</text></svg>',
    warning: '<svg viewBox="0 0 32 32" width="32" height="32"><path d="M16 2L31 30H1z" fill="#ff0" stroke="#000"/><text x="16" y="27" font-size="20" font-weight="bold" text-anchor="middle" font-family="Liberation Sans">!</text></svg>',
    information: '<svg viewBox="0 0 32 32" width="32" height="32"><circle cx="16" cy="16" r="15" fill="#fff" stroke="#000"/><text x="16" y="25" font-size="22" font-weight="bold" text-anchor="middle" fill="#00f" font-family="Liberation Serif">i</text></svg>',
  };
  // buttons: [[caption, answer], ...]; escape: the answer of Esc, 0 for none.
  function showBox(boxId, caption, text, icon, buttonsJson, defaultIndex, escape) {
    const buttons = JSON.parse(buttonsJson);
    const shield = el("div", "velmora-boxshield", desktop);
    const box = el("div", "velmora-box", shield);
    box.id = "velmora-box-" + boxId;
    box.setAttribute("role", "alertdialog");
    box.setAttribute("aria-modal", "true");
    box.setAttribute("aria-label", caption);
    const title = el("div", "velmora-titlebar", box);
    el("span", "velmora-caption", title).textContent = caption;
    const close = el("button", "velmora-close", title);
    close.textContent = "\u2715";
    close.tabIndex = -1;
    close.setAttribute("aria-label", "Close");
    if (!escape) close.disabled = true;
    const body = el("div", "velmora-boxbody", box);
    if (ICONS[icon]) {
      const i = el("div", "velmora-boxicon", body);
      i.innerHTML = ICONS[icon];
      i.dataset.icon = icon;
    }
    const message = el("div", "velmora-boxtext", body);
    message.id = "velmora-boxtext-" + boxId;
    message.textContent = text.replace(/\r\n|\r/g, "\n");
    box.setAttribute("aria-describedby", message.id);
    const row = el("div", "velmora-boxbuttons", box);
    const answer = (value) => {
      shield.remove();
      boxOpen = null;
      post(EV.BoxAnswer, [boxId, value]);
    };
    const elements = buttons.map(([label, value], i) => {
      const b = el("button", "velmora-button velmora-boxbutton", row);
      b.type = "button";
      const s = showCaption(el("span", "velmora-label", b), label);
      b.dataset.answer = value;
      b.dataset.key = s.key >= 0 ? s.text[s.key].toUpperCase() : "";
      if (i === defaultIndex) b.classList.add("velmora-default");
      b.addEventListener("click", () => answer(value));
      return b;
    });
    close.addEventListener("click", () => { if (escape) answer(escape); });
    boxOpen = { box, elements, escape, answer };
    box.style.left = Math.max(0, Math.floor((desktopWidth() - box.offsetWidth) / 2)) + "px";
    box.style.top = Math.max(0, Math.floor((desktopHeight() - box.offsetHeight) / 2)) + "px";
    (elements[defaultIndex] || elements[0]).focus();
  }
  function boxKey(e) {
    const { elements, escape, answer } = boxOpen;
    const at = elements.indexOf(document.activeElement);
    if (e.key === "Tab" || e.key.startsWith("Arrow")) {
      e.preventDefault();
      const back = e.shiftKey || e.key === "ArrowLeft" || e.key === "ArrowUp";
      elements[((at < 0 ? 0 : at) + (back ? -1 : 1) + elements.length) % elements.length].focus();
    } else if (e.key === "Escape") {
      e.preventDefault();
      if (escape) answer(escape);
    } else if (e.key === "Enter" || e.key === " ") {
      e.preventDefault();
      answer(Number((elements[at] || elements[0]).dataset.answer));
    } else if (/^Key[A-Z]$/.test(e.code)) {
      const b = elements.find((x) => x.dataset.key === e.code.slice(-1));
      e.preventDefault();
      if (b) answer(Number(b.dataset.answer));
    } else if (!(e.ctrlKey && !e.shiftKey)) {
      e.preventDefault();
    }
  }

  // --- hint ----------------------------------------------------------------------------------
  const HINT = -1;
  function showHint(x, y, w, h, opacity, rowsJson) {
    const box = document.getElementById("velmora-hint");
    const canvas = box.firstChild;
    box.style.left = x + "px";
    box.style.top = y + "px";
    box.style.opacity = String(opacity);
    if (!surfaces.has(HINT)) surfaces.set(HINT, { canvas, ctx: canvas.getContext("2d"), dpr: 1, ox: 0, oy: 0 });
    resizeSurface(HINT, w, h);
    // The box's shape: its rows, so the corners are cut.
    const rows = JSON.parse(rowsJson);
    const s = surfaces.get(HINT);
    s.ctx.clearRect(0, 0, canvas.width, canvas.height);
    s.ctx.setTransform(1, 0, 0, 1, 0, 0);
    s.ctx.save();
    s.ctx.beginPath();
    for (const [l, t, rw, rh] of rows) {
      const [a, aw] = span(s, l, rw), [b, bh] = span(s, t, rh);
      s.ctx.rect(a, b, aw, bh);
    }
    s.ctx.clip();
    box.style.display = "block";
    return HINT;
  }
  function endHint() { const s = surfaces.get(HINT); if (s) s.ctx.restore(); }
  // The canvas is all a reader would see: the hint is a tooltip with its
  // text, describing the element it is about while it shows, as a desktop
  // tooltip is exposed.
  let hintOwner = null;
  function describeHint(formId, widget, text) {
    const box = document.getElementById("velmora-hint");
    box.lastChild.textContent = text;
    box.removeAttribute("aria-hidden");
    const form = forms.get(formId);
    const owner = form ? form.widgets.get(widget) || form.painted.get(widget) : null;
    if (owner !== hintOwner) forgetHintOwner();
    if (owner) owner.setAttribute("aria-describedby", box.id);
    hintOwner = owner;
  }
  function forgetHintOwner() {
    if (hintOwner) hintOwner.removeAttribute("aria-describedby");
    hintOwner = null;
  }
  function hideHint() {
    const box = document.getElementById("velmora-hint");
    box.style.display = "none";
    box.setAttribute("aria-hidden", "true");
    box.lastChild.textContent = "";
    forgetHintOwner();
  }

  // --- the end ----------------------------------------------------------------------------------
  function gameEnded() {
    ended = true;
    closeMenus(null);
    for (const t of timers.keys()) stopTimer(t);
    document.getElementById("velmora-screen").style.display = "none";
    hideHint();
    const page = document.getElementById("velmora-ended");
    page.style.display = "flex";
    document.getElementById("velmora-restart").focus();
  }

  document.addEventListener("keydown", onKeyDown, true);
  document.addEventListener("keyup", onKeyUp, true);
  window.addEventListener("mouseup", (e) => {
    if (pressForm < 0 || !forms.has(pressForm)) return;
    const form = forms.get(pressForm);
    const [x, y] = clientPoint(form, e);
    const over = form.client.contains(e.target) ? widgetOf(e.target) : -3;
    post(EV.MouseUp, [pressForm, buttonOf(e), shiftState(e), x, y, over]);
    if (e.buttons === 0) pressForm = -1;
  });
  // A new size or pixel ratio (a zoom, another screen: not always with a
  // resize); a new ratio's drawings are fetched before the program hears of it.
  function viewportChanged() {
    VelmoraDrawings.storeFor(pixelRatio()).finally(() => post(EV.Viewport, [-1]));
  }
  function watchPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener("change", () => {
      viewportChanged();
      watchPixelRatio();
    }, { once: true });
  }
  // A window the program centred on the screen, and nobody has moved since,
  // stays in the middle of it when the page turns or is resized.
  function centredOn(screen, form) {
    const root = form.root;
    return root.style.display !== "none" && !root.dataset.moved &&
           Math.abs(root.offsetLeft - middle(screen.w, root.offsetWidth)) <= 1 &&
           Math.abs(root.offsetTop - middle(screen.h, root.offsetHeight)) <= 1;
  }
  function centreOn(screen, form) {
    form.root.style.left = middle(screen.w, form.root.offsetWidth) + "px";
    form.root.style.top = middle(screen.h, form.root.offsetHeight) + "px";
  }
  // A turned or resized page is fitted anew.
  window.addEventListener("resize", () => {
    const centred = [...forms.values()].filter((form) => centredOn(screenSize, form));
    fitDesktop();
    screenSize = screenNow();
    for (const form of forms.values()) centred.includes(form) ? centreOn(screenSize, form) : keepOnDesktop(form);
    viewportChanged();
  });
  watchPixelRatio();
  // The browser services' work (a file picker) settled: the loop that waits
  // for it wakes.
  window.addEventListener("velmora-work-settled", () => post(EV.WorkSettled, [-1]));
  window.addEventListener("blur", () => post(EV.Activate, [-1]));
  window.addEventListener("focus", () => { if (activeForm >= 0) post(EV.Activate, [activeForm]); });

  return {
    EV, post, nextEvent, createForm, destroyForm, setCaption, setCloseButton, setClientSize, outerWidth, outerHeight,
    frameHeight, setPosition, setVisible, setStack, setModalShield, setActive, viewportWidth, viewportHeight, setIcon,
    begin, end, enter, leave, fillRect, line, polyline, edgeRing, focusRect, cssFont, textExtent,
    lineHeight, drawText, textOut, putPixels, putEncoded, drawPicture, createNative, glyphSurface,
    setBounds, setShown, setEnabled, setFont, setButton, setEdit, focusNative, clipFrame, startTimer, stopTimer,
    setMenuBar, updateMenuItem, popupMenu, showBox, showHint, describeHint, endHint, hideHint, gameEnded,
    setAccessTree, focusPainted, announce, pixelRatio,
    get activeForm() { return activeForm; },
  };
})();

// The Data folder's larger drawings (Data/drawings.json: [[scale, name], ...])
// are not packed with what a start reads: the page fetches those of the scale
// nearest its pixel ratio (a tie going to the larger, as the program picks
// its drawing) into the program's /Data, for a start while the program's code
// loads and compiles, and those of a new ratio when it changes. A drawing that
// does not arrive leaves the program showing the clip itself, as when the file
// is missing.
var VelmoraDrawings = (function () {
  "use strict";
  const listed = fetch("Data/drawings.json").then((r) => (r.ok ? r.json() : [])).catch(() => []);
  const stored = new Set();

  function nearest(scales, ratio) {
    return scales.reduce((best, s) => {
      const d = Math.abs(s - ratio), bd = Math.abs(best - ratio);
      return d < bd || (d === bd && s > best) ? s : best;
    }, 1);
  }
  // [[name, bytes], ...] of the drawings for the ratio not yet stored; one that fails is left out.
  function fetchFor(ratio) {
    return listed.then((drawings) => {
      const scale = nearest(drawings.map(([s]) => Number(s)), ratio);
      const wanted = drawings.filter(([s, name]) => Number(s) === scale && !stored.has(name));
      return Promise.all(wanted.map(([, name]) => fetch("Data/" + encodeURIComponent(name))
        .then((r) => (r.ok ? r.arrayBuffer() : null))
        .then((bytes) => (bytes ? [[name, bytes]] : []), () => [])));
    }).then((lists) => lists.flat());
  }
  // Into the program's file system, which exists once its script has run.
  function store(drawings) {
    if (typeof FS === "undefined") return;
    for (const [name, bytes] of drawings) {
      FS.createPath("/", "Data", true, true);
      FS.writeFile("/Data/" + name, new Uint8Array(bytes));
      stored.add(name);
    }
  }
  function storeFor(ratio) { return fetchFor(ratio).then(store); }
  const forStart = fetchFor(window.devicePixelRatio || 1);
  function storeForStart() { return forStart.then(store); }
  return { storeFor, storeForStart };
})();

// Main waits for the start's drawings.
var Module = typeof Module !== "undefined" ? Module : {};
Module.preRun = [].concat(Module.preRun || [], () => {
  addRunDependency("drawings");
  VelmoraDrawings.storeForStart().finally(() => removeRunDependency("drawings"));
});
