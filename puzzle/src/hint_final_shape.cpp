/*
 * Replays a solution to get the cells of the board it ends on, and turns a list of cells into the
 * unit edges of its outline.
 */
#include "puzzle/hint_final_shape.h"

#include <set>

#include "puzzle/rules.h"

namespace obb::puzzle {

std::vector<Cell> final_shape_cells(const Board& initial, const std::vector<Move>& moves) {
  Board board = initial;
  AliasMap aliases;
  for (const Move& move : moves)
    apply_recorded_move(board, move, aliases);
  std::vector<Cell> cells;
  for (const Piece& p : board.pieces)
    cells.insert(cells.end(), p.cells.begin(), p.cells.end());
  return cells;
}

// A side gives an edge only if the neighbour there is absent, so shared sides vanish and holes are
// outlined too: two adjacent cells give 6 edges, not 8. Edges come in cell order, not joined into
// a loop, and a cell listed twice repeats its edges.
std::vector<OutlineEdge> perimeter_edges(const std::vector<Cell>& cells) {
  const std::set<Cell> present(cells.begin(), cells.end());
  auto absent = [&](int x, int y) { return present.count(Cell{x, y}) == 0; };
  std::vector<OutlineEdge> edges;
  for (Cell c : cells) {
    const int x = c.x;
    const int y = c.y;
    if (absent(x, y - 1))
      edges.push_back({{x, y}, {x + 1, y}});
    if (absent(x + 1, y))
      edges.push_back({{x + 1, y}, {x + 1, y + 1}});
    if (absent(x, y + 1))
      edges.push_back({{x + 1, y + 1}, {x, y + 1}});
    if (absent(x - 1, y))
      edges.push_back({{x, y + 1}, {x, y}});
  }
  return edges;
}

}  // namespace obb::puzzle
