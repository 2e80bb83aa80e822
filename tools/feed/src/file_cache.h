// Files read whole and kept with their ETag until the file on disk changes (a publish or a new
// site replaces files whole, so the size or the modification time moves). Shared by the threads
// that answer requests.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

namespace obb::feed {

struct CachedFile {
  std::string body;
  std::string etag;  // quoted, as the header carries it
};

class FileCache {
 public:
  // The file's bytes, or empty when it is missing, unreadable or not a regular file (a link or a
  // folder is never followed).
  std::shared_ptr<const CachedFile> load(const std::filesystem::path& path);

 private:
  struct Entry {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
    std::shared_ptr<const CachedFile> file;
  };

  std::shared_mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace obb::feed
