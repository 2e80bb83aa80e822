/*
 * Hands out the manifest and level files through a cache, checking a level's name before building
 * a path from it. Id lookups use a set parsed from the manifest and reused until the cache returns
 * another object.
 */
#include "feed_files.h"

#include <mutex>

#include "manifest.h"
#include "obb/feed_id.h"

namespace obb::feed {

namespace fs = std::filesystem;

bool is_servable_level_name(std::string_view name) {
  constexpr std::string_view SOLUTION = "_solution";
  if (name.size() > SOLUTION.size() && name.ends_with(SOLUTION) &&
      is_valid_feed_id(name.substr(0, name.size() - SOLUTION.size()))) {
    return true;
  }
  return is_valid_feed_id(name);
}

FeedFiles::FeedFiles(fs::path dir) : dir_(std::move(dir)) {}

std::shared_ptr<const FeedFile> FeedFiles::manifest() {
  return cache_.load(dir_ / "manifest.json");
}

std::shared_ptr<const FeedFile> FeedFiles::level(std::string_view name) {
  if (!is_servable_level_name(name))
    return nullptr;
  return cache_.load(dir_ / "levels" / (std::string(name) + ".json"));
}

bool FeedFiles::manifest_lists(const std::string& id) {
  const std::shared_ptr<const FeedFile> m = manifest();
  {
    const std::shared_lock lock(mutex_);
    // Comparing pointers is enough: ids_source_ keeps its manifest alive, so a newer one cannot
    // reuse the address.
    if (m == ids_source_)
      return ids_.count(id) > 0;
  }
  // Parsed outside the lock, so lookups by other threads are not held up.
  std::set<std::string> ids = m ? manifest_ids(m->body) : std::set<std::string>();
  const bool listed = ids.count(id) > 0;
  const std::unique_lock lock(mutex_);
  ids_source_ = m;
  ids_ = std::move(ids);
  return listed;
}

}  // namespace obb::feed
