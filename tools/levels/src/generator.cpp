/*
 * Draws random boards and grades them. random_layout sets barriers first and then pieces, using a
 * Layout to keep movable pieces from touching; evaluate solves a board, drops it when its length
 * misses the request, and searches it again for metrics and solutions. The randomness comes from
 * the caller's Random, so the number and order of draws are part of the result: one draw more or
 * less changes what follows for the same seed.
 */
#include "generator.h"

#include <algorithm>
#include <set>

#include "puzzle/search.h"
#include "puzzle/solver.h"

namespace obb::levels {

using puzzle::Board;
using puzzle::Move;
using puzzle::SearchGraph;

namespace {

// The cells taken so far while a board is built. Touching a barrier is allowed; placeable refuses
// only cells beside another movable piece.
struct Layout {
  int n;
  std::set<Cell> barriers;
  std::set<Cell> movable;

  bool on_board(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < n && c.y < n; }
  bool free(Cell c) const { return on_board(c) && !barriers.count(c) && !movable.count(c); }
  // Free and not beside any cell of another movable piece.
  bool placeable(Cell c, const std::vector<Cell>& own) const {
    if (!free(c))
      return false;
    for (Cell d : puzzle::MOVE_DIRECTIONS) {
      const Cell m = c + d;
      if (movable.count(m) && std::find(own.begin(), own.end(), m) == own.end())
        return false;
    }
    return true;
  }
};

// Needs a count of at least 1, since an empty range would make Random::range divide by zero.
std::size_t pick_index(Random& rng, std::size_t count) {
  return static_cast<std::size_t>(rng.range(0, static_cast<int>(count) - 1));
}

// The shapes one cell larger than `smaller`: each with one neighbour cell added, moved to the
// corner, without repeats.
std::vector<std::vector<Cell>> grown_shapes(const std::vector<std::vector<Cell>>& smaller) {
  // The set drops repeats and also gives the shapes an order that does not depend on how they were
  // found.
  std::set<std::vector<Cell>> found;
  for (const std::vector<Cell>& shape : smaller) {
    for (Cell c : shape) {
      for (Cell d : puzzle::MOVE_DIRECTIONS) {
        const Cell added = c + d;
        if (std::find(shape.begin(), shape.end(), added) != shape.end())
          continue;
        std::vector<Cell> grown = shape;
        grown.push_back(added);
        // The lower corner of the bounding box, which need not be a cell of the shape. Adding
        // (-1,0) to {(0,0),(1,0)} gives low = (-1,0), and the shift yields {(0,0),(1,0),(2,0)},
        // the same shape as adding (2,0).
        Cell low = grown.front();
        for (Cell g : grown)
          low = {std::min(low.x, g.x), std::min(low.y, g.y)};
        for (Cell& g : grown)
          g = g - low;
        // Vectors compare cell by cell, so equal shapes match in the set only when their cells are
        // in the same order.
        std::sort(grown.begin(), grown.end());
        found.insert(grown);
      }
    }
  }
  return {found.begin(), found.end()};
}

Cell random_cell(Random& rng, int n) {
  return {rng.range(0, n - 1), rng.range(0, n - 1)};
}

// spec.barriers is an upper limit: after 20 tries per requested barrier the board keeps what has
// been placed, which may be fewer.
void place_barriers(Layout& layout, const GeneratorSpec& spec, Random& rng) {
  const int n = layout.n;
  BarrierStyle style = spec.style;
  // The fallback also keeps the random ranges below from being empty: HOLES draws from 1..n-3 and
  // CORNERS from 0..n/2-1.
  if ((style == BarrierStyle::HOLES && n < 4) || (style == BarrierStyle::CORNERS && n < 2))
    style = BarrierStyle::SCATTERED;  // the shape does not fit such a small board
  int placed = 0;
  for (int tries = 0; placed < spec.barriers && tries < spec.barriers * 20; ++tries) {
    switch (style) {
      case BarrierStyle::SCATTERED: {
        const Cell c = random_cell(rng, n);
        if (layout.free(c)) {
          layout.barriers.insert(c);
          ++placed;
        }
        break;
      }
      case BarrierStyle::WALLS: {
        const Cell start = random_cell(rng, n);
        const Cell dir = rng.chance(50) ? puzzle::RIGHT : puzzle::DOWN;
        // The last wall is cut to what remains, so with 7 barriers and 6 placed it is a single
        // cell.
        const int length = std::min(rng.range(2, 3), spec.barriers - placed);
        std::vector<Cell> wall;
        for (int i = 0; i < length; ++i)
          wall.push_back(start + dir * i);
        // A wall goes in whole or not at all; one cell off the board or taken rejects it and uses
        // up the try.
        if (std::all_of(wall.begin(), wall.end(), [&](Cell c) { return layout.free(c); })) {
          layout.barriers.insert(wall.begin(), wall.end());
          placed += length;
        }
        break;
      }
      case BarrierStyle::CORNERS: {
        // Grow from a corner along the border, mirrored to keep the playfield balanced.
        const int along = rng.range(0, n / 2 - 1);
        const int depth = rng.range(0, 1);
        const Cell c = rng.chance(50) ? Cell{along, depth} : Cell{depth, along};
        // The partner is the cell turned half way round the centre: on a board of 6, (2,0) pairs
        // with (3,5). The count is tested for both, so an odd number of barriers leaves the last
        // one unpaired.
        for (Cell m : {c, Cell{n - 1 - c.x, n - 1 - c.y}}) {
          if (placed < spec.barriers && layout.free(m)) {
            layout.barriers.insert(m);
            ++placed;
          }
        }
        break;
      }
      case BarrierStyle::HOLES: {
        // Keeps the block off the border: on a board of 6 the corner lies in 1..3 and the block
        // reaches 4 at most.
        const Cell corner{rng.range(1, n - 3), rng.range(1, n - 3)};
        const std::vector<Cell> block{corner, corner + Cell{1, 0}, corner + Cell{0, 1},
                                      corner + Cell{1, 1}};
        // A request for 6 barriers becomes one block and two single cells. While four still fit, a
        // blocked position places nothing.
        if (placed + 4 <= spec.barriers &&
            std::all_of(block.begin(), block.end(), [&](Cell c) { return layout.free(c); })) {
          layout.barriers.insert(block.begin(), block.end());
          placed += 4;
        } else if (placed + 4 > spec.barriers && layout.free(corner)) {
          layout.barriers.insert(corner);  // the remainder as single cells
          ++placed;
        }
        break;
      }
    }
  }
}

// Returns sorted cells, or an empty vector when 40 starts fail. Each start gets 30 growth steps,
// and a step onto a taken or unplaceable cell is spent without effect. The layout is left
// unchanged; random_layout records the piece.
std::vector<Cell> grow_piece(Layout& layout, int cells, Random& rng) {
  for (int tries = 0; tries < 40; ++tries) {
    const Cell start = random_cell(rng, layout.n);
    if (!layout.placeable(start, {}))
      continue;
    std::vector<Cell> piece{start};
    for (int grow = 0; static_cast<int>(piece.size()) < cells && grow < 30; ++grow) {
      const Cell from =
          piece[static_cast<std::size_t>(rng.range(0, static_cast<int>(piece.size()) - 1))];
      const Cell c = from + puzzle::MOVE_DIRECTIONS[static_cast<std::size_t>(rng.range(0, 3))];
      if (std::find(piece.begin(), piece.end(), c) == piece.end() && layout.placeable(c, piece)) {
        piece.push_back(c);
      }
    }
    if (static_cast<int>(piece.size()) == cells) {
      std::sort(piece.begin(), piece.end());
      return piece;
    }
  }
  return {};
}

std::vector<Cell> place_shape(Layout& layout, const std::vector<Cell>& shape, Random& rng) {
  int width = 0;
  int height = 0;
  for (Cell c : shape) {
    width = std::max(width, c.x + 1);
    height = std::max(height, c.y + 1);
  }
  // A shape larger than the board has no valid offset, and the ranges below would be empty.
  if (width > layout.n || height > layout.n)
    return {};
  for (int tries = 0; tries < 40; ++tries) {
    const Cell at{rng.range(0, layout.n - width), rng.range(0, layout.n - height)};
    std::vector<Cell> piece;
    for (Cell c : shape)
      piece.push_back(at + c);
    if (std::all_of(piece.begin(), piece.end(), [&](Cell c) { return layout.placeable(c, {}); }))
      return piece;
  }
  return {};
}

std::vector<Cell> draw_piece(Layout& layout, const GeneratorSpec& spec, bool first, Random& rng) {
  // The first piece gets the higher minimum, capped at the maximum so the range stays valid: with
  // a minimum of 2, largest_piece_at_least 5 and a maximum of 4, it has exactly 4 cells.
  const int fewest =
      first ? std::max(spec.min_piece_cells, spec.largest_piece_at_least) : spec.min_piece_cells;
  const int cells = rng.range(std::min(fewest, spec.max_piece_cells), spec.max_piece_cells);
  if (spec.by_shape && cells <= MAX_SHAPE_CELLS) {
    const std::vector<std::vector<Cell>>& shapes = fixed_shapes(cells);
    return place_shape(layout, shapes[pick_index(rng, shapes.size())], rng);
  }
  return grow_piece(layout, cells, rng);
}

// The search nodes a solution passes through, following the recorded edges from the start.
std::vector<std::uint32_t> nodes_along(const SearchGraph& graph, const std::vector<Move>& moves) {
  // Node 0 is the start board. The edges of node u occupy edge_begin[u] up to, but not including,
  // edge_begin[u + 1]; the result has one node more than there are moves.
  std::vector<std::uint32_t> nodes{0};
  std::uint32_t u = 0;
  for (const Move& m : moves) {
    for (std::uint32_t e = graph.edge_begin[u]; e < graph.edge_begin[u + 1]; ++e) {
      if (graph.edge_move[e] == m) {
        u = graph.edge_to[e];
        break;
      }
    }
    nodes.push_back(u);
  }
  return nodes;
}

// The primary, then the alternates that each add the most boards not yet on any chosen route.
std::vector<std::vector<Move>> pick_solutions(const SearchGraph& graph, int alternates) {
  std::vector<std::vector<Move>> candidates =
      puzzle::optimal_solutions(graph, alternates == 0 ? 1 : 200);
  std::vector<std::vector<Move>> chosen;
  if (candidates.empty())
    return chosen;
  std::set<std::uint32_t> covered;
  // Erasing shifts the later candidates down, so an index found before a take must not be reused
  // after it.
  auto take = [&](std::size_t i) {
    for (std::uint32_t u : nodes_along(graph, candidates[i]))
      covered.insert(u);
    chosen.push_back(candidates[i]);
    candidates.erase(candidates.begin() + static_cast<long>(i));
  };
  take(0);
  // chosen already holds the primary, hence <=: two alternates allow three solutions.
  while (static_cast<int>(chosen.size()) <= alternates && !candidates.empty()) {
    std::size_t best = 0;
    std::size_t best_gain = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      std::size_t gain = 0;
      for (std::uint32_t u : nodes_along(graph, candidates[i]))
        gain += covered.count(u) == 0;
      // A strict comparison keeps the earliest candidate on a tie.
      if (gain > best_gain) {
        best_gain = gain;
        best = i;
      }
    }
    // The remaining routes pass only through covered boards, so fewer alternates than requested
    // may be returned.
    if (best_gain == 0)
      break;
    take(best);
  }
  return chosen;
}

}  // namespace

