// engine/src/net: HTTP client: GET and POST with headers and a per-request time-out. Transfers
// never block the frame loop; the client is polled once per frame and completion callbacks run on
// the main thread from that poll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"

namespace obb {

class SceneTree;

// Transport result numbers, the same on every backend.
enum class HttpResult : int {
  Success = 0,      // a response arrived (any HTTP status)
  NoResponse = 1,   // connected, but the response was missing or cut off
  CantConnect = 2,  // refused, host not found, bad address, or the request could not start
  TlsFailed = 3,    // the secure handshake or the certificate check failed
  Timeout = 4,      // the request's time-out ran out
  TooManyRedirects = 5,
  BodyFailed = 6,    // the response body could not be received or decoded
  Failed = 7,        // any other failure
  BodyTooLarge = 8,  // the body, counted as decoded, grew past the request's limit
  Redirected = 9,    // a redirect came back where the backend cannot stop at the redirect itself
};

enum class HttpMethod { Get, Post };

struct HttpRequestSpec {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with POST
  double timeout_s = 0.0;            // whole request, the body's transfer included; 0: no limit
  // Largest body taken, counted on the decoded bytes as they arrive; 0 means no limit. A longer
  // body ends the transfer as BodyTooLarge, without a body.
  std::size_t max_body_bytes = 0;
  // false: a 3xx answer is the response (on the web, where the browser follows it anyway, the
  // request fails as Redirected).
  bool follow_redirects = true;
};

struct HttpResponse {
  HttpResult result = HttpResult::Failed;
  int status = 0;  // HTTP status; 0 when no response arrived
  std::string body;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// One backend's transfers. Callbacks run only inside poll(), on the thread that calls it.
class HttpClient {
 public:
  using RequestId = std::uint64_t;  // never 0 for a started request

  virtual ~HttpClient() = default;

  // Starts a transfer; returns 0 (and never calls back) when it cannot even start.
  virtual RequestId start(HttpRequestSpec spec, HttpCallback on_done) = 0;
  // Drops a transfer: its callback is never called. Unknown or finished ids are ignored.
  virtual void cancel(RequestId id) = 0;
  // Advances every transfer without blocking and calls back those that finished.
  virtual void poll() = 0;
  virtual bool has_active_requests() const = 0;

  using Factory = std::unique_ptr<HttpClient> (*)();
  // A fresh client of the platform's backend: the one a backend installed with set_factory,
  // else libcurl's on the desktop. The web page installs the browser's fetch before its first
  // frame; without one there, every request fails to start.
  static std::unique_ptr<HttpClient> create();
  // nullptr goes back to the desktop's libcurl client.
  static void set_factory(Factory factory);
  // The client shared by every request node, created on first use.
  static HttpClient& shared();
};

// One request owned by a node of the scene: it runs while the node is in the tree, and leaving
// the tree or being freed cancels it without a signal. While it runs the frame loop keeps going.
// One request at a time; make a fresh node for each request.
class HttpRequest : public Node {
 public:
  explicit HttpRequest(std::string name = "HTTPRequest");
  ~HttpRequest() override;

  // Seconds for the whole request; 0 means no limit.
  double timeout() const { return timeout_s_; }
  void set_timeout(double seconds) { timeout_s_ = seconds; }
  // Bytes of (decoded) body taken at most; 0 means no limit.
  std::size_t max_body_bytes() const { return max_body_bytes_; }
  void set_max_body_bytes(std::size_t bytes) { max_body_bytes_ = bytes; }
  bool follow_redirects() const { return follow_redirects_; }
  void set_follow_redirects(bool follow) { follow_redirects_ = follow; }

  // Success when the request started: request_completed follows. CantConnect when it could not
  // start (not in the tree, already busy, refused by the client): no signal follows.
  HttpResult request(const std::string& url, std::vector<std::string> headers = {},
                     HttpMethod method = HttpMethod::Get, std::string body = "");
  void cancel_request();
  bool is_busy() const { return id_ != 0; }

  Signal<HttpResponse> request_completed;

  void process(double dt) override;

 protected:
  void exiting_tree_internal() override;

 private:
  void finish(const HttpResponse& response);

  double timeout_s_ = 0.0;
  std::size_t max_body_bytes_ = 0;
  bool follow_redirects_ = true;
  HttpClient::RequestId id_ = 0;
  SceneTree* activity_tree_ = nullptr;  // the tree told about the running request
};

}  // namespace obb
