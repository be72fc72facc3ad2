// The page's start. The service worker keeps the site for offline play; a
// newer version it has kept takes over once no page of the site is open, so
// no page mixes files of two versions.
"use strict";
document.getElementById("velmora-restart").addEventListener("click", () => location.reload());
// Once the page has what it loads, so that the worker's copying does not slow
// the first start. Without a worker the site still plays; it is only not kept
// offline.
addEventListener("load", () => navigator.serviceWorker?.register("service-worker.js").catch(() => {}));

// Texts are measured by the browser: the program's code loads and compiles
// meanwhile, but main waits for the site's fonts.
const faces = ['11px "Liberation Sans"', 'bold 11px "Liberation Sans"', '13px "Liberation Serif"',
               'bold 21px "Comic Neue"'];
const fontsLoaded = Promise.all(faces.map((face) => document.fonts.load(face, "Aa\u0419")));

// A saved game opened with the installed app from the system's files opens
// the app at the file handler's address, and the browser hands the page the
// file shortly after it has started. The program takes that file at its start,
// as a file named on a command line, so main waits for it: only at that
// address, and only briefly, since a page merely opened there gets no file.
// The address then loses its mark, so that a reload starts afresh at once.
const launchWait = 2000;
const launchDue = new URLSearchParams(location.search).has("launched");
const launchArrived = new Promise((resolve) => {
  if (!launchDue || !("launchQueue" in window)) return resolve(null);
  launchQueue.setConsumer((params) => resolve(params.files[0] ?? null));
  setTimeout(() => resolve(null), launchWait);
}).then((file) => {
  if (launchDue) history.replaceState(null, "", location.pathname);
  return file;
});

var Module = { launchedFile: null, preRun: [() => {
  addRunDependency("fonts");
  fontsLoaded.finally(() => removeRunDependency("fonts"));
  addRunDependency("launch");
  launchArrived.then((file) => {
    Module.launchedFile = file;
    removeRunDependency("launch");
  });
}] };
