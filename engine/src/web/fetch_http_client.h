// Web HTTP backend on emscripten_fetch: the browser runs the transfers; their answers are kept
// until the next poll, so callbacks run inside poll() as on the desktop.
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

  RequestId next_id_ = 1;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> running_;
  // Answered since the last poll and not yet called back.
  std::deque<std::unique_ptr<Transfer>> finished_;
};

}  // namespace obb
