// The fit of the star model to ratings, on synthetic puzzles whose ratings come from a hidden
// model plus noise, rounded and held to 1..5 as players give them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "difficulty_fit.h"

namespace obb::feed {
namespace {

using puzzle::DIFFICULTY_FEATURES;
using puzzle::DifficultyModel;

// Uniform and normal draws written out, so the synthetic data is the same with any library.
struct Draws {
  std::mt19937_64 rng{20270101};
  double uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() >> 11) / static_cast<double>(1ULL << 53);
  }
  double normal() {
    const double u = uniform(1e-12, 1.0);
    const double v = uniform(0.0, 1.0);
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
  }
};

// 500 puzzles of 20 ratings each. The hidden model differs from the built-in one in every weight;
// a player's rating is the hidden stars read back onto 1..5, plus noise of 0.5, rounded.
std::vector<RatedFeatures> synthetic_puzzles(const DifficultyModel& hidden, Draws& draw) {
  std::vector<RatedFeatures> puzzles;
  while (puzzles.size() < 500) {
    RatedFeatures p;
    p.features = {draw.uniform(2, 14),
                  draw.uniform(0, 0.8),
                  draw.uniform(1, 4.5),
                  draw.uniform(0, 2),
                  draw.uniform(0, 1),
                  draw.uniform(2, 12),
                  std::round(draw.uniform(2, 7))};
    const double stars = puzzle::model_score(hidden, p.features);
    if (stars < 0.75 || stars > 4.25)
      continue;  // players' ratings stop at 1 and 5: beyond, their mean says too little
    double sum = 0;
    for (int r = 0; r < 20; ++r) {
      const double rating = std::round(1.0 + stars * 4.0 / 5.0 + 0.5 * draw.normal());
      sum += std::clamp(rating, 1.0, 5.0);
    }
    p.ratings = 20;
    p.stars = rating_stars(sum / 20);
    puzzles.push_back(p);
  }
  return puzzles;
}

TEST(DifficultyFit, RecoversAHiddenModelFromNoisyRatings) {
  DifficultyModel hidden;
  hidden.weights = {0.2, 2.2, 0.45, -0.5, -1.1, 0.15, 0.25};
  hidden.bias = -0.9;
  Draws draw;
  const std::vector<RatedFeatures> puzzles = synthetic_puzzles(hidden, draw);
  const DifficultyModel prior;
  const puzzle::Calibration fit = fit_difficulty(puzzles, prior);
  EXPECT_EQ(fit.puzzles, 500);
  EXPECT_DOUBLE_EQ(fit.error_before, fit_error(prior, puzzles));
  EXPECT_LT(fit.error_after, fit.error_before * 0.5);
  EXPECT_LE(fit.error_after, fit_error(hidden, puzzles) + 1e-9);  // least squares: no worse
  for (std::size_t i = 0; i < DIFFICULTY_FEATURES; ++i) {
    EXPECT_NEAR(fit.model.weights[i], hidden.weights[i], 0.1 * std::abs(hidden.weights[i]))
        << puzzle::DIFFICULTY_FEATURE_NAMES[i];
  }
  EXPECT_NEAR(fit.model.bias, hidden.bias, 0.25);
}

TEST(DifficultyFit, AFigureWithoutSpreadKeepsItsWeightAndFewPuzzlesStayNearThePrior) {
  const DifficultyModel prior;
  // Three puzzles of one piece count, rated two stars above what the model says.
  std::vector<RatedFeatures> puzzles;
  for (double length : {4.0, 7.0, 10.0}) {
    RatedFeatures p;
    p.features = {length, 0.2, 2.0, 0.5, 0.4, 5.0, 4.0};
    p.stars = puzzle::model_score(prior, p.features) + 2.0;
    p.ratings = 5;
    puzzles.push_back(p);
  }
  const puzzle::Calibration fit = fit_difficulty(puzzles, prior);
  for (std::size_t i = 1; i < DIFFICULTY_FEATURES; ++i)
    EXPECT_DOUBLE_EQ(fit.model.weights[i], prior.weights[i]) << puzzle::DIFFICULTY_FEATURE_NAMES[i];
  // The offset is the bias's; the length's weight has no reason to move.
  EXPECT_NEAR(fit.model.weights[0], prior.weights[0], 1e-9);
  EXPECT_NEAR(fit.model.bias, prior.bias + 2.0, 1e-9);
  EXPECT_NEAR(fit.error_before, 2.0, 1e-9);
  EXPECT_NEAR(fit.error_after, 0.0, 1e-9);
  // No puzzles: the prior stands.
  const puzzle::Calibration none = fit_difficulty({}, prior);
  EXPECT_EQ(none.model, prior);
  EXPECT_EQ(none.puzzles, 0);
}

TEST(DifficultyFit, RatingsReadOnTheStarScaleAndWeighByTheirCount) {
  EXPECT_DOUBLE_EQ(rating_stars(1), 0.0);
  EXPECT_DOUBLE_EQ(rating_stars(3), 2.5);
  EXPECT_DOUBLE_EQ(rating_stars(5), 5.0);
  EXPECT_DOUBLE_EQ(puzzle_weight(5), 0.5);
  EXPECT_DOUBLE_EQ(puzzle_weight(20), 0.8);
  EXPECT_DOUBLE_EQ(puzzle_weight(95), 0.95);
}

}  // namespace
}  // namespace obb::feed
