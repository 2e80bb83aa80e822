// Downloading a puzzle: its level file, checked before it is cached, then its solution, which is
// optional (without one the puzzle still plays, only hints are unavailable).
#include <fmt/format.h>

#include "engine/console.h"
#include "feed/feed_manager.h"
#include "obb/feed_id.h"

namespace obb {

namespace {

bool is_success(const HttpResponse& response) {
  return response.result == HttpResult::Success && response.status == 200;
}

std::string failure_text(const HttpResponse& response) {
  return fmt::format("Download failed (result {}, HTTP {})", static_cast<int>(response.result),
                     response.status);
}

}  // namespace

void FeedManager::download_level(const std::string& feed_id) {
  if (!is_valid_feed_id(feed_id)) {
    // Never a path or a URL: reported like a request that could not start.
    console::print("FeedManager: ignored an unsafe feed id");
    download_failed.emit(feed_id, failure_text({HttpResult::CantConnect, 0, ""}));
    return;
  }
  HttpRequestSpec spec;
  spec.url = base_url + "/levels/" + feed_id + ".json";
  spec.max_body_bytes = max_file_bytes;
  send(std::move(spec),
       [this, feed_id](const HttpResponse& response) { _on_level_response(feed_id, response); });
}

void FeedManager::_on_level_response(const std::string& feed_id, const HttpResponse& response) {
  if (!is_success(response)) {
    download_failed.emit(feed_id, failure_text(response));
    return;
  }
  const std::optional<Json> level = json::parse_object(response.body);
  if (!level || json::find(*level, "polyominos") == nullptr) {
    download_failed.emit(feed_id, "Level file was malformed");
    return;
  }
  write_cache(get_level_path(feed_id), response.body);
  HttpRequestSpec spec;
  spec.url = base_url + "/levels/" + feed_id + "_solution.json";
  spec.max_body_bytes = max_file_bytes;
  send(std::move(spec),
       [this, feed_id](const HttpResponse& r) { _on_solution_response(feed_id, r); });
}

void FeedManager::_on_solution_response(const std::string& feed_id, const HttpResponse& response) {
  if (is_success(response)) {
    write_cache(get_solution_path(feed_id), response.body);
  } else {
    console::print("FeedManager: no solution downloaded for " + feed_id + " (hints unavailable)");
  }
  level_downloaded.emit(feed_id);
}

}  // namespace obb
