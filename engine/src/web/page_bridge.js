// The page's side of the web backend: the C++ side calls these (page_bridge.h), and the page
// (web/app.js) answers through the exported obb_web_* functions.
mergeInto(LibraryManager.library, {
  obb_page_mount_user_dir__deps: ['$obbUserStore'],
  obb_page_mount_user_dir: function (folder) {
    obbUserStore.open(UTF8ToString(folder), function () { Module['_obb_web_user_dir_ready'](); });
  },

  obb_page_flush_user_dir__deps: ['$obbUserStore'],
  obb_page_flush_user_dir: function () {
    obbUserStore.write();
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
