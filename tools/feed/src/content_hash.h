// A short, stable fingerprint of a text (64-bit FNV-1a as 16 hex digits): the revision stamped
// into published levels and the ETag of served files. The same bytes give the same text on every
// machine and build.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace obb::feed {

inline std::string content_hash(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace obb::feed
