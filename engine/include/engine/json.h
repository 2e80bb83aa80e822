// engine/src/io: JSON helpers on nlohmann-json in forms that never throw: outside data (files, the
// network) never raises an exception, a value of the wrong type reads as the caller's default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace obb {

using Json = nlohmann::json;

namespace json {

// The parsed value, or nullopt when the text is not JSON or nests deeper than
// MAX_JSON_NESTING (obb/json_nesting.h).
std::optional<Json> parse(std::string_view text);
// The parsed value when it is an object, else nullopt.
std::optional<Json> parse_object(std::string_view text);

// Reads a file through obb::files and parses it; nullopt when unreadable or not JSON.
std::optional<Json> read_file(std::string_view path);

// Conversions of one value; numbers become integers by truncation toward zero, clamped to the
// type's range. Anything else (text, bool, null) gives the default.
int to_int(const Json& value, int fallback = 0);
std::int64_t to_int64(const Json& value, std::int64_t fallback = 0);
double to_double(const Json& value, double fallback = 0.0);

// Typed reads of an object's key. A missing key, a non-object or a wrong type give the default.
const Json* find(const Json& object, std::string_view key);
int get_int(const Json& object, std::string_view key, int fallback = 0);
std::int64_t get_int64(const Json& object, std::string_view key, std::int64_t fallback = 0);
double get_double(const Json& object, std::string_view key, double fallback = 0.0);
bool get_bool(const Json& object, std::string_view key, bool fallback = false);
std::string get_string(const Json& object, std::string_view key, std::string_view fallback = "");
// The array or object under the key (a copy), or an empty one.
Json get_array(const Json& object, std::string_view key);
Json get_object(const Json& object, std::string_view key);

// Removes the elements of an array for which pred(element) is true; anything else is left alone.
template <typename Pred>
void erase_if(Json& array, Pred pred) {
  if (!array.is_array())
    return;
  Json kept = Json::array();
  for (Json& element : array) {
    if (!pred(std::as_const(element)))
      kept.push_back(std::move(element));
  }
  array = std::move(kept);
}

// Text with one tab per level and sorted keys (the save file's form); invalid UTF-8 in texts is
// replaced rather than thrown on.
std::string dump(const Json& value);
// One line without spaces (request bodies).
std::string dump_compact(const Json& value);

}  // namespace json
}  // namespace obb
