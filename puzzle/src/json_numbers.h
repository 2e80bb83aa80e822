// Reading values out of parsed JSON without throwing. A value of the wrong type reads as absent, so
// that each reader supplies the key's default; numbers become integers by truncation, held within
// the range of int.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "obb/json_nesting.h"

namespace obb::puzzle {

inline std::optional<std::int64_t> json_int64(const nlohmann::json& v) {
  using limits = std::numeric_limits<std::int64_t>;
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(limits::max()) ? limits::max()
                                                         : static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer())
    return v.get<std::int64_t>();
  if (v.is_number_float()) {
    const double d = std::trunc(v.get<double>());
    if (std::isnan(d))
      return std::nullopt;
    // Compared as doubles: max() rounds up, so >= keeps the cast defined.
    if (d <= static_cast<double>(limits::min()))
      return limits::min();
    if (d >= static_cast<double>(limits::max()))
      return limits::max();
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

inline std::optional<int> json_int(const nlohmann::json& v) {
  const std::optional<std::int64_t> i = json_int64(v);
  if (!i)
    return std::nullopt;
  if (*i < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  if (*i > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  return static_cast<int>(*i);
}

inline std::optional<double> json_double(const nlohmann::json& v) {
  return v.is_number() ? std::optional<double>(v.get<double>()) : std::nullopt;
}

inline std::optional<std::string> json_text(const nlohmann::json& v) {
  return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
}

inline std::optional<bool> json_bool(const nlohmann::json& v) {
  return v.is_boolean() ? std::optional<bool>(v.get<bool>()) : std::nullopt;
}

// The value under the key of an object, or nullptr.
inline const nlohmann::json* json_find(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Parses a file's text: a discarded value for text that is not JSON or nests too deeply.
inline nlohmann::json parse_file_json(std::string_view text) {
  if (!json_nesting_within(text))
    return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace obb::puzzle
