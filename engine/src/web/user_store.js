// The user folder's copy in the browser's IndexedDB, in the format of emscripten's IDBFS. The
// folder is read from the store once this tab may save (the page's tab lock, web/app.js); after
// that every change is written at once: the changed files go into one transaction that is
// committed in the same task, so that a page closed right after a change still keeps it. The
// page's pagehide and a hidden page write what may have changed besides.
mergeInto(LibraryManager.library, {
  $obbUserStore__deps: ['$FS', '$IDBFS'],
  $obbUserStore: {
    mount: null,
    db: null,
    // What the store holds, as this tab last wrote or read it: path -> modification time (ms).
    stored: null,
    // When the last write took the folder's state: a file changed in that very millisecond may
    // have changed after it, so it is written again.
    takenAt: 0,
    pending: 0,
    waiters: [],

    // Mounts the store on `path`, reads it into the folder once the tab may save, then calls
    // `ready` (also when the store cannot be read: the folder then lasts as long as the page).
    open: function (path, ready) {
      try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
        obbUserStore.mount = FS.lookupPath(path).node.mount;
      } catch (e) {
        console.log('WebPage: cannot mount the saved data on ' + path + ': ' + e);
        ready();
        return;
      }
      Module['obbUserStore'] = obbUserStore;
      var read = function () {
        FS.syncfs(true, function (err) {
          if (err) {
            console.log('WebPage: cannot read the saved data: ' + err);
            ready();
            return;
          }
          IDBFS.getDB(obbUserStore.mount.mountpoint, function (err, db) {
            if (err) {
              console.log('WebPage: cannot open the browser store: ' + err);
            } else {
              obbUserStore.db = db;
              obbUserStore.stored = obbUserStore.folderTimes();
              obbUserStore.takenAt = Date.now();
              window.addEventListener('pagehide', obbUserStore.write);
              document.addEventListener('visibilitychange', function () {
                if (document.visibilityState === 'hidden') obbUserStore.write();
              });
            }
            ready();
          });
        });
      };
      var lock = Module['tabLock'];
      if (lock) lock.acquire(read);
      else read();
    },

    // path -> modification time (ms) of everything in the folder, or null when it cannot be
    // listed.
    folderTimes: function () {
      var times = null;
      IDBFS.getLocalSet(obbUserStore.mount, function (err, local) {
        if (err) {
          console.log('WebPage: cannot list the saved data: ' + err);
          return;
        }
        times = {};
        Object.keys(local.entries).forEach(function (path) {
          times[path] = local.entries[path]['timestamp'].getTime();
        });
      });
      return times;
    },

    // Writes what changed since the last write; nothing while another tab saves.
    write: function () {
      var self = obbUserStore;
      var lock = Module['tabLock'];
      if (!self.db || (lock && !lock.held)) return;
      var now = self.folderTimes();
      if (!now) return;
      var since = self.takenAt;
      self.takenAt = Date.now();
      var changed = Object.keys(now).filter(function (path) {
        return self.stored[path] !== now[path] || now[path] >= since;
      });
      var gone = Object.keys(self.stored).filter(function (path) { return !(path in now); });
      if (changed.length === 0 && gone.length === 0) return;
      // Folders before the files in them, files before the folders they leave.
      var entries = [];
      var problem = null;
      changed.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) problem = problem || err;
          else entries.push([path, entry]);
        });
      });
      if (problem) {
        self.failed(problem);
        return;
      }
      var transaction;
      try {
        transaction = self.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        entries.forEach(function (e) { files.put(e[1], e[0]); });
        gone.sort().reverse().forEach(function (path) { files.delete(path); });
        if (transaction.commit) transaction.commit();
      } catch (e) {
        self.failed(e);
        return;
      }
      self.stored = now;
      self.pending++;
      transaction.oncomplete = function () { self.finished(); };
      transaction.onabort = function () {
        self.failed(transaction.error);
        self.finished();
      };
    },

    // After a failed write the store is compared file by file: the next write then starts from
    // what it really holds.
    failed: function (error) {
      console.log('WebPage: cannot save to the browser store: ' + error);
      var self = obbUserStore;
      self.pending++;
      FS.syncfs(false, function (err) {
        if (err) console.log('WebPage: cannot save to the browser store: ' + err);
        else self.stored = self.folderTimes() || self.stored;
        self.finished();
      });
    },

    finished: function () {
      var self = obbUserStore;
      if (--self.pending > 0) return;
      var waiters = self.waiters;
      self.waiters = [];
      waiters.forEach(function (w) { w(); });
    },

    // A promise that resolves once every write begun so far is in the store.
    written: function () {
      if (obbUserStore.pending === 0) return Promise.resolve();
      return new Promise(function (resolve) { obbUserStore.waiters.push(resolve); });
    },
  },
});
