// The built web site that `serve --site` hands out beside the feed: any file under the site
// folder by its URL path ("/" is index.html), as the browser accepts it (the site's precompressed
// .br or .gz copy, else the file itself), with its validator and caching rule.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "file_cache.h"

namespace obb::feed {

struct SiteFile {
  std::shared_ptr<const CachedFile> file;  // the bytes sent, and their ETag
  std::string content_type;                // of the file itself, whatever its encoding
  std::string encoding;                    // "br", "gzip" or "" (the bytes as they are)
  std::string cache_control;               // hashed names are kept for good, the rest revalidated
};

class SiteFiles {
 public:
  explicit SiteFiles(std::filesystem::path dir);

  // The file for a URL path, in the best encoding `accept_encoding` (the request's header)
  // allows; empty for a path that could leave the folder, names a hidden file or a precompressed
  // copy, or finds no regular file.
  std::optional<SiteFile> find(std::string_view url_path, std::string_view accept_encoding);

 private:
  std::filesystem::path dir_;
  FileCache cache_;
};

// Whether the header accepts the encoding ("br", "gzip"): listed, or "*", and not with q=0.
bool accepts_encoding(std::string_view accept_encoding, std::string_view encoding);

}  // namespace obb::feed
