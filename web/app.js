// The page around the game: the loading screen, the service worker and its update notice, and
// the page's state query for tests and bug reports:
//   obb.state()        the game's state, the same object as the automation's dump
//   obb.cellPoint(x, y) where board cell (x, y) is on the page
//   obb.pagePoint(x, y) where the game's point (x, y) is on the page (a button's centre)
//   obb.saved()        a promise that resolves once the user folder is in the browser's store
//   obb.firstFrameMs   milliseconds from the page's start to the game's first frame
"use strict";

(function () {
  const fill = document.getElementById("fill");
  const bar = document.getElementById("bar");
  const statusText = document.getElementById("status");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");

  function showProgress(done, total) {
    const percent = total > 0 ? Math.min(100, Math.round((100 * done) / total)) : 0;
    fill.style.width = percent + "%";
    bar.setAttribute("aria-valuenow", String(percent));
  }

  // The update facility: a newer build installed by the service worker waits until applied.
  let waiting = null;
  let applying = false;
  let runtimeReady = false;
  function noticeWaiting(worker) {
    waiting = worker;
    if (runtimeReady) Module._obb_web_update_available();
  }
  function watch(registration) {
    if (registration.waiting && navigator.serviceWorker.controller) {
      noticeWaiting(registration.waiting);
    }
    registration.addEventListener("updatefound", () => {
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener("statechange", () => {
        if (worker.state === "installed" && navigator.serviceWorker.controller) {
          noticeWaiting(worker);
        }
      });
    });
  }
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (applying) window.location.reload();
    });
    navigator.serviceWorker
      .register("sw.js")
      .then(watch)
      .catch((e) => console.log("WebPage: no offline play: " + e));
  }

  const started = performance.now();
  window.obb = {
    firstFrameMs: null,
    state() {
      return JSON.parse(Module.UTF8ToString(Module._obb_web_state()));
    },
    // The centre of board cell (x, y) in CSS pixels, or null without a board.
    cellPoint(x, y) {
      return JSON.parse(Module.UTF8ToString(Module._obb_web_cell_point(x, y)));
    },
    // The game's point (x, y) in CSS pixels, or null before the game shows.
    pagePoint(x, y) {
      return JSON.parse(Module.UTF8ToString(Module._obb_web_page_point(x, y)));
    },
    saved() {
      const store = Module.obbUserStore;
      return store ? store.written() : Promise.resolve();
    },
    checkForUpdate() {
      return navigator.serviceWorker.getRegistration().then((r) => r && r.update());
    },
  };

  window.Module = {
    canvas: canvas,
    // The program's command line: ?dev=1 in the page's address turns the developer keys on.
    arguments: new URLSearchParams(window.location.search).get("dev") === "1"
      ? ["--dev-keys"]
      : [],
    pwaUpdate: {
      isWaiting: () => waiting !== null,
      apply() {
        if (!waiting) return;
        applying = true;
        waiting.postMessage("skip-waiting");
      },
    },
    setStatus(text) {
      // emscripten reports "Downloading data... (done/total)" while the package downloads.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) {
        showProgress(Number(m[1]), Number(m[2]));
        statusText.textContent = "Loading…";
      } else if (text) {
        statusText.textContent = text;
      }
    },
    onRuntimeInitialized() {
      runtimeReady = true;
      showProgress(1, 1);
      if (waiting) Module._obb_web_update_available();
    },
    onFirstFrame() {
      window.obb.firstFrameMs = performance.now() - started;
      loading.classList.add("hidden");
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
  };
})();
