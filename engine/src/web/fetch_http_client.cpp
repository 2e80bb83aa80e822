#include "fetch_http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/console.h"

namespace obb {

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
  for (auto& [id, t] : running_) {
    if (t->fetch)
      emscripten_fetch_close(std::exchange(t->fetch, nullptr));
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
  for (const std::string& text : t->header_texts)
    t->header_list.push_back(text.c_str());
  t->header_list.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, t->spec.method == HttpMethod::Post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &FetchHttpClient::on_finished;
  attr.onerror = &FetchHttpClient::on_finished;
  attr.userData = t.get();
  attr.requestHeaders = t->header_list.data();
  if (t->spec.timeout_s > 0.0)
    attr.timeoutMSecs = static_cast<unsigned long>(t->spec.timeout_s * 1000.0);
  if (t->spec.method == HttpMethod::Post) {
    attr.requestData = t->spec.body.data();
    attr.requestDataSize = t->spec.body.size();
  }
  t->started_ms = emscripten_get_now();
  Transfer* raw = t.get();
  running_.emplace(raw->id, std::move(t));
  raw->fetch = emscripten_fetch(&attr, raw->spec.url.c_str());
  if (raw->fetch == nullptr) {
    running_.erase(raw->id);
    console::print("HttpClient: cannot start a request to " + raw->spec.url);
    return 0;
  }
  return raw->id;
}

void FetchHttpClient::on_finished(emscripten_fetch_t* fetch) {
  auto* t = static_cast<Transfer*>(fetch->userData);
  if (t == nullptr)
    return;  // cancelled: emscripten_fetch_close() reports the abort through here
  t->fetch = nullptr;
  const int status = fetch->status;
  if (status > 0) {
    t->response.result = HttpResult::Success;
    t->response.status = status;
    if (fetch->data != nullptr && fetch->numBytes > 0)
      t->response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  } else {
    // The browser tells no reason for a failed transfer; the time spent tells a time-out.
    const double elapsed_s = (emscripten_get_now() - t->started_ms) / 1000.0;
    const bool timed_out = t->spec.timeout_s > 0.0 && elapsed_s >= t->spec.timeout_s * 0.99;
    t->response.result = timed_out ? HttpResult::Timeout : HttpResult::CantConnect;
    t->response.status = 0;
  }
  emscripten_fetch_close(fetch);
  FetchHttpClient* client = t->client;
  auto it = client->running_.find(t->id);
  if (it != client->running_.end()) {
    client->finished_.push_back(std::move(it->second));
    client->running_.erase(it);
  }
}

void FetchHttpClient::cancel(RequestId id) {
  if (auto it = running_.find(id); it != running_.end()) {
    if (emscripten_fetch_t* fetch = std::exchange(it->second->fetch, nullptr)) {
      fetch->userData = nullptr;
      emscripten_fetch_close(fetch);
    }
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
    std::unique_ptr<Transfer> t = std::move(finished_.front());
    finished_.pop_front();
    if (t->on_done)
      t->on_done(t->response);  // may start or cancel other transfers
  }
}

bool FetchHttpClient::has_active_requests() const {
  return !running_.empty() || !finished_.empty();
}

std::unique_ptr<HttpClient> HttpClient::create() {
  return std::make_unique<FetchHttpClient>();
}

}  // namespace obb