std::optional<BarrierStyle> barrier_style_from_name(const std::string& name) {
  if (name == "scattered")
    return BarrierStyle::SCATTERED;
  if (name == "walls")
    return BarrierStyle::WALLS;
  if (name == "corners")
    return BarrierStyle::CORNERS;
  if (name == "holes")
    return BarrierStyle::HOLES;
  return std::nullopt;
}

const std::vector<std::vector<Cell>>& fixed_shapes(int cells) {
  // Built once on the first call, each size from the one before. Entry 0 is an empty placeholder
  // so that the index equals the cell count, and the returned references stay valid between calls.
  static const std::vector<std::vector<std::vector<Cell>>> tables = [] {
    std::vector<std::vector<std::vector<Cell>>> t{{}, {{Cell{0, 0}}}};
    for (int k = 2; k <= MAX_SHAPE_CELLS; ++k)
      t.push_back(grown_shapes(t.back()));
    return t;
  }();
  static const std::vector<std::vector<Cell>> none;
  return cells >= 1 && cells <= MAX_SHAPE_CELLS ? tables[static_cast<std::size_t>(cells)] : none;
}

Board random_layout(const GeneratorSpec& spec, Random& rng) {
  Layout layout{spec.size, {}, {}};
  place_barriers(layout, spec, rng);
  Board board;
  board.size = spec.size;
  board.barriers.assign(layout.barriers.begin(), layout.barriers.end());
  for (int i = 0; i < spec.pieces; ++i) {
    // The larger minimum applies while no piece has been placed, so if the first draw fails the
    // next one inherits it.
    const std::vector<Cell> cells =
        spec.by_shape || spec.largest_piece_at_least > 0
            ? draw_piece(layout, spec, board.pieces.empty(), rng)
            : grow_piece(layout, rng.range(spec.min_piece_cells, spec.max_piece_cells), rng);
    if (cells.empty())
      continue;
    // Later pieces keep their distance because these cells are now in movable.
    layout.movable.insert(cells.begin(), cells.end());
    // Ids follow the pieces placed, not the draws: if the second of three draws fails, the ids are
    // 1 and 2.
    board.pieces.push_back({static_cast<int>(board.pieces.size()) + 1, cells});
  }
  return board;
}

