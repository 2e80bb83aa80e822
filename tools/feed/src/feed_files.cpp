#include "feed_files.h"

#include <mutex>

#include "atomic_file.h"
#include "content_hash.h"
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

std::shared_ptr<const FeedFile> FeedFiles::load(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::is_regular_file(status))
    return nullptr;  // missing, or a link or folder the publisher never writes
  const auto mtime = fs::last_write_time(path, ec);
  const auto size = ec ? 0 : fs::file_size(path, ec);
  if (ec)
    return nullptr;
  const std::string key = path.string();
  {
    const std::shared_lock lock(mutex_);
    const auto it = cache_.find(key);
    if (it != cache_.end() && it->second.mtime == mtime && it->second.size == size)
      return it->second.file;
  }
  const std::optional<std::string> text = read_text(path);
  if (!text)
    return nullptr;
  auto file = std::make_shared<FeedFile>();
  file->body = *text;
  // A quoted hash; built from characters, which g++ 12 at -O3 cannot mistake for an overlap.
  const std::string hash = content_hash(*text);
  file->etag.reserve(hash.size() + 2);
  file->etag.push_back('"');
  file->etag.append(hash.data(), hash.size());
  file->etag.push_back('"');
  const std::unique_lock lock(mutex_);
  cache_[key] = Cached{mtime, size, file};
  return file;
}

std::shared_ptr<const FeedFile> FeedFiles::manifest() {
  return load(dir_ / "manifest.json");
}

std::shared_ptr<const FeedFile> FeedFiles::level(std::string_view name) {
  if (!is_servable_level_name(name))
    return nullptr;
  return load(dir_ / "levels" / (std::string(name) + ".json"));
}

bool FeedFiles::manifest_lists(const std::string& id) {
  const std::shared_ptr<const FeedFile> m = manifest();
  {
    const std::shared_lock lock(mutex_);
    if (m == ids_source_)
      return ids_.count(id) > 0;
  }
  std::set<std::string> ids = m ? manifest_ids(m->body) : std::set<std::string>();
  const bool listed = ids.count(id) > 0;
  const std::unique_lock lock(mutex_);
  ids_source_ = m;
  ids_ = std::move(ids);
  return listed;
}

}  // namespace obb::feed
