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
var Module = { preRun: [() => {
  addRunDependency("fonts");
  fontsLoaded.finally(() => removeRunDependency("fonts"));
}] };
