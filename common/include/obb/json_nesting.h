// How deeply JSON text nests its arrays and objects, found without parsing it. Every reader of
// outside JSON refuses text nested deeper than MAX_JSON_NESTING: the values are copied and printed
// recursively, and text nested thousands deep would overflow the stack there. The game's formats
// need five levels.
#pragma once

#include <string_view>

namespace obb {

inline constexpr int MAX_JSON_NESTING = 64;

// True when no point of the text lies inside more than `limit` arrays and objects. Brackets inside
// strings do not count; text that is not JSON may pass, for the parser to refuse.
inline bool json_nesting_within(std::string_view text, int limit = MAX_JSON_NESTING) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit)
        return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace obb
