// The star model: a level's score is a weighted sum of its difficulty figures plus a bias, and its
// stars are the score cut to 0..5 in half steps. The default weights are the hand-set model; a
// calibration fitted to players' ratings (puzzle/calibration_file.h) replaces them.
#pragma once

#include <array>
#include <cstddef>

namespace obb::puzzle {

struct DifficultyMetrics;

// The figures the score weighs, in this order.
enum DifficultyFeature : std::size_t {
  FEATURE_OPTIMAL_LENGTH,    // fewest moves to solve
  FEATURE_DEAD_END_SHARE,    // share of reachable boards that cannot be solved any more
  FEATURE_LOG_BOARDS,        // log10 of the reachable boards
  FEATURE_LOG_SOLUTIONS,     // log10 of the distinct shortest solutions
  FEATURE_FIRST_MOVE_SHARE,  // share of the start's moves that keep the optimal length
  FEATURE_BRANCHING,         // valid moves per unsolved board
  FEATURE_PIECES,            // movable pieces at the start
  DIFFICULTY_FEATURES,
};

// The names the calibration file gives the weights.
inline constexpr std::array<const char*, DIFFICULTY_FEATURES> DIFFICULTY_FEATURE_NAMES{
    "optimal_length",   "dead_end_share", "log10_boards", "log10_solutions",
    "first_move_share", "mean_branching", "pieces"};

using DifficultyFeatures = std::array<double, DIFFICULTY_FEATURES>;

struct DifficultyModel {
  // Longer solutions, fewer ways through, many dead ends and a wide space make a level harder; the
  // length's weight spreads the stars over levels of two to fourteen moves.
  DifficultyFeatures weights{0.3, 1.6, 0.35, -0.35, -0.8, 0.0, 0.0};
  double bias = -0.3;
  bool operator==(const DifficultyModel&) const = default;
};

// The figures of a solvable level's metrics.
DifficultyFeatures difficulty_features(const DifficultyMetrics& metrics);

// The model's score of the figures (not cut to the star scale).
double model_score(const DifficultyModel& model, const DifficultyFeatures& features);

// Sets the metrics' score and stars from the model; an unsolvable level scores 0.
void apply_difficulty_model(const DifficultyModel& model, DifficultyMetrics& metrics);

}  // namespace obb::puzzle
