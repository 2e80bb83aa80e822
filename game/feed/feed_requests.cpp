// The client's requests: each on a fresh request node of its own with the client's time-out,
// owned by the client while it runs and freed before its result is handed on.
#include "feed/feed_manager.h"

namespace obb {

void FeedManager::send(HttpMethod method, const std::string& url, std::vector<std::string> headers,
                       std::string body, Done done) {
  if (is_inside_tree()) {
    start_request(method, url, std::move(headers), std::move(body), std::move(done));
    return;
  }
  // Asked for before the client entered the scene: started at the end of the frame.
  call_deferred([this, method, url, headers = std::move(headers), body = std::move(body),
                 done = std::move(done)]() mutable {
    start_request(method, url, std::move(headers), std::move(body), std::move(done));
  });
}

void FeedManager::start_request(HttpMethod method, const std::string& url,
                                std::vector<std::string> headers, std::string body, Done done) {
  auto* request = emplace_child<HttpRequest>("HTTPRequest");
  request->set_timeout(REQUEST_TIMEOUT);
  const Handle<HttpRequest> handle(request);
  request->request_completed.connect(this, [handle, done](const HttpResponse& response) {
    const HttpResponse result = response;
    if (HttpRequest* r = handle.get())
      r->queue_free();
    done(result);
  });
  if (request->request(url, std::move(headers), method, std::move(body)) != HttpResult::Success) {
    request->queue_free();
    done(HttpResponse{HttpResult::CantConnect, 0, ""});
  }
}

}  // namespace obb
