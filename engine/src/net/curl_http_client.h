// Desktop HTTP backend on libcurl's multi interface: every transfer advances a little on each
// poll, so the frame loop never waits on the network.
#pragma once

#include <curl/curl.h>

#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/http.h"

namespace obb {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId start(HttpRequestSpec spec, HttpCallback on_done) override;
  void cancel(RequestId id) override;
  void poll() override;
  bool has_active_requests() const override;

  struct Transfer;

 private:
  bool configure(Transfer& t);
  void collect_finished();
  void release(Transfer& t);

  CURLM* multi_ = nullptr;
  RequestId next_id_ = 1;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> running_;
  // Finished in this poll and not yet called back; a callback may still cancel the ones after it.
  std::deque<std::unique_ptr<Transfer>> finished_;
};

// Our result number for a libcurl result code.
HttpResult http_result_from_curl(CURLcode code);

}  // namespace obb
