// calibration.json: the star model fitted to players' ratings by `obb-feed calibrate`, read by
// `obb-feed publish --calibration` and `obb-levels grade --calibration`.
//
//   {"format": "obb-difficulty-calibration", "version": 1,
//    "weights": {"optimal_length": 0.3, ...one per DIFFICULTY_FEATURE_NAMES...}, "bias": -0.3,
//    "puzzles": 412, "error_before": 0.81, "error_after": 0.52}
//
// "puzzles" is how many puzzles the fit saw; the errors are the weighted root-mean-square
// difference in stars between the model's score and the players' mean rating, before and after.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/difficulty_model.h"

namespace obb::puzzle {

inline constexpr const char* CALIBRATION_FORMAT = "obb-difficulty-calibration";
inline constexpr int CALIBRATION_VERSION = 1;

struct Calibration {
  DifficultyModel model;
  int puzzles = 0;
  double error_before = 0.0;
  double error_after = 0.0;
  bool operator==(const Calibration&) const = default;
};

// Fails (with a reason in `error`) unless the text is a JSON object of this format and version
// with every weight named above and nothing else in "weights", all numbers finite, "puzzles" a
// whole number from 0 and both errors from 0.
std::optional<Calibration> parse_calibration_file(std::string_view text, std::string& error);

// The file's text; parse_calibration_file reads it back to the same values.
std::string write_calibration_file(const Calibration& calibration);

}  // namespace obb::puzzle
