// The files the server hands out: manifest.json and levels/ID.json (ID a feed id, optionally
// followed by "_solution"), nothing else, each kept with its ETag until it changes (file_cache.h).
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "file_cache.h"

namespace obb::feed {

using FeedFile = CachedFile;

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
  std::filesystem::path dir_;
  FileCache cache_;
  std::shared_mutex mutex_;                     // guards the two below
  std::shared_ptr<const FeedFile> ids_source_;  // the manifest `ids_` was read from
  std::set<std::string> ids_;
};

// Whether a name under levels/ may be served: a feed id, or a feed id + "_solution".
bool is_servable_level_name(std::string_view name);

}  // namespace obb::feed
