/*
 * Turns the body of a post into a Rating, or into the reason for refusing it. Presence and type of
 * every field are checked first, so the reads that follow cannot meet a missing or mistyped value;
 * ranges and id formats come last. The first problem found is the one reported.
 */
#include "rating.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "obb/feed_id.h"

namespace obb::feed {
namespace {

using nlohmann::json;

bool is_hex_device(const std::string& s) {
  if (s.size() != 16)
    return false;
  for (char c : s) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex)
      return false;
  }
  return true;
}

// The pointer refers into root and is valid only while root lives unchanged.
const json* field(const json& root, const char* key) {
  const auto it = root.find(key);
  return it == root.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Rating> parse_rating(std::string_view body, std::string& error) {
  // The final false turns exceptions off: malformed text gives a discarded value instead.
  const json root = json::parse(body.begin(), body.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the body is not a JSON object";
    return std::nullopt;
  }
  for (const char* key : {"device", "level", "platform", "app"}) {
    const json* v = field(root, key);
    if (v == nullptr || !v->is_string()) {
      error = std::string("\"") + key + "\" must be a text";
      return std::nullopt;
    }
  }
  // A number written with a fraction, such as 3.0, is a float to the parser and is refused here.
  for (const char* key : {"rating", "ts"}) {
    const json* v = field(root, key);
    // An unsigned value above the signed range would wrap when stored.
    if (v == nullptr || !v->is_number_integer() ||
        (v->is_number_unsigned() &&
         v->get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
      error = std::string("\"") + key + "\" must be a whole number";
      return std::nullopt;
    }
  }
  Rating r;
  r.device = field(root, "device")->get<std::string>();
  r.level = field(root, "level")->get<std::string>();
  r.platform = field(root, "platform")->get<std::string>();
  r.app = field(root, "app")->get<std::string>();
  r.ts = field(root, "ts")->get<std::int64_t>();
  // Kept at 64 bits until the range is checked: 4294967297 cut to a 32-bit int would become 1 and
  // pass.
  const std::int64_t rating = field(root, "rating")->get<std::int64_t>();
  if (rating < 1 || rating > 5) {
    error = "\"rating\" must be from 1 to 5";
    return std::nullopt;
  }
  r.rating = static_cast<int>(rating);
  if (!is_valid_feed_id(r.level)) {
    error = "\"level\" must be 1 to 64 letters, digits, '-' or '_'";
    return std::nullopt;
  }
  if (!is_hex_device(r.device)) {
    error = "\"device\" must be 16 hex digits";
    return std::nullopt;
  }
  return r;
}

}  // namespace obb::feed
