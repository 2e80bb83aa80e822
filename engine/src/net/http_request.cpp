/*
 * Connects request nodes in the scene to one shared HTTP client. A node's request() starts a
 * transfer and marks activity on its tree; its process() polls the client, which calls finish() to
 * end that activity and emit the response. Leaving the tree or destroying the node cancels the
 * transfer, so the callback's captured this stays valid.
 */
#include <utility>

#include "engine/console.h"
#include "engine/http.h"
#include "engine/scene_tree.h"
#ifndef __EMSCRIPTEN__
#include "curl_http_client.h"
#endif

namespace obb {

namespace {

// A function-local static is ready at first use, even if a factory is installed during static
// initialisation.
HttpClient::Factory& installed_factory() {
  static HttpClient::Factory factory = nullptr;
  return factory;
}

#ifdef __EMSCRIPTEN__
// A page whose backend installed no client: every request fails to start, with a console line.
class NoHttpClient final : public HttpClient {
 public:
  RequestId start(HttpRequestSpec spec, HttpCallback) override {
    console::print("HttpRequest ERROR: " + spec.url + " not started: no HTTP backend is installed");
    return 0;
  }
  void cancel(RequestId) override {}
  void poll() override {}
  bool has_active_requests() const override { return false; }
};
#endif

// Every request node polls the shared client from its process(); only the first one in each
// frame does the work, so the client advances exactly once per frame.
void poll_shared_once_per_frame(const SceneTree* tree) {
  static const SceneTree* last_tree = nullptr;
  static std::uint64_t last_frame = 0;
  // The tree is compared too, so a new tree that happens to be on the same frame number still
  // polls.
  if (tree == last_tree && tree->frame_count() == last_frame) {
    return;
  }
  last_tree = tree;
  last_frame = tree->frame_count();
  HttpClient::shared().poll();
}

}  // namespace

std::unique_ptr<HttpClient> HttpClient::create() {
  if (const Factory factory = installed_factory())
    return factory();
#ifdef __EMSCRIPTEN__
  return std::make_unique<NoHttpClient>();
#else
  return std::make_unique<CurlHttpClient>();
#endif
}

// Has to be called before the first shared(), which creates its client once and keeps it.
void HttpClient::set_factory(Factory factory) {
  installed_factory() = factory;
}

HttpClient& HttpClient::shared() {
  static std::unique_ptr<HttpClient> client = create();
  return *client;
}

HttpRequest::HttpRequest(std::string name) : Node(std::move(name)) {}

HttpRequest::~HttpRequest() {
  cancel_request();
}

// Success here only means the transfer started; its outcome comes later through request_completed.
// A refused or failed start returns CantConnect and emits nothing.
HttpResult HttpRequest::request(const std::string& url, std::vector<std::string> headers,
                                HttpMethod method, std::string body) {
  if (!is_inside_tree()) {
    console::print("HttpRequest: " + url + " not started: the request node is not in the scene");
    return HttpResult::CantConnect;
  }
  if (is_busy()) {
    console::print("HttpRequest: " + url + " not started: a request is already running");
    return HttpResult::CantConnect;
  }
  HttpRequestSpec spec{method,           url,        std::move(headers),
                       std::move(body),  timeout_s_, max_body_bytes_,
                       follow_redirects_};
  id_ = HttpClient::shared().start(std::move(spec),
                                   [this](const HttpResponse& response) { finish(response); });
  if (id_ == 0) {
    return HttpResult::CantConnect;
  }
  // The tree is remembered so that end_activity() reaches the same tree that begin_activity() was
  // called on.
  activity_tree_ = tree();
  activity_tree_->begin_activity();
  return HttpResult::Success;
}

// Emits no signal. Both members are cleared as they are read, so repeated calls end the activity
// only once.
void HttpRequest::cancel_request() {
  if (id_ == 0) {
    return;
  }
  HttpClient::shared().cancel(std::exchange(id_, 0));
  if (SceneTree* t = std::exchange(activity_tree_, nullptr)) {
    t->end_activity();
  }
}

void HttpRequest::process(double /*dt*/) {
  if (is_busy()) {
    poll_shared_once_per_frame(tree());
  }
}

void HttpRequest::exiting_tree_internal() {
  cancel_request();
}

void HttpRequest::finish(const HttpResponse& response) {
  // Cleared before the signal, so a slot that cancels or frees this node finds nothing left to
  // cancel.
  id_ = 0;
  if (SceneTree* t = std::exchange(activity_tree_, nullptr)) {
    t->end_activity();
  }
  // Last: a slot may free this node.
  request_completed.emit(response);
}

}  // namespace obb
