// Web HTTP backend on emscripten_fetch: the browser runs the transfers; their answers are kept
// until the next poll, so callbacks run inside poll() as on the desktop. A body limit is checked
// on every progress report (the browser counts the decoded bytes) and stops the transfer there;
// a request that follows no redirect fails when the browser followed one anyway.
#pragma once

#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/http.h"

struct emscripten_fetch_t;

namespace obb {

class FetchHttpClient final : public HttpClient {
 public:
  FetchHttpClient() = default;
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  RequestId start(HttpRequestSpec spec, HttpCallback on_done) override;
  void cancel(RequestId id) override;
  void poll() override;
  bool has_active_requests() const override;

  struct Transfer;

 private:
  static void on_finished(emscripten_fetch_t* fetch);
  static void on_progress(emscripten_fetch_t* fetch);
  // Stops and frees a running transfer's fetch; its callbacks are not called after.
  static void stop(Transfer& t);
  // A running transfer has its answer: it waits for the next poll.
  void finish(RequestId id);

  RequestId next_id_ = 1;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> running_;
  // Answered since the last poll and not yet called back.
  std::deque<std::unique_ptr<Transfer>> finished_;
};

}  // namespace obb
