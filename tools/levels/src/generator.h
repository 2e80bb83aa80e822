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
  // How a piece is drawn: grown from a random cell one random neighbour at a time, or (by_shape) as
  // a size in min..max_piece_cells and then one of the shapes of that size, turned and mirrored
  // every way, all equally likely (sizes above MAX_SHAPE_CELLS are grown).
  bool by_shape = false;
  // At least one piece has this many cells or more (the first one drawn); 0: no such piece needed.
  int largest_piece_at_least = 0;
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

inline constexpr int MAX_SHAPE_CELLS = 6;

// Every shape of `cells` edge-connected cells (1..MAX_SHAPE_CELLS) in every turn and mirror image,
// each as its sorted cells moved to touch x = 0 and y = 0, in a fixed order; empty for other sizes.
const std::vector<std::vector<Cell>>& fixed_shapes(int cells);

// One random board laid out as `spec` asks (not yet checked for solvability).
puzzle::Board random_layout(const GeneratorSpec& spec, Random& rng);

// Grades a board; empty when it misses the request (unsolvable or not solved within the bound, too
// short or too long).
std::optional<GeneratedLevel> evaluate(const puzzle::Board& board, const GeneratorSpec& spec,
                                       int alternates);

}  // namespace obb::levels
