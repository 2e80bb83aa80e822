/*
 * Parses JSON without exceptions for malformed text and reads values from it leniently. The get_*
 * functions look a key up with find() and return the fallback, or an empty container, when the key
 * is missing or has the wrong type. Integers outside the target range are clamped rather than
 * refused. The dump functions turn a value back into text.
 */
#include "engine/json.h"

#include <cmath>
#include <limits>

#include "engine/files.h"
#include "obb/json_nesting.h"

namespace obb::json {
namespace {
template <typename Int>
Int clamp_to(const Json& value, Int fallback) {
  using limits = std::numeric_limits<Int>;
  // Unsigned values also count as integers, so they are tested first; read as int64, one above its
  // maximum would turn negative. For int, 3000000000 becomes 2147483647.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(limits::max()) ? limits::max() : static_cast<Int>(u);
  }
  if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i < static_cast<std::int64_t>(limits::min()))
      return limits::min();
    if (i > static_cast<std::int64_t>(limits::max()))
      return limits::max();
    return static_cast<Int>(i);
  }
  if (value.is_number_float()) {
    // Fractions are cut toward zero, so -2.9 gives -2. NaN fails every comparison and would reach
    // the cast, which is undefined for it, hence the test below.
    double d = std::trunc(value.get<double>());
    if (std::isnan(d))
      return fallback;
    // The bounds are compared as doubles: max() may round up, so >= keeps the cast defined.
    if (d <= static_cast<double>(limits::min()))
      return limits::min();
    if (d >= static_cast<double>(limits::max()))
      return limits::max();
    return static_cast<Int>(d);
  }
  return fallback;
}
}  // namespace

std::optional<Json> parse(std::string_view text) {
  if (!json_nesting_within(text))
    return std::nullopt;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value. The
  // literal null is valid and gives a value, not nullopt.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    return std::nullopt;
  }
  return value;
}

std::optional<Json> parse_object(std::string_view text) {
  std::optional<Json> value = parse(text);
  if (!value || !value->is_object()) {
    return std::nullopt;
  }
  return value;
}

std::optional<Json> read_file(std::string_view path) {
  std::optional<std::string> text = files::read(path);
  if (!text) {
    return std::nullopt;
  }
  return parse(*text);
}

int to_int(const Json& value, int fallback) {
  return clamp_to<int>(value, fallback);
}

std::int64_t to_int64(const Json& value, std::int64_t fallback) {
  return clamp_to<std::int64_t>(value, fallback);
}

double to_double(const Json& value, double fallback) {
  return value.is_number() ? value.get<double>() : fallback;
}

// The pointer refers into `object`, so it must not outlive it or be kept across changes to it.
// Anything but an object has no keys and gives nullptr.
const Json* find(const Json& object, std::string_view key) {
  if (!object.is_object()) {
    return nullptr;
  }
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

int get_int(const Json& object, std::string_view key, int fallback) {
  const Json* v = find(object, key);
  return v ? to_int(*v, fallback) : fallback;
}

std::int64_t get_int64(const Json& object, std::string_view key, std::int64_t fallback) {
  const Json* v = find(object, key);
  return v ? to_int64(*v, fallback) : fallback;
}

double get_double(const Json& object, std::string_view key, double fallback) {
  const Json* v = find(object, key);
  return v ? to_double(*v, fallback) : fallback;
}

// Only a real JSON boolean counts; the number 1 or the text "true" gives the fallback.
bool get_bool(const Json& object, std::string_view key, bool fallback) {
  const Json* v = find(object, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string get_string(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* v = find(object, key);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

// Returns a copy, so changing it leaves `object` untouched.
Json get_array(const Json& object, std::string_view key) {
  const Json* v = find(object, key);
  return v && v->is_array() ? *v : Json::array();
}

Json get_object(const Json& object, std::string_view key) {
  const Json* v = find(object, key);
  return v && v->is_object() ? *v : Json::object();
}

// Indents with one tab per level and leaves non-ASCII text unescaped. Invalid UTF-8 is replaced
// with U+FFFD, where the default handler would throw.
std::string dump(const Json& value) {
  return value.dump(1, '\t', false, Json::error_handler_t::replace);
}

std::string dump_compact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace obb::json
