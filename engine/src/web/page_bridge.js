// The page's side of the web backend: the C++ side calls these (page_bridge.h), and the page
// (web/app.js) answers through the exported obb_web_* functions.
mergeInto(LibraryManager.library, {
  obb_page_mount_user_dir__deps: ['$FS', '$IDBFS'],
  obb_page_mount_user_dir: function (folder) {
    var path = UTF8ToString(folder);
    var ready = function () { Module['_obb_web_user_dir_ready'](); };
    try {
      FS.mkdirTree(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      console.log('WebPage: cannot mount the saved data on ' + path + ': ' + e);
      ready();
      return;
    }
    FS.syncfs(true, function (err) {
      if (err) console.log('WebPage: cannot read the saved data: ' + err);
      ready();
    });
  },

  obb_page_flush_user_dir__deps: ['$FS'],
  obb_page_flush_user_dir: function () {
    var sync = Module['obbSync'] || (Module['obbSync'] = { running: false, again: false, waiters: [] });
    if (sync.running) {
      sync.again = true;
      return;
    }
    sync.running = true;
    var done = function (err) {
      if (err) console.log('WebPage: cannot save to the browser store: ' + err);
      if (sync.again) {
        sync.again = false;
        FS.syncfs(false, done);
        return;
      }
      sync.running = false;
      var waiters = sync.waiters;
      sync.waiters = [];
      waiters.forEach(function (w) { w(); });
    };
    FS.syncfs(false, done);
  },

  obb_page_first_frame: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },

  obb_page_update_waiting: function () {
    return Module['pwaUpdate'] && Module['pwaUpdate'].isWaiting() ? 1 : 0;
  },

  obb_page_apply_update: function () {
    if (Module['pwaUpdate']) Module['pwaUpdate'].apply();
  },
});
