#include "site_files.h"

#include <cctype>
#include <cstdlib>
#include <regex>

namespace obb::feed {

namespace fs = std::filesystem;

namespace {

// NAME.<16 hex digits>.EXT: a name that changes whenever the content does.
bool is_hashed_name(const std::string& name) {
  static const std::regex hashed(R"(.*\.[0-9a-f]{16}\.[a-z]+)");
  return std::regex_match(name, hashed);
}

// Types with a parameter, which the HTTP library leaves as they are: it compresses answers of a
// few bare types and of every text/ type itself, which would compress a precompressed copy again.
// Only HTML and plain text, small files, are left to it.
std::string content_type_of(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".html")
    return "text/html; charset=utf-8";
  if (ext == ".txt")
    return "text/plain; charset=utf-8";
  if (ext == ".js")
    return "application/javascript; charset=utf-8";
  if (ext == ".wasm")
    return "application/wasm";
  if (ext == ".json")
    return "application/json; charset=utf-8";
  if (ext == ".webmanifest")
    return "application/manifest+json; charset=utf-8";
  if (ext == ".svg")
    return "image/svg+xml; charset=utf-8";
  if (ext == ".png")
    return "image/png";
  return "application/octet-stream";
}

// The folder-relative file a URL path names: segments of printable characters, none empty
// (but a last one, which means index.html), none "." or "..", none hidden, no backslash.
std::optional<fs::path> relative_file(std::string_view url_path) {
  if (url_path.empty() || url_path.front() != '/')
    return std::nullopt;
  fs::path rel;
  std::string_view rest = url_path.substr(1);
  while (true) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (slash == std::string_view::npos && segment.empty()) {
      rel /= "index.html";
      return rel;
    }
    if (segment.empty() || segment.front() == '.')
      return std::nullopt;
    for (char c : segment) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x21 || u == 0x7f || c == '\\')
        return std::nullopt;
    }
    rel /= std::string(segment);
    if (slash == std::string_view::npos)
      return rel;
    rest = rest.substr(slash + 1);
  }
}

}  // namespace

bool accepts_encoding(std::string_view header, std::string_view encoding) {
  bool accepted = false;
  while (!header.empty()) {
    const size_t comma = header.find(',');
    std::string_view item = header.substr(0, comma);
    header = comma == std::string_view::npos ? "" : header.substr(comma + 1);
    const size_t semicolon = item.find(';');
    std::string_view name = item.substr(0, semicolon);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front())))
      name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
      name.remove_suffix(1);
    double q = 1.0;
    if (semicolon != std::string_view::npos) {
      const std::string params(item.substr(semicolon + 1));
      const size_t at = params.find("q=");
      if (at != std::string::npos)
        q = std::strtod(params.c_str() + at + 2, nullptr);
    }
    if (name == encoding)
      return q > 0.0;  // the encoding's own entry decides, whatever "*" says
    if (name == "*")
      accepted = q > 0.0;
  }
  return accepted;
}

SiteFiles::SiteFiles(fs::path dir) : dir_(std::move(dir)) {}

std::optional<SiteFile> SiteFiles::find(std::string_view url_path,
                                        std::string_view accept_encoding) {
  const std::optional<fs::path> rel = relative_file(url_path);
  if (!rel || rel->extension() == ".br" || rel->extension() == ".gz")
    return std::nullopt;
  const fs::path path = dir_ / *rel;
  const std::shared_ptr<const CachedFile> plain = cache_.load(path);
  if (!plain)
    return std::nullopt;
  SiteFile site{plain, content_type_of(path), "",
                is_hashed_name(rel->filename().string()) ? "public, max-age=31536000, immutable"
                                                         : "no-cache"};
  if (site.content_type.starts_with("text/"))
    return site;  // compressed by the HTTP library (content_type_of)
  for (const auto& [encoding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
    if (!accepts_encoding(accept_encoding, encoding))
      continue;
    if (std::shared_ptr<const CachedFile> copy = cache_.load(path.string() + suffix)) {
      site.file = copy;
      site.encoding = encoding;
      break;
    }
  }
  return site;
}

}  // namespace obb::feed