std::optional<GeneratedLevel> evaluate(const Board& board, const GeneratorSpec& spec,
                                       int alternates) {
  if (board.pieces.size() < 2)
    return std::nullopt;
  // A plain solve first: most layouts are too short, and that is known after a few boards.
  const puzzle::SolveResult quick = puzzle::solve(board, spec.max_states);
  const int length = static_cast<int>(quick.moves.size());
  // One-move levels are refused even when min_moves is below 2.
  if (quick.status != puzzle::SolveStatus::SOLVED || length < std::max(2, spec.min_moves) ||
      length > spec.max_moves) {
    return std::nullopt;
  }
  // Then every board within the bound, for the metrics and the alternates.
  puzzle::SearchLimits limits;
  limits.max_states = spec.max_states;
  limits.stop_at_solution = false;
  // pick_solutions follows the recorded edges to find the boards on each route.
  limits.record_edges = true;
  SearchGraph graph;
  puzzle::search(board, limits, graph);
  GeneratedLevel level;
  level.metrics = puzzle::measure_difficulty(graph, spec.model);
  level.board = board;
  level.solutions = pick_solutions(graph, alternates);
  // The figure a plain solve reports: boards in breadth-first order up to the first solved one.
  level.nodes_evaluated = quick.boards_visited;
  return level;
}

}  // namespace obb::levels
