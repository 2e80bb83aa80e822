// The board the rules work on: movable pieces in a fixed order, the barrier cells and the board
// size.
#pragma once

#include <array>
#include <vector>

#include "obb/types.h"

namespace obb::puzzle {

// Board sizes the game accepts.
inline constexpr int MIN_GRID_SIZE = 1;
inline constexpr int MAX_GRID_SIZE = 64;
inline constexpr int DEFAULT_GRID_SIZE = 8;

// Board directions, y growing downward.
inline constexpr Cell RIGHT{1, 0};
inline constexpr Cell LEFT{-1, 0};
inline constexpr Cell DOWN{0, 1};
inline constexpr Cell UP{0, -1};
// The order in which moves are generated for each piece.
inline constexpr std::array<Cell, 4> MOVE_DIRECTIONS{RIGHT, LEFT, DOWN, UP};

struct Piece {
  int id = -1;
  std::vector<Cell> cells;
  bool operator==(const Piece&) const = default;
};

struct Board {
  int size = DEFAULT_GRID_SIZE;
  std::vector<Piece> pieces;  // movable pieces, in board order; ids are unique
  std::vector<Cell> barriers;
  bool operator==(const Board&) const = default;

  // The piece with this id, or nullptr.
  const Piece* find(int id) const;
  Piece* find(int id);
  bool is_solved() const { return pieces.size() == 1; }
};

// A move names a piece by id and a board direction.
struct Move {
  int id = -1;
  Cell dir;
  bool operator==(const Move&) const = default;
};

bool is_direction(Cell dir);

}  // namespace obb::puzzle
