/*
 * Runs HTTP transfers without blocking, through one libcurl multi handle. start() builds a
 * Transfer and adds it to the set; poll() advances the set, moves ended transfers from running_ to
 * finished_ and then calls them back. A Transfer keeps one heap address throughout, since libcurl
 * holds raw pointers to it and to its body. A handle has to leave the multi set before release()
 * frees it.
 */
#include "curl_http_client.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/console.h"

namespace obb {

struct CurlHttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequestSpec spec;
  HttpCallback on_done;
  HttpResponse response;
  bool over_limit = false;  // the body grew past spec.max_body_bytes
};

namespace {

// libcurl hands over the body decoded, a piece at a time: the limit holds while it arrives, so a
// small compressed answer that inflates without end never grows past it.
size_t append_body(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
  const size_t bytes = size * count;
  const size_t limit = t.spec.max_body_bytes;
  // The first test keeps the subtraction from wrapping below zero. With a limit of 100 and 90
  // bytes stored, a piece of 20 is refused because 20 > 10. A limit of 0 means no limit.
  if (limit != 0 && (t.response.body.size() > limit || bytes > limit - t.response.body.size())) {
    t.over_limit = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t.response.body.append(data, bytes);
  return bytes;
}

const char* method_name(HttpMethod m) {
  return m == HttpMethod::Post ? "POST" : "GET";
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
  static std::once_flag global_init;
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) {
    console::print("HttpClient: cannot create the transfer set; requests will not start");
  }
}

CurlHttpClient::~CurlHttpClient() {
  for (auto& [id, t] : running_) {
    curl_multi_remove_handle(multi_, t->easy);
    release(*t);
  }
  running_.clear();
  finished_.clear();
  if (multi_) {
    curl_multi_cleanup(multi_);
  }
}

HttpClient::RequestId CurlHttpClient::start(HttpRequestSpec spec, HttpCallback on_done) {
  auto t = std::make_unique<Transfer>();
  t->spec = std::move(spec);
  t->on_done = std::move(on_done);
  t->easy = multi_ ? curl_easy_init() : nullptr;
  // The checks run in order, so on failure the handle is not in the set and release() can free it
  // directly. The caller then gets 0, an id no request has because next_id_ starts at 1, and
  // on_done is not called.
  if (!t->easy || !configure(*t) || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
    console::print(std::string("HttpClient: ") + method_name(t->spec.method) + " " + t->spec.url +
                   " could not start");
    release(*t);
    return 0;
  }
  t->id = next_id_++;
  const RequestId id = t->id;
  running_.emplace(id, std::move(t));
  return id;
}

bool CurlHttpClient::configure(Transfer& t) {
  CURL* e = t.easy;
  bool ok = curl_easy_setopt(e, CURLOPT_URL, t.spec.url.c_str()) == CURLE_OK;
  // Only web protocols, also after a redirect: a configured address must never reach files.
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.spec.follow_redirects ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, append_body);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (t.spec.timeout_s > 0.0) {
    // libcurl reads a timeout of 0 as none, so a tiny positive value is raised to 1 ms: 0.0004 s
    // rounds to 0 and becomes 1.
    const long ms = std::max(1L, std::lround(t.spec.timeout_s * 1000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
  }
  for (const std::string& h : t.spec.headers) {
    curl_slist* grown = curl_slist_append(t.headers, h.c_str());
    // A failed append leaves the old list intact and still owned by t.headers, so release() can
    // free it.
    if (!grown) {
      return false;
    }
    t.headers = grown;
  }
  if (t.spec.method == HttpMethod::Post) {
    // Without this libcurl waits for "100 Continue" before sending a larger body.
    curl_slist* grown = curl_slist_append(t.headers, "Expect:");
    if (!grown) {
      return false;
    }
    t.headers = grown;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size is given explicitly because the body may contain zero bytes. libcurl doesn't copy
    // POSTFIELDS, so spec.body must stay unchanged until the transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.spec.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.spec.body.data());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  return ok;
}

// Frees the easy handle before the header list it refers to. Both pointers are nulled, so a second
// call does nothing.
void CurlHttpClient::release(Transfer& t) {
  if (t.easy) {
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
}

// Drops a request without calling on_done, whether it is still running or waiting in finished_. An
// unknown id, or one whose callback has begun, matches nothing.
void CurlHttpClient::cancel(RequestId id) {
  if (auto it = running_.find(id); it != running_.end()) {
    curl_multi_remove_handle(multi_, it->second->easy);
    release(*it->second);
    running_.erase(it);
    return;
  }
  std::erase_if(finished_, [id](const std::unique_ptr<Transfer>& t) { return t->id == id; });
}

void CurlHttpClient::collect_finished() {
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
    if (msg->msg != CURLMSG_DONE) {
      continue;
    }
    Transfer* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    // Copied now because msg is no longer valid once the handle leaves the set.
    const CURLcode code = msg->data.result;
    auto it = running_.find(raw->id);
    long status = 0;
    curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &status);
    // A refused piece makes libcurl report a write error, so over_limit is checked first to give
    // the real cause.
    raw->response.result = raw->over_limit ? HttpResult::BodyTooLarge : http_result_from_curl(code);
    if (raw->response.result != HttpResult::Success)
      raw->response.body.clear();
    raw->response.status = static_cast<int>(status);
    curl_multi_remove_handle(multi_, raw->easy);
    release(*raw);
    finished_.push_back(std::move(it->second));
    running_.erase(it);
  }
}

void CurlHttpClient::poll() {
  if (!multi_ || (running_.empty() && finished_.empty())) {
    return;
  }
  int still_running = 0;
  curl_multi_perform(multi_, &still_running);
  collect_finished();
  while (!finished_.empty()) {
    // Taken off the queue before the call, so the callback may cancel itself or others. A request
    // it starts goes into running_ and advances at the next poll.
    std::unique_ptr<Transfer> t = std::move(finished_.front());
    finished_.pop_front();
    if (t->on_done) {
      t->on_done(t->response);
    }
  }
}

bool CurlHttpClient::has_active_requests() const {
  return !running_.empty() || !finished_.empty();
}

}  // namespace obb
