/*
 * Runs HTTP transfers through emscripten_fetch and delivers their answers from poll(). start()
 * puts a Transfer into running_; on_finished() or on_progress() fills its response, and finish()
 * moves it to finished_, where poll() picks it up. Until then cancel() can drop it from either
 * container without a callback.
 */
#include "fetch_http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/console.h"
#include "fetch_bridge.h"

namespace obb {

// Held through a unique_ptr so that its address stays the same when it moves between containers;
// the fetch's userData, header list and body pointer all refer into it.
struct FetchHttpClient::Transfer {
  FetchHttpClient* client = nullptr;
  RequestId id = 0;
  HttpRequestSpec spec;
  HttpCallback on_done;
  HttpResponse response;
  std::vector<std::string> header_texts;  // names and values, alternating
  std::vector<const char*> header_list;   // pointers into header_texts, null-terminated
  double started_ms = 0.0;
  emscripten_fetch_t* fetch = nullptr;
};

namespace {
// "Name: value" -> name and value; false for a line without a colon.
bool split_header(const std::string& line, std::string& name, std::string& value) {
  const std::size_t colon = line.find(':');
  // A line starting with a colon is refused too, as its name would be empty.
  if (colon == std::string::npos || colon == 0)
    return false;
  name = line.substr(0, colon);
  std::size_t start = colon + 1;
  while (start < line.size() && line[start] == ' ')
    ++start;
  value = line.substr(start);
  return true;
}
}  // namespace

FetchHttpClient::~FetchHttpClient() {
  // The fetches hold raw pointers to these transfers, so they are stopped before the map frees
  // them.
  for (auto& [id, t] : running_) {
    stop(*t);
  }
}

HttpClient::RequestId FetchHttpClient::start(HttpRequestSpec spec, HttpCallback on_done) {
  auto t = std::make_unique<Transfer>();
  t->client = this;
  t->id = next_id_++;
  t->spec = std::move(spec);
  t->on_done = std::move(on_done);
  for (const std::string& line : t->spec.headers) {
    std::string name;
    std::string value;
    if (!split_header(line, name, value)) {
      console::print("HttpClient: header without a name dropped: " + line);
      continue;
    }
    t->header_texts.push_back(std::move(name));
    t->header_texts.push_back(std::move(value));
  }
  // Pointers are taken only after all strings are stored, since a later push_back could move the
  // strings and leave them dangling.
  for (const std::string& text : t->header_texts)
    t->header_list.push_back(text.c_str());
  t->header_list.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, t->spec.method == HttpMethod::Post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &FetchHttpClient::on_finished;
  attr.onerror = &FetchHttpClient::on_finished;
  // A limit of 0 means no limit, so no progress reports are needed.
  if (t->spec.max_body_bytes != 0)
    attr.onprogress = &FetchHttpClient::on_progress;
  attr.userData = t.get();
  attr.requestHeaders = t->header_list.data();
  if (t->spec.timeout_s > 0.0)
    attr.timeoutMSecs = static_cast<unsigned long>(t->spec.timeout_s * 1000.0);
  if (t->spec.method == HttpMethod::Post) {
    attr.requestData = t->spec.body.data();
    attr.requestDataSize = t->spec.body.size();
  }
  t->started_ms = emscripten_get_now();
  // t is empty once moved into the map; raw still reaches the same Transfer.
  Transfer* raw = t.get();
  running_.emplace(raw->id, std::move(t));
  raw->fetch = emscripten_fetch(&attr, raw->spec.url.c_str());
  if (raw->fetch == nullptr) {
    running_.erase(raw->id);
    console::print("HttpClient: cannot start a request to " + raw->spec.url);
    // Ids start at 1, so 0 marks a request that never started; its callback is not called.
    return 0;
  }
  return raw->id;
}

void FetchHttpClient::on_finished(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (t == nullptr)
    return;  // cancelled: emscripten_fetch_close() reports the abort through here
  // Cleared so that a later stop() does not close this fetch a second time.
  t->fetch = nullptr;
  const int status = fetch->status;
  const std::size_t limit = t->spec.max_body_bytes;
  // Checked before size and success, so a followed redirect is reported as Redirected even when
  // the final answer was a 200.
  if (status > 0 && !t->spec.follow_redirects && obb_fetch_redirected(fetch->id) != 0) {
    t->response.result = HttpResult::Redirected;
    t->response.status = 0;
  } else if (status > 0 && limit != 0 && fetch->numBytes > limit) {
    t->response.result = HttpResult::BodyTooLarge;
    t->response.status = status;
  } else if (status > 0) {
    t->response.result = HttpResult::Success;
    t->response.status = status;
    if (fetch->data != nullptr && fetch->numBytes > 0)
      t->response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  } else {
    // The browser tells no reason for a failed transfer; the time spent tells a time-out.
    const double elapsed_s = (emscripten_get_now() - t->started_ms) / 1000.0;
    // One percent of slack allows for a timer firing slightly early: with a limit of 10 s, a
    // failure after 9.9 s counts as a time-out.
    const bool timed_out = t->spec.timeout_s > 0.0 && elapsed_s >= t->spec.timeout_s * 0.99;
    t->response.result = timed_out ? HttpResult::Timeout : HttpResult::CantConnect;
    t->response.status = 0;
  }
  // Closing frees the fetch and its data, so the body has to be copied before this.
  emscripten_fetch_close(fetch);
  t->client->finish(t->id);
}

void FetchHttpClient::on_progress(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  // A total equal to the limit still passes; only the first byte beyond it stops the transfer.
  if (t == nullptr || fetch->dataOffset + fetch->numBytes <= t->spec.max_body_bytes)
    return;
  t->response.result = HttpResult::BodyTooLarge;
  t->response.status = fetch->status;
  stop(*t);
  t->client->finish(t->id);
}

void FetchHttpClient::stop(Transfer& t) {
  emscripten_fetch_t* fetch = std::exchange(t.fetch, nullptr);
  if (fetch == nullptr)
    return;
  // Must come before the close, which may call on_finished() again; the null makes that call
  // return at once.
  fetch->userData = nullptr;
  obb_fetch_abort(fetch->id);
  emscripten_fetch_close(fetch);
}

void FetchHttpClient::finish(RequestId id) {
  auto it = running_.find(id);
  if (it != running_.end()) {
    finished_.push_back(std::move(it->second));
    running_.erase(it);
  }
}

void FetchHttpClient::cancel(RequestId id) {
  if (auto it = running_.find(id); it != running_.end()) {
    stop(*it->second);
    running_.erase(it);
    return;
  }
  for (auto it = finished_.begin(); it != finished_.end(); ++it) {
    if ((*it)->id == id) {
      finished_.erase(it);
      return;
    }
  }
}

void FetchHttpClient::poll() {
  while (!finished_.empty()) {
    // Taken off the queue before its callback runs, because the callback may call cancel() and
    // change finished_.
    std::unique_ptr<Transfer> t = std::move(finished_.front());
    finished_.pop_front();
    if (t->on_done)
      t->on_done(t->response);  // may start or cancel other transfers
  }
}

bool FetchHttpClient::has_active_requests() const {
  return !running_.empty() || !finished_.empty();
}

}  // namespace obb
