// The browser's side of the web HTTP backend (fetch_http_client.cpp): what emscripten_fetch does
// not offer on the XMLHttpRequest it runs for fetch `id` (Fetch.xhrs holds it at id - 1).
mergeInto(LibraryManager.library, {
  // Stops the transfer itself: emscripten_fetch_close() alone frees the fetch but leaves the
  // browser downloading into it.
  obb_fetch_abort__deps: ['$Fetch'],
  obb_fetch_abort: function (id) {
    var xhr = Fetch.xhrs[id - 1];
    if (xhr) xhr.abort();
  },

  // 1 when the answer came from another address than the one asked for: the browser followed a
  // redirect, which a page cannot forbid to an XMLHttpRequest.
  obb_fetch_redirected__deps: ['$Fetch'],
  obb_fetch_redirected: function (id) {
    var xhr = Fetch.xhrs[id - 1];
    if (!xhr || !xhr.responseURL) return 0;
    try {
      return new URL(xhr.url_, location.href).href !== xhr.responseURL ? 1 : 0;
    } catch (e) {
      return 1;
    }
  },
});
