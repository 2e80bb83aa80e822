// The files the server hands out: manifest.json and levels/ID.json (ID a feed id, optionally
// followed by "_solution"), nothing else. Each is read once and kept with its ETag until the file
// on disk changes (a republish replaces files whole, so size or modification time moves).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>

namespace obb::feed {

struct FeedFile {
  std::string body;
  std::string etag;  // quoted, as the header carries it
};

class FeedFiles {
 public:
  explicit FeedFiles(std::filesystem::path dir);

  // The manifest, or empty when the folder has none.
  std::shared_ptr<const FeedFile> manifest();
  // levels/NAME.json for a NAME that is a feed id or a feed id + "_solution"; empty for any other
  // name (never turned into a path) and for files that are missing.
  std::shared_ptr<const FeedFile> level(std::string_view name);
  // Whether the current manifest lists the id.
  bool manifest_lists(const std::string& id);

 private:
  struct Cached {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
    std::shared_ptr<const FeedFile> file;
  };

  std::shared_ptr<const FeedFile> load(const std::filesystem::path& path);

  std::filesystem::path dir_;
  std::shared_mutex mutex_;
  std::map<std::string, Cached> cache_;
  std::shared_ptr<const FeedFile> ids_source_;  // the manifest `ids_` was read from
  std::set<std::string> ids_;
};

// Whether a name under levels/ may be served: a feed id, or a feed id + "_solution".
bool is_servable_level_name(std::string_view name);

}  // namespace obb::feed
