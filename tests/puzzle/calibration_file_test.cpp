// calibration.json: what the writer writes reads back the same, and every way a file can be wrong
// is refused with its reason.
#include <gtest/gtest.h>

#include "puzzle/calibration_file.h"

namespace obb::puzzle {
namespace {

// The refusal cases search the written text for these exact values, such as 0.31, 0.125 and 412,
// so a change here has to be made there too. The second weight needs all 17 significant digits to
// come back as the same double.
Calibration sample() {
  Calibration c;
  c.model.weights = {0.31, 1.2345678901234567, 0.4, -0.25, -0.9, 0.07, 0.125};
  c.model.bias = -0.1;
  c.puzzles = 412;
  c.error_before = 0.81;
  c.error_after = 0.52;
  return c;
}

TEST(CalibrationFile, WritesAndReadsBackTheSameValues) {
  const std::string text = write_calibration_file(sample());
  std::string error;
  const std::optional<Calibration> read = parse_calibration_file(text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, sample());
  EXPECT_NE(text.find("\"dead_end_share\": 1.2345678901234567"), std::string::npos) << text;
}

TEST(CalibrationFile, RefusesFilesThatAreNotValidCalibrations) {
  const std::string good = write_calibration_file(sample());
  // Replaces the first match only. A text that is not found is reported, and replace then throws
  // std::out_of_range, so no case can quietly test the unchanged file.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    std::string reason;
  };
  // Apart from the first three, each case changes one spot of a valid file, so the refusal can
  // only come from that spot. Version 1.5 shows that the number is not cut down to 1, and the 5000
  // nested brackets that deep nesting ends in an ordinary refusal.
  const Case cases[] = {
      {"", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {std::string(5000, '[') + std::string(5000, ']'), "not a JSON object"},
      {with("obb-difficulty-calibration", "other"), "\"format\""},
      {with("\"version\": 1", "\"version\": 2"), "\"version\" is not 1"},
      {with("\"version\": 1", "\"version\": 1.5"), "\"version\" is not 1"},
      {with("\"optimal_length\": 0.31", "\"optimal_length\": \"0.31\""),
       "weight \"optimal_length\" is not a finite number"},
      // Numbers beyond a double's range are not JSON to the parser.
      {with("\"pieces\": 0.125", "\"pieces\": 1e999"), "not a JSON object"},
      {with("\"pieces\": 0.125", "\"piece\": 0.125"), "weight \"pieces\" is not a finite number"},
      {with("\"pieces\": 0.125", "\"pieces\": 0.125, \"colour\": 1"),
       "\"weights\" has names other than the model's"},
      {with("\"bias\": -0.1", "\"bias\": true"), "\"bias\" is not a finite number"},
      {with("\"error_after\": 0.52", "\"error_after\": -0.5"), "an error below 0"},
      {with("\"error_before\": 0.81", "\"error_before\": null"),
       "\"error_before\" is not a finite number"},
      {with("\"puzzles\": 412", "\"puzzles\": -3"), "\"puzzles\" is not a whole number from 0"},
      {with("\"puzzles\": 412", "\"puzzles\": 4.5"), "\"puzzles\" is not a whole number from 0"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a reason left by the case before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(parse_calibration_file(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n -> " << error;
  }
}

TEST(CalibrationFile, TheBuiltInModelScoresAsTheHandSetFormula) {
  // The last two features, 4.0 and 5, have no term in the formula, so they must not move the
  // score. The sum is about 3.215 and is compared exactly, so adding the terms in another order
  // could round differently and fail.
  const DifficultyFeatures f{9, 0.3, 3.2, 1.1, 0.5, 4.0, 5};
  const double hand = 0.3 * 9 + 1.6 * 0.3 + 0.35 * 3.2 - 0.35 * 1.1 - 0.8 * 0.5 - 0.3;
  EXPECT_EQ(model_score(DifficultyModel{}, f), hand);
}

}  // namespace
}  // namespace obb::puzzle
