// The feed's bands: how a candidate is made when a band is hard to meet, and the variety a month
// of feed days shows.
#include "daily_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "candidate_pool.h"

namespace obb::feed {
namespace {

const Date START_DAY{2027, 1, 1};

// A band only 5 × 5 boards can meet (a 2 × 2 board has no room for three pieces apart), with
// budgets so small that the first draw seldom does.
BandSpec hard_to_meet() {
  BandSpec b = feed_bands()[0];
  b.sizes = {2, 5};
  b.min_moves = 4;
  b.max_moves = 5;
  b.min_stars = 0;
  b.max_stars = 5;
  b.draws = 2;
  b.climb_steps = 40;
  b.target_slack = 0;
  return b;
}

TEST(DailyPuzzle, EscalatesUntilTheBandIsMetAndFailsOnlyPastTheLast) {
  const BandSpec band = hard_to_meet();
  std::set<Escalation> seen;
  int met = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::optional<DailyCandidate> c = make_candidate(band, 3, START_DAY, attempt);
    if (!c)
      continue;  // every escalation missed: the publisher takes the next attempt or fails the day
    ++met;
    EXPECT_TRUE(meets_band(band, c->level)) << attempt;
    EXPECT_EQ(c->level.board.size, 5) << attempt;
    seen.insert(c->escalation);
    // The same attempt comes out the same.
    EXPECT_EQ(make_candidate(band, 3, START_DAY, attempt)->level.board, c->level.board);
  }
  EXPECT_GE(met, 5);
  // Climbs, larger budgets and the other board size all came into play.
  EXPECT_TRUE(seen.count(Escalation::CLIMBED));
  EXPECT_TRUE(seen.count(Escalation::LARGER_BUDGET));
  EXPECT_TRUE(seen.count(Escalation::OTHER_SIZE));

  BandSpec impossible = band;
  impossible.sizes = {2};
  EXPECT_FALSE(make_candidate(impossible, 3, START_DAY, 0));
}

// A piece's shape up to turns and mirror images: its least corner-anchored cell list.
std::vector<Cell> free_shape(const std::vector<Cell>& cells) {
  std::vector<Cell> least;
  for (int s = 0; s < 8; ++s) {
    std::vector<Cell> t;
    for (Cell c : cells) {
      Cell m{(s & 1) ? -c.x : c.x, (s & 2) ? -c.y : c.y};
      t.push_back((s & 4) ? Cell{m.y, m.x} : m);
    }
    Cell low = t.front();
    for (Cell c : t)
      low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    for (Cell& c : t)
      c = c - low;
    std::sort(t.begin(), t.end());
    if (least.empty() || t < least)
      least = t;
  }
  return least;
}

TEST(DailyPuzzle, EveryThirtyDaysOfEachBandVaryInBoardsPiecesAndLengths) {
  constexpr int DAYS = 30;
  std::vector<PuzzleSlot> slots;
  for (const BandSpec& band : feed_bands()) {
    for (int d = 0; d < DAYS; ++d)
      slots.push_back({add_days(START_DAY, d), &band});
  }
  const auto made =
      make_first_candidates(slots, 7, puzzle::DifficultyModel{}, 8, [](std::size_t) {});
  std::set<std::vector<Cell>> shapes;
  for (std::size_t b = 0; b < feed_bands().size(); ++b) {
    const BandSpec& band = feed_bands()[b];
    std::vector<int> lengths;
    std::vector<std::string> looks;  // board size and piece sizes
    std::set<int> sizes;
    for (int d = 0; d < DAYS; ++d) {
      const auto& c = made[b * DAYS + static_cast<std::size_t>(d)];
      ASSERT_TRUE(c) << band.name << " day " << d;
      ASSERT_TRUE(meets_band(band, c->level)) << band.name << " day " << d;
      const puzzle::Board& board = c->level.board;
      std::multiset<std::size_t> pieces;
      for (const puzzle::Piece& p : board.pieces) {
        EXPECT_GE(p.cells.size(), 1u);
        EXPECT_LE(p.cells.size(), 4u);
        pieces.insert(p.cells.size());
        shapes.insert(free_shape(p.cells));
      }
      if (band.name != "easy") {
        EXPECT_GE(*pieces.rbegin(), 3u) << band.name << " day " << d;
      }
      std::string look = std::to_string(board.size) + ":";
      for (std::size_t n : pieces)
        look += std::to_string(n);
      lengths.push_back(c->level.metrics.optimal_length);
      looks.push_back(look);
      sizes.insert(board.size);
    }
    EXPECT_GE(sizes.size(), 2u) << band.name;
    for (int from = 0; from + 30 <= DAYS; ++from) {
      const std::set<int> l(lengths.begin() + from, lengths.begin() + from + 30);
      const std::set<std::string> k(looks.begin() + from, looks.begin() + from + 30);
      EXPECT_GE(l.size(), 3u) << band.name << " from day " << from;
      EXPECT_GE(k.size(), 3u) << band.name << " from day " << from;
    }
  }
  // Every shape of one to four cells: 1 + 1 + 2 + 5.
  EXPECT_EQ(shapes.size(), 9u);
}

}  // namespace
}  // namespace obb::feed
