// One difficulty rating as the game posts it to /rate: {"device", "level", "rating", "ts",
// "platform", "app"}.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace obb::feed {

inline constexpr std::size_t MAX_RATING_BODY = 4096;

struct Rating {
  std::string device;  // 16 hex digits
  std::string level;   // a feed id, or "level_N" for a campaign level
  int rating = 0;      // 1..5
  std::int64_t ts = 0;
  std::string platform;
  std::string app;
};

// The rating a body holds, or empty with the reason: not a JSON object, a field missing or of the
// wrong type, a rating outside 1..5, a level that is not a feed id, a device that is not 16 hex
// digits.
std::optional<Rating> parse_rating(std::string_view body, std::string& error);

}  // namespace obb::feed
