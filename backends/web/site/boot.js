// The page's start: the program runs from one whole version of the site. A
// newer version that the service worker has kept in full since the last start
// takes over first and the page loads again from it, before main runs, so no
// game is lost and no page mixes files of two versions.
"use strict";
document.getElementById("velmora-restart").addEventListener("click", () => location.reload());

// Resolves to true when the page is loading again from a newer version.
async function takeNewerVersion() {
  if (!("serviceWorker" in navigator)) return false;
  try {
    const registration = await navigator.serviceWorker.register("service-worker.js");
    const newer = registration.waiting;
    if (!newer || !navigator.serviceWorker.controller) return false;
    await new Promise((resolve) => {
      navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
      newer.postMessage("take over");
    });
    location.reload();
    return true;
  } catch (e) {
    // Without a worker the site still plays; it is only not kept offline.
    return false;
  }
}

// Texts are measured by the browser: the program's code loads and compiles
// meanwhile, but main waits for the site's fonts and for the version check.
const faces = ['11px "Liberation Sans"', 'bold 11px "Liberation Sans"', '13px "Liberation Serif"',
               'bold 21px "Comic Neue"'];
const fontsLoaded = Promise.all(faces.map((face) => document.fonts.load(face, "Aa\u0419")));
const versionChecked = takeNewerVersion();
var Module = { preRun: [() => {
  addRunDependency("fonts");
  fontsLoaded.finally(() => removeRunDependency("fonts"));
  addRunDependency("version");
  versionChecked.then((reloading) => reloading || removeRunDependency("version"));
}] };
