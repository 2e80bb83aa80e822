/*
 * Builds a level file from a generated level: movable pieces come first with their ids and
 * colours, then the barrier cells gathered into connected groups. Barrier pieces get no id or
 * colour.
 */
#include "level_output.h"

#include <algorithm>
#include <set>

#include "palette.h"

namespace obb::levels {
namespace {

// Barrier cells split into edge-connected groups, each group in row-major order.
std::vector<std::vector<Cell>> barrier_groups(std::vector<Cell> cells) {
  // Sorting first puts the groups in order of their first cell: (0,0), (1,0) and (3,0) give one
  // group of two cells, then one of one.
  std::sort(cells.begin(), cells.end());
  std::set<Cell> left(cells.begin(), cells.end());
  std::vector<std::vector<Cell>> groups;
  for (Cell start : cells) {
    if (!left.count(start))
      continue;
    std::vector<Cell> group{start};
    left.erase(start);
    // A flood fill over a vector that grows as it is read; an index stays valid when push_back
    // reallocates, an iterator would not.
    for (std::size_t i = 0; i < group.size(); ++i) {
      for (Cell d : puzzle::MOVE_DIRECTIONS) {
        // erase tests and claims the cell in one step, so a cell joins one group only.
        if (left.erase(group[i] + d) != 0)
          group.push_back(group[i] + d);
      }
    }
    std::sort(group.begin(), group.end());
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

puzzle::LevelFile level_file_for(const GeneratedLevel& level, int colour_rotation) {
  puzzle::LevelFile file;
  file.grid_size = level.board.size;
  // The list is optional and must exist before pieces are appended.
  file.polyominos.emplace();
  // At least half a star: a row of five empty stars above the level label reads as "not rated".
  file.difficulty = std::max(0.5, level.metrics.stars);
  const std::vector<puzzle::Rgb> colours =
      level_colours(static_cast<int>(level.board.pieces.size()), colour_rotation);
  for (std::size_t i = 0; i < level.board.pieces.size(); ++i) {
    const puzzle::Piece& p = level.board.pieces[i];
    puzzle::LevelPiece piece;
    piece.tiles = p.cells;
    piece.piece_type = puzzle::PieceType::movable();
    piece.poly_id = p.id;
    piece.color = colours[i];
    file.polyominos->push_back(std::move(piece));
  }
  for (std::vector<Cell>& group : barrier_groups(level.board.barriers)) {
    puzzle::LevelPiece piece;
    piece.tiles = std::move(group);
    piece.piece_type = puzzle::PieceType::barrier();
    file.polyominos->push_back(std::move(piece));
  }
  return file;
}

}  // namespace obb::levels
