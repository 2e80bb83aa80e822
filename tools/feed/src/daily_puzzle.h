// The puzzles of the feed's days: easy, medium and hard, each held to its band's contract (board
// sizes, pieces, barriers, a window of shortest-solution lengths and one of stars). A candidate is
// a function of the feed's seed, its date, its band and an attempt number alone, so that a
// republish makes it again byte for byte, whichever thread makes it; the publisher takes the next
// attempt when a candidate repeats a puzzle it has already.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dates.h"
#include "generator.h"

namespace obb::feed {

struct BandSpec {
  std::string_view name;
  std::vector<int> sizes;  // board sizes; the day picks the first one tried
  int min_pieces = 3;
  int max_pieces = 3;
  int min_piece_cells = 1;
  int max_piece_cells = 4;
  int largest_piece_at_least = 0;  // at least one piece this large
  std::vector<levels::BarrierStyle> styles;
  int min_barriers = 0;
  int max_barriers = 0;
  int min_moves = 2;  // the window of the shortest solution's length
  int max_moves = 4;
  double min_stars = 0;  // the window of the star value
  double max_stars = 5;
  // Each candidate aims at a length drawn from the window, and a drawn layout may miss it by this
  // many moves; when none comes that near, a climb aims at it before a layout further off is taken.
  int target_slack = 1;
  int draws = 40;                  // random layouts drawn in a first round
  int climb_steps = 200;           // changes a climb tries in a first round
  std::size_t max_states = 40000;  // boards searched per layout
};

// easy, medium, hard: the bands every feed day has, in that order.
const std::vector<BandSpec>& feed_bands();

// How far a candidate's making went before it met the band: the first draw of random layouts, a
// climb from the longest of them, both again with a larger budget, then the band's other board
// sizes.
enum class Escalation { DRAWN, CLIMBED, LARGER_BUDGET, OTHER_SIZE };

struct DailyCandidate {
  levels::GeneratedLevel level;  // with its shortest solution
  Escalation escalation = Escalation::DRAWN;
};

// The generator seed of a band's puzzle on a day (its colours turn with it).
std::uint64_t puzzle_seed(std::uint64_t feed_seed, const Date& date, std::string_view band);

// Whether a level keeps the band's windows (length and stars).
bool meets_band(const BandSpec& band, const levels::GeneratedLevel& level);

// Candidate number `attempt` of the band for that day: a level that meets the band, or empty once
// the last escalation missed too.
// `model` gives the stars the band's window is held to (the built-in model unless a calibration
// replaces it).
std::optional<DailyCandidate> make_candidate(
    const BandSpec& band, std::uint64_t feed_seed, const Date& date, int attempt,
    const puzzle::DifficultyModel& model = puzzle::DifficultyModel{});

}  // namespace obb::feed
