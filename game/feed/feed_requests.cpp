// The client's requests: each on a fresh request node of its own with the client's time-out,
// owned by the client while it runs and freed before its result is handed on.
#include "feed/feed_manager.h"

namespace obb {

void FeedManager::send(HttpRequestSpec spec, Done done) {
  spec.timeout_s = request_timeout;
  if (is_inside_tree()) {
    start_request(std::move(spec), std::move(done));
    return;
  }
  // Asked for before the client entered the scene: started at the end of the frame.
  call_deferred([this, spec = std::move(spec), done = std::move(done)]() mutable {
    start_request(std::move(spec), std::move(done));
  });
}

void FeedManager::start_request(HttpRequestSpec spec, Done done) {
  const HttpResponse not_started{HttpResult::CantConnect, 0, ""};
  if (!url_usable_) {
    done(not_started);
    return;
  }
  auto* request = emplace_child<HttpRequest>("HTTPRequest");
  request->set_timeout(spec.timeout_s);
  request->set_max_body_bytes(spec.max_body_bytes);
  request->set_follow_redirects(spec.follow_redirects);
  const Handle<HttpRequest> handle(request);
  request->request_completed.connect(this, [handle, done](const HttpResponse& response) {
    const HttpResponse result = response;
    if (HttpRequest* r = handle.get())
      r->queue_free();
    done(result);
  });
  if (request->request(spec.url, std::move(spec.headers), spec.method, std::move(spec.body)) !=
      HttpResult::Success) {
    request->queue_free();
    done(not_started);
  }
}

}  // namespace obb
