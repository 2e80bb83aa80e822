/*
 * Reads and writes a difficulty model's weights and bias, with its error figures and puzzle count,
 * as JSON. The reader checks format and version before any figure and stops at the first failure,
 * leaving the reason in `error` and returning nothing rather than a partly filled result. The
 * writer names the weights from the same table the reader looks them up by, so both agree on the
 * keys.
 */
#include "puzzle/calibration_file.h"

#include <cmath>

#include "json_numbers.h"

namespace obb::puzzle {

using nlohmann::json;

namespace {

// The finite number under the key, or empty with the reason in `error`.
std::optional<double> finite_number(const json& object, const char* key, std::string& error) {
  const json* v = json_find(object, key);
  // A missing key and an unusable value end in the same error.
  const std::optional<double> d = v != nullptr ? json_double(*v) : std::nullopt;
  if (!d || !std::isfinite(*d)) {
    error = std::string("\"") + key + "\" is not a finite number";
    return std::nullopt;
  }
  return d;
}

// The shortest text that reads back to the same double.
std::string number_text(double v) {
  // Needs a finite value: the JSON library writes NaN and infinity as null.
  return json(v).dump();
}

}  // namespace

std::optional<Calibration> parse_calibration_file(std::string_view text, std::string& error) {
  const json root = parse_file_json(text);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  const json* format = json_find(root, "format");
  if (format == nullptr || json_text(*format) != CALIBRATION_FORMAT) {
    error = std::string("\"format\" is not \"") + CALIBRATION_FORMAT + "\"";
    return std::nullopt;
  }
  const json* version = json_find(root, "version");
  // The integer test is separate because a version written with a fraction part, such as 1.0, is a
  // float to the JSON library and is refused.
  if (version == nullptr || !version->is_number_integer() ||
      json_int(*version) != CALIBRATION_VERSION) {
    error = "\"version\" is not " + std::to_string(CALIBRATION_VERSION);
    return std::nullopt;
  }
  const json* weights = json_find(root, "weights");
  if (weights == nullptr || !weights->is_object()) {
    error = "no object \"weights\"";
    return std::nullopt;
  }
  Calibration c;
  for (std::size_t i = 0; i < DIFFICULTY_FEATURES; ++i) {
    const std::optional<double> w = finite_number(*weights, DIFFICULTY_FEATURE_NAMES[i], error);
    if (!w) {
      error = "weight " + error;
      return std::nullopt;
    }
    c.model.weights[i] = *w;
  }
  // Every model name was found by now, so a different size means extra names.
  if (weights->size() != DIFFICULTY_FEATURES) {
    error = "\"weights\" has names other than the model's";
    return std::nullopt;
  }
  const std::optional<double> bias = finite_number(root, "bias", error);
  // Each read runs only when the one before succeeded; an empty result is handed down the chain,
  // so `error` keeps the first failure.
  const std::optional<double> before = bias ? finite_number(root, "error_before", error) : bias;
  const std::optional<double> after = before ? finite_number(root, "error_after", error) : before;
  if (!after)
    return std::nullopt;
  if (*before < 0 || *after < 0) {
    error = "an error below 0";
    return std::nullopt;
  }
  const json* puzzles = json_find(root, "puzzles");
  // The upper bound keeps the count within int; a larger one is refused with the same text.
  if (puzzles == nullptr || !(puzzles->is_number_integer() || puzzles->is_number_unsigned()) ||
      *json_int64(*puzzles) < 0 || *json_int64(*puzzles) > 1'000'000'000) {
    error = "\"puzzles\" is not a whole number from 0";
    return std::nullopt;
  }
  c.model.bias = *bias;
  c.error_before = *before;
  c.error_after = *after;
  c.puzzles = *json_int(*puzzles);
  return c;
}

std::string write_calibration_file(const Calibration& c) {
  std::string out = "{\n  \"format\": \"";
  out += CALIBRATION_FORMAT;
  out += "\",\n  \"version\": " + std::to_string(CALIBRATION_VERSION) + ",\n  \"weights\": {";
  for (std::size_t i = 0; i < DIFFICULTY_FEATURES; ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += std::string("    \"") + DIFFICULTY_FEATURE_NAMES[i] +
           "\": " + number_text(c.model.weights[i]);
  }
  out += "\n  },\n  \"bias\": " + number_text(c.model.bias);
  out += ",\n  \"puzzles\": " + std::to_string(c.puzzles);
  out += ",\n  \"error_before\": " + number_text(c.error_before);
  out += ",\n  \"error_after\": " + number_text(c.error_after) + "\n}\n";
  return out;
}

}  // namespace obb::puzzle
