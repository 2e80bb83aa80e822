// The page's side of the web backend (page_bridge.js): the IndexedDB-backed user folder, the
// loading screen and the service worker. Every call returns at once; the page answers later
// through the exported functions of web_exports.cpp.
#pragma once

extern "C" {
// Mounts the browser's persistent store on `folder` and, once this tab may save (no other tab
// of the game saves), copies it in; obb_web_user_dir_ready() follows (also when the store cannot
// be opened: the folder then lasts as long as the page).
void obb_page_mount_user_dir(const char* folder);
// Writes what changed in the folder to the store at once (user_store.js); nothing once another
// tab has taken over.
void obb_page_flush_user_dir();
// The first frame is on the canvas: the loading screen goes.
void obb_page_first_frame();
// Whether a newer build waits in the service worker; apply_update makes it take over and
// reloads the page.
int obb_page_update_waiting();
void obb_page_apply_update();
}
