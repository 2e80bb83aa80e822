/*
 * Serves whole files from memory while their size and modification time on disk stay the same. A
 * load checks the disk first, looks in the map under a shared lock, and on a miss reads and hashes
 * with no lock held before storing the entry.
 */
#include "file_cache.h"

#include <mutex>

#include "atomic_file.h"
#include "content_hash.h"

namespace obb::feed {

namespace fs = std::filesystem;

std::shared_ptr<const CachedFile> FileCache::load(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (ec || !fs::is_regular_file(status))
    return nullptr;
  // Taken before the read: if the file is replaced in between, the new bytes are kept under the
  // old time and the next load reads again.
  const auto mtime = fs::last_write_time(path, ec);
  const auto size = ec ? 0 : fs::file_size(path, ec);
  if (ec)
    return nullptr;
  const std::string key = path.string();
  {
    const std::shared_lock lock(mutex_);
    const auto it = entries_.find(key);
    if (it != entries_.end() && it->second.mtime == mtime && it->second.size == size)
      return it->second.file;
  }
  const std::optional<std::string> text = read_text(path);
  if (!text)
    return nullptr;
  auto file = std::make_shared<CachedFile>();
  file->body = *text;
  // A quoted hash; built from characters, which g++ 12 at -O3 cannot mistake for an overlap.
  const std::string hash = content_hash(*text);
  file->etag.reserve(hash.size() + 2);
  file->etag.push_back('"');
  file->etag.append(hash.data(), hash.size());
  file->etag.push_back('"');
  const std::unique_lock lock(mutex_);
  entries_[key] = Entry{mtime, size, file};
  return file;
}

}  // namespace obb::feed
