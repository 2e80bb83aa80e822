// "FeedManager": the game's client of the online puzzle feed. It keeps the last manifest (so the
// calendar can be browsed offline), downloads a puzzle's level and solution into the user folder
// on first play and whenever the publisher changed it, names and orders feed puzzles, and posts
// the queued difficulty ratings one at a time. Every request runs through the engine's HTTP client
// on a request node of its own; nothing waits for the network inside a frame.
//   feed_manager.cpp    start, manifest, cache and the questions about entries
//   feed_download.cpp   downloading a puzzle
//   feed_ratings.cpp    posting the queue of ratings
//   feed_requests.cpp   the request nodes
//   feed_config.cpp     reading feed.cfg
//   feed_url.cpp        which feed addresses are usable
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calls/feed_calls.h"
#include "engine/http.h"
#include "engine/ini.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace obb {

class FeedManager : public Node, public FeedCalls {
 public:
  // The build's default server (the CMake setting OBB_FEED_URL); feed.cfg overrides it.
  static const char* const DEFAULT_FEED_URL;
  static constexpr std::string_view FEED_CONFIG_PATH = "user://feed.cfg";
  static constexpr std::string_view LEVELS_DIR = "user://levels/";
  static constexpr std::string_view CACHED_MANIFEST_PATH = "user://levels/manifest.json";
  // Defaults of what feed.cfg may set: seconds for a whole request, its body included, and the
  // most body bytes (counted decoded, while they arrive) taken for a manifest and for a level or
  // solution file. An answer over its limit fails as the request does, and nothing is written.
  static constexpr double REQUEST_TIMEOUT = 15.0;
  static constexpr std::size_t MAX_MANIFEST_BYTES = 2 * 1024 * 1024;
  static constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
  static constexpr std::string_view RATE_PATH = "/rate";

  FeedManager();

  std::string base_url = DEFAULT_FEED_URL;
  Json manifest_levels = Json::array();
  bool is_refreshing = false;
  bool is_flushing_ratings = false;
  double request_timeout = REQUEST_TIMEOUT;
  std::size_t max_manifest_bytes = MAX_MANIFEST_BYTES;
  std::size_t max_file_bytes = MAX_FILE_BYTES;

  Signal<> manifest_updated;
  Signal<std::string> manifest_failed;               // reason
  Signal<std::string> level_downloaded;              // feed id
  Signal<std::string, std::string> download_failed;  // feed id, reason
  Signal<std::string> rating_delivered;              // the rated level's id

  void refresh_manifest();
  void download_level(const std::string& feed_id);
  bool is_level_downloaded(const std::string& feed_id) const;
  // "" for an id that is not a safe feed id: such an id never becomes a path.
  std::string get_level_path(const std::string& feed_id) const;
  std::string get_solution_path(const std::string& feed_id) const;
  // The first usable manifest entry with that id, or an empty object.
  Json get_level_entry(const std::string& feed_id) const;
  std::string get_level_title(const std::string& feed_id) const override;
  std::string get_level_band(const std::string& feed_id) const override;
  std::vector<std::string> get_ordered_ids() const;
  std::string get_neighbor_id(const std::string& feed_id, int step) const override;
  void flush_pending_ratings(SaveManager& save) override;

  // Replaces manifest_levels with the text's "levels"; false (nothing changed) when malformed.
  bool apply_manifest(std::string_view text);

  void enter_tree() override;

 private:
  using Done = std::function<void(const HttpResponse&)>;

  void start();
  void read_config();
  // A number above 0 and at most `most` (a whole one when `whole`) under "feed" `key`; the
  // fallback when the key is absent, or, with a console line, when its value is not such a number.
  double read_limit(const ini::Document& config, std::string_view key, double fallback, double most,
                    bool whole) const;
  // Writes a cache file whole; a failure is printed and skipped.
  void write_cache(const std::string& path, std::string_view text);
  void _on_manifest_response(const HttpResponse& response);
  void _on_level_response(const std::string& feed_id, const HttpResponse& response);
  void _on_solution_response(const std::string& feed_id, const HttpResponse& response);
  void post_rating(Handle<SaveManager> save, Json queue, std::size_t index);
  // Runs one request on a fresh request node with the client's time-out, freed before `done`
  // sees the result. Without a usable feed address it fails as a request that cannot start.
  void send(HttpRequestSpec spec, Done done);
  void start_request(HttpRequestSpec spec, Done done);

  bool started_ = false;
  bool url_usable_ = true;
};

}  // namespace obb
