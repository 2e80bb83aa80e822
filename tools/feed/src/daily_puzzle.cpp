#include "daily_puzzle.h"

#include <cmath>

#include "climb.h"
#include "random.h"

namespace obb::feed {
namespace {

using levels::BarrierStyle;
using levels::GeneratedLevel;
using levels::GeneratorSpec;

struct Band {
  std::string_view name;
  GeneratorSpec spec;
  double target_score;  // among the first candidates, the one whose score is nearest is kept
  int climb_to = 0;     // hard puzzles are climbed towards this many moves first
};

GeneratorSpec spec(int size, int pieces, int barriers, BarrierStyle style, int min_moves,
                   int max_moves) {
  GeneratorSpec s;
  s.size = size;
  s.pieces = pieces;
  s.barriers = barriers;
  s.style = style;
  s.min_piece_cells = 1;
  s.max_piece_cells = 2;
  s.min_moves = min_moves;
  s.max_moves = max_moves;
  s.max_states = 40000;
  return s;
}

// Boards grow and solutions lengthen from band to band; the target scores sit in the band's
// part of the star scale.
const std::array<Band, 3> BAND_SPECS{{
    {"easy", spec(5, 3, 1, BarrierStyle::SCATTERED, 3, 4), 1.0, 0},
    {"medium", spec(6, 4, 3, BarrierStyle::WALLS, 5, 7), 2.5, 0},
    {"hard", spec(7, 5, 4, BarrierStyle::HOLES, 8, 11), 4.0, 10},
}};

constexpr int ATTEMPTS = 800;
constexpr int CANDIDATES = 4;
constexpr int ALTERNATES = 0;  // one solution file per feed puzzle
constexpr int CLIMB_STEPS = 400;

const Band* find_band(std::string_view name) {
  for (const Band& b : BAND_SPECS) {
    if (b.name == name)
      return &b;
  }
  return nullptr;
}

std::optional<GeneratedLevel> climbed(const Band& band, levels::Random& rng) {
  GeneratorSpec s = band.spec;
  s.min_moves = 2;
  levels::ClimbSettings settings;
  settings.steps = CLIMB_STEPS;
  settings.target_moves = band.climb_to;
  for (int a = 0; a < ATTEMPTS; ++a) {
    const puzzle::Board start = levels::random_layout(s, rng);
    if (!levels::layout_fits(start, s, settings.barrier_slack))
      continue;
    std::optional<levels::ClimbGrade> grade = levels::grade_layout(start, s, 0, false);
    if (!grade)
      continue;
    const puzzle::Board top = levels::climb(start, s, settings, rng, *grade);
    return levels::evaluate(top, band.spec, ALTERNATES);
  }
  return std::nullopt;
}

std::optional<GeneratedLevel> nearest_to_target(const Band& band, levels::Random& rng) {
  std::optional<GeneratedLevel> best;
  int found = 0;
  for (int a = 0; a < ATTEMPTS && found < CANDIDATES; ++a) {
    std::optional<GeneratedLevel> level =
        levels::evaluate(levels::random_layout(band.spec, rng), band.spec, ALTERNATES);
    if (!level)
      continue;
    ++found;
    if (!best || std::abs(level->metrics.score - band.target_score) <
                     std::abs(best->metrics.score - band.target_score)) {
      best = std::move(level);
    }
  }
  return best;
}

}  // namespace

std::uint64_t puzzle_seed(std::uint64_t feed_seed, const Date& date, std::string_view band) {
  // Mixed through splitmix so that neighbouring days and seeds share no random stream.
  levels::Random mix(feed_seed);
  std::uint64_t seed = mix.next();
  const std::string key = format_date(date) + "/" + std::string(band);
  for (unsigned char c : key)
    seed = levels::Random(seed ^ c).next();
  return seed;
}

std::optional<GeneratedLevel> make_daily_puzzle(std::uint64_t feed_seed, const Date& date,
                                                std::string_view band,
                                                const puzzle::DifficultyModel& model) {
  const Band* found = find_band(band);
  if (found == nullptr)
    return std::nullopt;
  Band b = *found;
  b.spec.model = model;
  levels::Random rng(puzzle_seed(feed_seed, date, band));
  if (b.climb_to > 0) {
    if (std::optional<GeneratedLevel> level = climbed(b, rng))
      return level;
  }
  return nearest_to_target(b, rng);
}

}  // namespace obb::feed
