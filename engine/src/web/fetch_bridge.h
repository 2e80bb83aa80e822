// The browser's side of the web HTTP backend (fetch_bridge.js), for a running emscripten_fetch.
#pragma once

extern "C" {
// Stops the browser's transfer of the fetch with this id; its handlers are not called after.
void obb_fetch_abort(unsigned int fetch_id);
// 1 when the fetch's answer came through a redirect, else 0.
int obb_fetch_redirected(unsigned int fetch_id);
}
