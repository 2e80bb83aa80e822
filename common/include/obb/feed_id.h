// The one rule for feed ids, shared by the game's feed client, the publisher and the server. Ids
// come from the network and name files ("levels/" + id + ".json") and URL paths, so only ASCII
// letters, digits, "-" and "_" are allowed, 1 to 64 of them; anything else (a "/", a "..", a
// space, a byte above 127) is treated as no id at all and never becomes a path or a URL.
#pragma once

#include <cstddef>
#include <string_view>

namespace obb {

inline constexpr std::size_t MAX_FEED_ID_LENGTH = 64;

constexpr bool is_valid_feed_id(std::string_view id) {
  if (id.empty() || id.size() > MAX_FEED_ID_LENGTH)
    return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok)
      return false;
  }
  return true;
}

}  // namespace obb
