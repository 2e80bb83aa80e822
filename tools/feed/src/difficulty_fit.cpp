#include "difficulty_fit.h"

#include <cmath>
#include <utility>

namespace obb::feed {
namespace {

using puzzle::DIFFICULTY_FEATURES;
using Matrix = std::array<std::array<double, DIFFICULTY_FEATURES>, DIFFICULTY_FEATURES>;
using Vector = puzzle::DifficultyFeatures;

// A weighted variance below this (relative to the figure's size) counts as no spread at all.
constexpr double FLAT = 1e-12;

// Solves a * x = b by elimination with partial pivoting; a must be positive definite.
Vector solve(Matrix a, Vector b) {
  constexpr std::size_t N = DIFFICULTY_FEATURES;
  for (std::size_t col = 0; col < N; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < N; ++r) {
      if (std::abs(a[r][col]) > std::abs(a[pivot][col]))
        pivot = r;
    }
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (std::size_t r = col + 1; r < N; ++r) {
      const double f = a[r][col] / a[col][col];
      for (std::size_t c = col; c < N; ++c)
        a[r][c] -= f * a[col][c];
      b[r] -= f * b[col];
    }
  }
  Vector x{};
  for (std::size_t i = N; i-- > 0;) {
    double s = b[i];
    for (std::size_t c = i + 1; c < N; ++c)
      s -= a[i][c] * x[c];
    x[i] = s / a[i][i];
  }
  return x;
}

}  // namespace

double rating_stars(double mean_rating) {
  return (mean_rating - 1.0) * 5.0 / 4.0;
}

double puzzle_weight(long long ratings) {
  const double n = static_cast<double>(ratings);
  return n / (n + RATING_WEIGHT_HALF);
}

double fit_error(const puzzle::DifficultyModel& model, const std::vector<RatedFeatures>& puzzles) {
  double sum = 0.0;
  double total = 0.0;
  for (const RatedFeatures& p : puzzles) {
    const double w = puzzle_weight(p.ratings);
    const double d = puzzle::model_score(model, p.features) - p.stars;
    sum += w * d * d;
    total += w;
  }
  return total > 0 ? std::sqrt(sum / total) : 0.0;
}

puzzle::Calibration fit_difficulty(const std::vector<RatedFeatures>& puzzles,
                                   const puzzle::DifficultyModel& prior) {
  constexpr std::size_t N = DIFFICULTY_FEATURES;
  puzzle::Calibration result;
  result.model = prior;
  result.puzzles = static_cast<int>(puzzles.size());
  result.error_before = fit_error(prior, puzzles);
  result.error_after = result.error_before;
  double total = 0.0;
  Vector mean{};
  double mean_stars = 0.0;
  for (const RatedFeatures& p : puzzles) {
    const double w = puzzle_weight(p.ratings);
    total += w;
    for (std::size_t j = 0; j < N; ++j)
      mean[j] += w * p.features[j];
    mean_stars += w * p.stars;
  }
  if (total <= 0)
    return result;
  for (double& m : mean)
    m /= total;
  mean_stars /= total;
  // On centred figures the bias drops out; the unknowns are the weights' steps from the prior.
  Matrix a{};
  Vector b{};
  for (const RatedFeatures& p : puzzles) {
    const double w = puzzle_weight(p.ratings);
    Vector x{};
    for (std::size_t j = 0; j < N; ++j)
      x[j] = p.features[j] - mean[j];
    double residual = p.stars - mean_stars;
    for (std::size_t j = 0; j < N; ++j)
      residual -= prior.weights[j] * x[j];
    for (std::size_t r = 0; r < N; ++r) {
      for (std::size_t c = 0; c < N; ++c)
        a[r][c] += w * x[r] * x[c];
      b[r] += w * x[r] * residual;
    }
  }
  // The pull toward the prior is scaled by each figure's spread, so that it does not depend on
  // the figure's units. A figure without spread is held at its prior weight.
  for (std::size_t j = 0; j < N; ++j) {
    const double variance = a[j][j] / total;
    if (variance <= FLAT * (1.0 + mean[j] * mean[j])) {
      for (std::size_t c = 0; c < N; ++c) {
        a[j][c] = 0.0;
        a[c][j] = 0.0;
      }
      a[j][j] = 1.0;
      b[j] = 0.0;
    } else {
      a[j][j] += PRIOR_WEIGHT * variance;
    }
  }
  const Vector step = solve(a, b);
  double bias = mean_stars;
  for (std::size_t j = 0; j < N; ++j) {
    result.model.weights[j] = prior.weights[j] + step[j];
    bias -= result.model.weights[j] * mean[j];
  }
  result.model.bias = bias;
  result.error_after = fit_error(result.model, puzzles);
  return result;
}

}  // namespace obb::feed
