// Random levels that are solvable, start with no movable pieces touching, need at least a given
// number of moves, and come with their shortest solutions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/difficulty.h"
#include "random.h"

namespace obb::levels {

enum class BarrierStyle {
  SCATTERED,  // single cells anywhere
  WALLS,      // short straight walls of two or three cells
  CORNERS,    // cells cut from the border, so the playfield is not square
  HOLES,      // square blocks of two by two cells inside the board
};

// "scattered", "walls", "corners", "holes"; empty for any other name.
std::optional<BarrierStyle> barrier_style_from_name(const std::string& name);

struct GeneratorSpec {
  int size = 6;
  int pieces = 3;
  int barriers = 0;
  int min_moves = 2;
  int max_moves = 99;
  int min_piece_cells = 1;
  int max_piece_cells = 3;
  BarrierStyle style = BarrierStyle::SCATTERED;
  // Boards searched per candidate: a layout not solved within it is passed over, and its metrics
  // cover the boards found within it.
  std::size_t max_states = 200000;
  // Scores and stars the candidates (the built-in model unless a calibration replaces it).
  puzzle::DifficultyModel model;
};

struct GeneratedLevel {
  puzzle::Board board;
  puzzle::DifficultyMetrics metrics;
  std::vector<std::vector<puzzle::Move>> solutions;  // the primary first, then alternates
  std::uint64_t nodes_evaluated = 0;                 // boards the primary's search visited
};

// One random board laid out as `spec` asks (not yet checked for solvability).
puzzle::Board random_layout(const GeneratorSpec& spec, Random& rng);

// Grades a board; empty when it misses the request (unsolvable or not solved within the bound, too
// short or too long).
std::optional<GeneratedLevel> evaluate(const puzzle::Board& board, const GeneratorSpec& spec,
                                       int alternates);

}  // namespace obb::levels
