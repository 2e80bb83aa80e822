#include "daily_puzzle.h"

#include <cmath>

#include "climb.h"
#include "random.h"

namespace obb::feed {
namespace {

using levels::BarrierStyle;
using levels::GeneratedLevel;
using levels::GeneratorSpec;

constexpr int CANDIDATES = 4;    // layouts in the window compared before one is taken
constexpr int BUDGET_SCALE = 4;  // the larger budget: this many times the draws and the steps
constexpr int ALTERNATES = 0;    // one solution file per feed puzzle
constexpr int POLISH_STEPS = 30;

std::size_t pick(levels::Random& rng, std::size_t count) {
  return static_cast<std::size_t>(rng.range(0, static_cast<int>(count) - 1));
}

// The request for one layout of the band on a board of `size`: its piece count, barrier style and
// barrier count drawn.
GeneratorSpec layout_spec(const BandSpec& band, int size, const puzzle::DifficultyModel& model,
                          levels::Random& rng) {
  GeneratorSpec s;
  s.size = size;
  s.pieces = rng.range(band.min_pieces, band.max_pieces);
  s.style =
      band.styles.empty() ? BarrierStyle::SCATTERED : band.styles[pick(rng, band.styles.size())];
  s.barriers = rng.range(band.min_barriers, band.max_barriers);
  s.min_piece_cells = band.min_piece_cells;
  s.max_piece_cells = band.max_piece_cells;
  s.largest_piece_at_least = band.largest_piece_at_least;
  s.by_shape = true;
  s.min_moves = band.min_moves;
  s.max_moves = band.max_moves;
  s.max_states = band.max_states;
  s.model = model;
  return s;
}

// A layout graded in full, with its shortest solution and its stars: the one place a feed puzzle's
// difficulty comes from.
std::optional<GeneratedLevel> graded(const puzzle::Board& board, const GeneratorSpec& spec) {
  return levels::evaluate(board, spec, ALTERNATES);
}

struct Start {
  puzzle::Board board;
  GeneratorSpec spec;
  int length = 0;
};

struct Round {
  std::optional<GeneratedLevel> best;      // in the band and near the target length
  std::optional<GeneratedLevel> fallback;  // in the band but further from the target
  std::optional<Start> longest;            // the longest layout that fits its request
};

// Draws up to `draws` layouts; stops at one of the target length, or once CANDIDATES in the band
// come within the band's target_slack of it, and keeps the nearest.
Round draw_round(const BandSpec& band, int size, int target, int draws,
                 const puzzle::DifficultyModel& model, levels::Random& rng) {
  Round round;
  int found = 0;
  for (int i = 0; i < draws && found < CANDIDATES; ++i) {
    GeneratorSpec spec = layout_spec(band, size, model, rng);
    const puzzle::Board board = levels::random_layout(spec, rng);
    if (static_cast<int>(board.pieces.size()) < band.min_pieces)
      continue;
    // The request as laid out (barriers of a style may fall short of the count asked).
    spec.pieces = static_cast<int>(board.pieces.size());
    spec.barriers = static_cast<int>(board.barriers.size());
    const std::optional<levels::ClimbGrade> grade = levels::grade_layout(board, spec, 0, false);
    if (!grade)
      continue;
    if (!round.longest || grade->length > round.longest->length)
      round.longest = Start{board, spec, grade->length};
    if (grade->length < band.min_moves)
      continue;
    const int miss = std::abs(grade->length - target);
    const bool near = miss <= band.target_slack;
    std::optional<GeneratedLevel>& slot = near ? round.best : round.fallback;
    // Only a layout nearer than the one kept is graded in full (the most time a draw takes).
    if (slot && miss >= std::abs(slot->metrics.optimal_length - target)) {
      found += near ? 1 : 0;
      continue;
    }
    std::optional<GeneratedLevel> level = graded(board, spec);
    if (!level || !meets_band(band, *level))
      continue;
    slot = std::move(level);
    if (!near)
      continue;
    ++found;
    if (miss == 0)
      break;
  }
  return round;
}

// Climbs from the start towards the target length; the top, graded, when it meets the band.
std::optional<GeneratedLevel> climb_round(const BandSpec& band, const Start& start, int target,
                                          int steps, levels::Random& rng) {
  levels::ClimbSettings settings;
  settings.steps = steps;
  settings.target_moves = target;
  settings.polish_steps = POLISH_STEPS;
  settings.barrier_slack = 0;
  GeneratorSpec spec = start.spec;
  spec.min_moves = 2;
  std::optional<levels::ClimbGrade> grade = levels::grade_layout(start.board, spec, 0, false);
  if (!grade)
    return std::nullopt;
  const puzzle::Board top = levels::climb(start.board, spec, settings, rng, *grade);
  std::optional<GeneratedLevel> level = graded(top, start.spec);
  if (!level || !meets_band(band, *level))
    return std::nullopt;
  return level;
}

}  // namespace

const std::vector<BandSpec>& feed_bands() {
  // The contract the README's Tools section writes out: keep the two in step.
  static const std::vector<BandSpec> bands{
      {.name = "easy",
       .sizes = {5, 6},
       .min_pieces = 3,
       .max_pieces = 5,
       .styles = {BarrierStyle::SCATTERED, BarrierStyle::CORNERS},
       .min_barriers = 0,
       .max_barriers = 2,
       .min_moves = 2,
       .max_moves = 5,
       .min_stars = 0.5,
       .max_stars = 2.0,
       .target_slack = 0,
       .draws = 60,
       .climb_steps = 150},
      {.name = "medium",
       .sizes = {6, 7},
       .min_pieces = 4,
       .max_pieces = 5,
       .largest_piece_at_least = 3,
       .styles = {BarrierStyle::WALLS, BarrierStyle::CORNERS},
       .min_barriers = 2,
       .max_barriers = 4,
       .min_moves = 5,
       .max_moves = 9,
       .min_stars = 2.0,
       .max_stars = 3.5,
       .target_slack = 1,
       .draws = 100,
       .climb_steps = 150},
      {.name = "hard",
       .sizes = {6, 7},
       .min_pieces = 5,
       .max_pieces = 6,
       .largest_piece_at_least = 3,
       .styles = {BarrierStyle::HOLES, BarrierStyle::WALLS},
       .min_barriers = 3,
       .max_barriers = 6,
       .min_moves = 8,
       .max_moves = 12,
       .min_stars = 3.5,
       .max_stars = 5.0,
       .target_slack = 2,
       .draws = 200,
       .climb_steps = 200},
  };
  return bands;
}

std::uint64_t puzzle_seed(std::uint64_t feed_seed, const Date& date, std::string_view band) {
  // Mixed through splitmix so that neighbouring days and seeds share no random stream.
  levels::Random mix(feed_seed);
  std::uint64_t seed = mix.next();
  const std::string key = format_date(date) + "/" + std::string(band);
  for (unsigned char c : key)
    seed = levels::Random(seed ^ c).next();
  return seed;
}

bool meets_band(const BandSpec& band, const GeneratedLevel& level) {
  const puzzle::DifficultyMetrics& m = level.metrics;
  return !level.solutions.empty() && m.optimal_length >= band.min_moves &&
         m.optimal_length <= band.max_moves && m.stars >= band.min_stars &&
         m.stars <= band.max_stars;
}

std::optional<DailyCandidate> make_candidate(const BandSpec& band, std::uint64_t feed_seed,
                                             const Date& date, int attempt,
                                             const puzzle::DifficultyModel& model) {
  if (band.sizes.empty())
    return std::nullopt;
  levels::Random rng(
      levels::Random(puzzle_seed(feed_seed, date, band.name) + static_cast<std::uint64_t>(attempt))
          .next());
  const int target = rng.range(band.min_moves, band.max_moves);
  const std::size_t first = pick(rng, band.sizes.size());
  for (std::size_t s = 0; s < band.sizes.size(); ++s) {
    const int size = band.sizes[(first + s) % band.sizes.size()];
    for (const int scale : {1, BUDGET_SCALE}) {
      const Escalation stage = s > 0       ? Escalation::OTHER_SIZE
                               : scale > 1 ? Escalation::LARGER_BUDGET
                                           : Escalation::DRAWN;
      Round round = draw_round(band, size, target, band.draws * scale, model, rng);
      if (round.best)
        return DailyCandidate{std::move(*round.best), stage};
      if (round.longest) {
        if (std::optional<GeneratedLevel> level =
                climb_round(band, *round.longest, target, band.climb_steps * scale, rng)) {
          return DailyCandidate{std::move(*level),
                                stage == Escalation::DRAWN ? Escalation::CLIMBED : stage};
        }
      }
      if (round.fallback)
        return DailyCandidate{std::move(*round.fallback), stage};
    }
  }
  return std::nullopt;
}

}  // namespace obb::feed
