// One tab of the game saves at a time: the tab that holds the Web Lock "onebigblob-tab". Another
// tab waits, before it reads the saved data, with a button that takes the lock over; a tab whose
// lock was taken stops (no more frames, no more saves) and offers to reload. The holder also holds
// "onebigblob-writer" until it knows it has lost the tab lock, so that the tab taking over reads
// the browser's store only after the last write of the tab before it.
"use strict";

(function () {
  const TAB_LOCK = "onebigblob-tab";
  const WRITER_LOCK = "onebigblob-writer";
  const notice = document.getElementById("tab-notice");
  const message = document.getElementById("tab-notice-text");
  const button = document.getElementById("tab-notice-button");

  function show(text, label, action) {
    message.textContent = text;
    button.textContent = label;
    button.onclick = action;
    notice.classList.remove("hidden");
    button.focus();
  }

  const lock = {
    // Whether this tab writes the saved data.
    held: false,
    lost: false,
    // Calls `start` once this tab may read and write the saved data.
    acquire(start) {
      if (!navigator.locks) {
        console.log("WebPage: no Web Locks in this browser: every open tab saves");
        lock.held = true;
        start();
        return;
      }
      let releaseWriter;
      const writerKept = new Promise((resolve) => (releaseWriter = resolve));
      const own = (granted) => {
        if (granted === null) {
          show("One Big Blob is open in another tab", "Take over", () => {
            notice.classList.add("hidden");
            ask({ steal: true });
          });
          return undefined;
        }
        navigator.locks.request(WRITER_LOCK, () => {
          if (lock.lost) return undefined;
          lock.held = true;
          start();
          return writerKept;
        });
        // Kept for the page's life, unless another tab takes it over.
        return new Promise(() => {});
      };
      const lose = (e) => {
        if (e.name !== "AbortError") console.log("WebPage: the tab lock failed: " + e);
        lock.held = false;
        lock.lost = true;
        releaseWriter();
        if (Module.pauseMainLoop) Module.pauseMainLoop();
        show("One Big Blob was opened in another tab", "Reload", () => window.location.reload());
      };
      const ask = (options) => navigator.locks.request(TAB_LOCK, options, own).catch(lose);
      ask({ ifAvailable: true });
    },
  };
  window.Module.tabLock = lock;
})();
