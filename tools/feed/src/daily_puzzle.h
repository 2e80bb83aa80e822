// The puzzles of one feed day: easy, medium and hard, each made by the level generator from its
// own seed, so a puzzle depends only on the feed's seed, its date and its band, and a republish
// makes it again byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "dates.h"
#include "generator.h"

namespace obb::feed {

inline constexpr std::array<std::string_view, 3> BANDS{"easy", "medium", "hard"};

// The generator seed of one puzzle.
std::uint64_t puzzle_seed(std::uint64_t feed_seed, const Date& date, std::string_view band);

// The band's puzzle for that day, with its shortest solution; empty when the generator found none
// (or for an unknown band). `model` scores the candidates against the band's target and gives the
// stars.
std::optional<levels::GeneratedLevel> make_daily_puzzle(
    std::uint64_t feed_seed, const Date& date, std::string_view band,
    const puzzle::DifficultyModel& model = puzzle::DifficultyModel{});

}  // namespace obb::feed
