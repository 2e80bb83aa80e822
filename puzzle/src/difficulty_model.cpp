/*
 * Turns the metrics of one level into a score and a star count. The metrics are laid out as a
 * feature vector, the score is its dot product with the model's weights plus a bias, and the stars
 * are derived from the score.
 */
#include "puzzle/difficulty_model.h"

#include <algorithm>
#include <cmath>

#include "puzzle/difficulty.h"

namespace obb::puzzle {

DifficultyFeatures difficulty_features(const DifficultyMetrics& m) {
  DifficultyFeatures f{};
  f[FEATURE_OPTIMAL_LENGTH] = m.optimal_length;
  f[FEATURE_DEAD_END_SHARE] = m.dead_end_share;
  // Counts of 0 are raised to 1, so the logarithm gives 0 instead of minus infinity; 1000 boards
  // give 3.
  f[FEATURE_LOG_BOARDS] =
      std::log10(static_cast<double>(std::max<std::uint64_t>(1, m.reachable_boards)));
  f[FEATURE_LOG_SOLUTIONS] =
      std::log10(static_cast<double>(std::max<std::uint64_t>(1, m.optimal_solutions)));
  f[FEATURE_FIRST_MOVE_SHARE] = m.first_move_share;
  f[FEATURE_BRANCHING] = m.mean_branching;
  f[FEATURE_PIECES] = m.pieces;
  return f;
}

double model_score(const DifficultyModel& model, const DifficultyFeatures& features) {
  // The bias goes last, so the default model gives the hand-set formula's values bit for bit.
  double score = 0.0;
  for (std::size_t i = 0; i < DIFFICULTY_FEATURES; ++i)
    score += model.weights[i] * features[i];
  return score + model.bias;
}

void apply_difficulty_model(const DifficultyModel& model, DifficultyMetrics& metrics) {
  // An unsolvable level scores 0 whatever the weights say. The stars read the score, so it must be
  // set first.
  metrics.score = metrics.solvable ? model_score(model, difficulty_features(metrics)) : 0.0;
  metrics.stars = stars_for_score(metrics.score);
}

}  // namespace obb::puzzle
