/*
 * Starts the feed client once and keeps its manifest in memory and on disk. Startup makes the
 * cache folder, reads the settings and then loads the cached manifest, so lookups can answer
 * before a request has finished. A refresh sends a request whose answer replaces the entries, and
 * then the cache file, only once it has parsed. The questions about titles, bands, order and
 * neighbours are answered from manifest_levels, while cache paths are built from the id alone.
 */
#include "feed/feed_manager.h"

#include <fmt/format.h>

#include "engine/console.h"
#include "engine/files.h"
#include "feed/feed_manifest.h"
#include "obb/feed_id.h"

namespace obb {

const char* const FeedManager::DEFAULT_FEED_URL = OBB_FEED_URL;

FeedManager::FeedManager() : Node("FeedManager") {}

void FeedManager::enter_tree() {
  // A node can enter the tree more than once; the flag keeps a later entry from reading the cache
  // again over a newer manifest.
  if (!started_)
    start();
}

void FeedManager::start() {
  started_ = true;
  if (!files::make_dirs(LEVELS_DIR))
    console::print("FeedManager ERROR: cannot create " + std::string(LEVELS_DIR));
  read_config();
  if (const std::optional<std::string> cached = files::read(CACHED_MANIFEST_PATH)) {
    if (!apply_manifest(*cached))
      console::print("FeedManager: cached manifest ignored (malformed)");
  }
  console::print(fmt::format("FeedManager ready, feed url: {} ({} cached entries)", base_url,
                             manifest_levels.size()));
}

bool FeedManager::apply_manifest(std::string_view text) {
  std::optional<Json> levels = feed::parse_manifest(text);
  if (!levels)
    return false;
  // Reached only after a successful parse, so a malformed text leaves the previous entries in
  // place.
  manifest_levels = std::move(*levels);
  return true;
}

void FeedManager::refresh_manifest() {
  if (is_refreshing)
    return;
  is_refreshing = true;
  HttpRequestSpec spec;
  spec.url = base_url + "/manifest.json";
  spec.max_body_bytes = max_manifest_bytes;
  send(std::move(spec), [this](const HttpResponse& response) { _on_manifest_response(response); });
}

void FeedManager::_on_manifest_response(const HttpResponse& response) {
  // Cleared before any signal goes out, so a handler of manifest_failed or manifest_updated can
  // ask for another refresh at once.
  is_refreshing = false;
  if (response.result != HttpResult::Success || response.status != 200) {
    manifest_failed.emit(fmt::format("Could not reach the feed (result {}, HTTP {})",
                                     static_cast<int>(response.result), response.status));
    return;
  }
  if (!apply_manifest(response.body)) {
    manifest_failed.emit("Feed manifest was malformed");
    return;
  }
  // The text is stored as received, and the next start reads it through the same apply_manifest.
  write_cache(std::string(CACHED_MANIFEST_PATH), response.body);
  manifest_updated.emit();
}

void FeedManager::write_cache(const std::string& path, std::string_view text) {
  if (!files::write(path, text))
    console::print("FeedManager ERROR: cannot write " + path);
}

std::string FeedManager::get_level_path(const std::string& feed_id) const {
  if (!is_valid_feed_id(feed_id))
    return "";
  return std::string(LEVELS_DIR) + feed_id + ".json";
}

std::string FeedManager::get_solution_path(const std::string& feed_id) const {
  if (!is_valid_feed_id(feed_id))
    return "";
  return std::string(LEVELS_DIR) + feed_id + "_solution.json";
}

// A cached file counts only while its revision matches the manifest's. Both are compared as text,
// so a "rev" of 3 in the entry equals "3" in the file. An entry without a revision, or no entry at
// all, makes the file's presence enough.
bool FeedManager::is_level_downloaded(const std::string& feed_id) const {
  const std::string path = get_level_path(feed_id);
  if (path.empty() || !files::is_file(path))
    return false;
  const std::string wanted = feed::entry_text(get_level_entry(feed_id), "rev");
  if (wanted.empty())
    return true;
  const std::optional<std::string> cached = files::read(path);
  // An unreadable file, or one without a revision, never equals the non-empty wanted text and so
  // counts as not downloaded.
  return cached && feed::level_revision(*cached) == wanted;
}

Json FeedManager::get_level_entry(const std::string& feed_id) const {
  if (is_valid_feed_id(feed_id)) {
    for (const Json& entry : manifest_levels) {
      if (feed::entry_id(entry) == feed_id)
        return entry;
    }
  }
  return Json::object();
}

std::string FeedManager::get_level_title(const std::string& feed_id) const {
  return feed::level_title(get_level_entry(feed_id), feed_id);
}

std::string FeedManager::get_level_band(const std::string& feed_id) const {
  return feed::entry_text(get_level_entry(feed_id), "band");
}

std::vector<std::string> FeedManager::get_ordered_ids() const {
  return feed::ordered_ids(manifest_levels);
}

std::string FeedManager::get_neighbor_id(const std::string& feed_id, int step) const {
  const std::vector<std::string> ids = get_ordered_ids();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != feed_id)
      continue;
    // Signed arithmetic lets a step before the start show as negative: index 0 with step -1 gives
    // -1 and returns "", where an unsigned index would wrap round.
    const long long at = static_cast<long long>(i) + step;
    if (at < 0 || at >= static_cast<long long>(ids.size()))
      return "";
    return ids[static_cast<std::size_t>(at)];
  }
  return "";
}

}  // namespace obb
