// Fitting the star model to players' ratings. A rating of 1..5 reads on the 0..5 star scale as
// (rating - 1) * 5 / 4: 1 is 0 stars, 3 is 2.5, 5 is 5. Each puzzle's target is the mean of its
// devices' latest ratings so read, and it weighs n / (n + 5) for n ratings: a puzzle with 5
// ratings counts half as much as one known exactly, one with 20 counts 0.8, one with 100 counts
// 0.95. The fit is a weighted least-squares fit of the weights and bias, pulled toward the prior
// model's weights as strongly as PRIOR_WEIGHT puzzles would pull: a weight moves only where the
// ratings show it should, and a figure that is the same for every puzzle keeps its weight.
#pragma once

#include <array>
#include <vector>

#include "puzzle/calibration_file.h"
#include "puzzle/difficulty_model.h"

namespace obb::feed {

inline constexpr long long MIN_RATINGS = 5;  // puzzles with fewer ratings are left out of a fit
inline constexpr double RATING_WEIGHT_HALF = 5.0;
inline constexpr double PRIOR_WEIGHT = 10.0;

// A mean rating (1..5) on the star scale.
double rating_stars(double mean_rating);

// How much a puzzle with this many ratings weighs in a fit.
double puzzle_weight(long long ratings);

struct RatedFeatures {
  puzzle::DifficultyFeatures features{};
  double stars = 0.0;     // the players' mean rating on the star scale
  long long ratings = 0;  // devices that rated it
};

// The weighted root-mean-square difference, in stars, between the model's score and the ratings;
// 0 for no puzzles.
double fit_error(const puzzle::DifficultyModel& model, const std::vector<RatedFeatures>& puzzles);

// The model fitted to the puzzles, starting from `prior`, with the error before and after. With no
// puzzles the prior stands.
puzzle::Calibration fit_difficulty(const std::vector<RatedFeatures>& puzzles,
                                   const puzzle::DifficultyModel& prior);

}  // namespace obb::feed
