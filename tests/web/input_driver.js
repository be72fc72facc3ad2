// The page side of the input script's driver (input_script_page.cpp). It
// hands each request of the program to the browser test's binding
// `velmoraDrive`, which plays it with real input; when the test is done it
// queues a mark behind the events the input caused, and the request counts
// as done once the program has fetched that mark, so every one of them has
// been handled. Like the page itself it never calls into the program.
"use strict";

var VelmoraInputDriver = (function () {
  const MARK = -7001;   // the form field of the mark, a form that does not exist
  let asked = 0, marked = 0, fetched = 0;
  const popups = [];    // context menus seen open: [form, left, top]

  // Each event the program fetches passes here.
  const nextEvent = VelmoraDom.nextEvent;
  VelmoraDom.nextEvent = function () {
    return nextEvent().then(function (event) {
      if (event.fields[0] === MARK) fetched = event.fields[1];
      return event;
    });
  };

  // A context menu is noted where it opened and closed at once, as a
  // person would close it with Escape.
  const popupMenu = VelmoraDom.popupMenu;
  VelmoraDom.popupMenu = function (form) {
    const result = popupMenu.apply(this, arguments);
    const client = document.querySelector("#velmora-form-" + form + " .velmora-client").getBoundingClientRect();
    const menu = document.querySelector(".velmora-menu").getBoundingClientRect();
    popups.push([form, Math.round(menu.left - client.left), Math.round(menu.top - client.top)]);
    setTimeout(function () {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", code: "Escape", bubbles: true }));
    }, 0);
    return result;
  };

  return {
    drive: function (request) {
      const number = ++asked;
      window.velmoraDrive(request).then(function () {
        marked = number;
        VelmoraDom.post(0, [MARK, number]);
      });
    },
    driven: function () { return fetched === asked && marked === asked; },
    // The hint as assistive technology reads it: the shown tooltip's text.
    hintShown: function () {
      const tip = document.querySelector("[role=tooltip]:not([aria-hidden])");
      return tip ? tip.textContent : "";
    },
    takePopup: function (form) {
      const at = popups.findIndex(function (p) { return p[0] === form; });
      if (at < 0) return null;
      const [, left, top] = popups.splice(at, 1)[0];
      return [left, top];
    },
    finish: function (json) { window.velmoraInputResult = { differing: JSON.parse(json) }; },
  };
})();
