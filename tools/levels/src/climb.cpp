#include "climb.h"

#include <algorithm>
#include <set>

#include "puzzle/difficulty.h"
#include "puzzle/search.h"
#include "puzzle/solver.h"

namespace obb::levels {

using puzzle::Board;
using puzzle::Piece;

namespace {

using Cells = std::vector<Cell>;

bool contains(const Cells& cells, Cell c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

bool connected(const Cells& cells) {
  if (cells.empty())
    return false;
  Cells reached{cells.front()};
  for (std::size_t i = 0; i < reached.size(); ++i) {
    for (Cell d : puzzle::MOVE_DIRECTIONS) {
      const Cell c = reached[i] + d;
      if (contains(cells, c) && !contains(reached, c))
        reached.push_back(c);
    }
  }
  return reached.size() == cells.size();
}

std::size_t pick(Random& rng, std::size_t count) {
  return static_cast<std::size_t>(rng.range(0, static_cast<int>(count) - 1));
}

Cell random_direction(Random& rng) {
  return puzzle::MOVE_DIRECTIONS[pick(rng, 4)];
}

void translate(Cells& cells, Cell by) {
  for (Cell& c : cells)
    c = c + by;
}

// One cell added beside the piece, one taken away, or one moved from one place to another.
void reshape(Cells& cells, const GeneratorSpec& spec, Random& rng) {
  const int size = static_cast<int>(cells.size());
  const bool can_grow = size < spec.max_piece_cells;
  const bool can_shrink = size > spec.min_piece_cells;
  int op = rng.range(0, 2);  // 0 grow, 1 shrink, 2 move a cell
  if (op == 0 && !can_grow)
    op = 2;
  if (op == 1 && !can_shrink)
    op = 2;
  if (op != 0 && size > 1)
    cells.erase(cells.begin() + static_cast<long>(pick(rng, cells.size())));
  if (op != 1 && !cells.empty())
    cells.push_back(cells[pick(rng, cells.size())] + random_direction(rng));
}

// The edge-connected group of barrier cells that holds `start`.
Cells barrier_group(const Cells& barriers, Cell start) {
  Cells group{start};
  for (std::size_t i = 0; i < group.size(); ++i) {
    for (Cell d : puzzle::MOVE_DIRECTIONS) {
      const Cell c = group[i] + d;
      if (contains(barriers, c) && !contains(group, c))
        group.push_back(c);
    }
  }
  return group;
}

void change_barriers(Board& board, const GeneratorSpec& spec, int slack, Random& rng) {
  Cells& barriers = board.barriers;
  const int count = static_cast<int>(barriers.size());
  const int n = board.size;
  int op =
      rng.range(0, 4);  // 0 step a cell, 1 step a group, 2 move a cell anywhere, 3 add, 4 remove
  if (op == 3 && count >= spec.barriers + slack)
    op = 0;
  if (op == 4 && count <= std::max(0, spec.barriers - slack))
    op = 0;
  if (barriers.empty())
    op = 3;
  switch (op) {
    case 0: {
      Cell& c = barriers[pick(rng, barriers.size())];
      c = c + random_direction(rng);
    } break;
    case 1: {
      const Cell d = random_direction(rng);
      const Cells group = barrier_group(barriers, barriers[pick(rng, barriers.size())]);
      for (Cell& c : barriers) {
        if (contains(group, c))
          c = c + d;
      }
      break;
    }
    case 2:
      barriers[pick(rng, barriers.size())] = {rng.range(0, n - 1), rng.range(0, n - 1)};
      break;
    case 3:
      // Scattered barriers come anywhere; the other styles grow their walls and blocks.
      if (spec.style == BarrierStyle::SCATTERED || barriers.empty()) {
        barriers.push_back({rng.range(0, n - 1), rng.range(0, n - 1)});
      } else {
        barriers.push_back(barriers[pick(rng, barriers.size())] + random_direction(rng));
      }
      break;
    default:
      barriers.erase(barriers.begin() + static_cast<long>(pick(rng, barriers.size())));
      break;
  }
}

// A copy of the layout with one small change; it may not fit the request (layout_fits tells).
Board mutate(const Board& board, const GeneratorSpec& spec, int slack, Random& rng) {
  Board m = board;
  std::vector<Piece>& pieces = m.pieces;
  const bool barriers_change = spec.barriers > 0;
  int kind = rng.range(0, 99);
  if (kind >= 70 && !barriers_change)
    kind = rng.range(0, 69);
  Piece& p = pieces[pick(rng, pieces.size())];
  if (kind < 35) {
    translate(p.cells, random_direction(rng));
  } else if (kind < 50) {
    reshape(p.cells, spec, rng);
  } else if (kind < 60) {
    translate(p.cells, Cell{rng.range(0, m.size - 1), rng.range(0, m.size - 1)} - p.cells.front());
  } else if (kind < 70) {
    // Two pieces trade places, each landing where the other's first cell was.
    Piece& q = pieces[pick(rng, pieces.size())];
    const Cell at_p = p.cells.front();
    const Cell at_q = q.cells.front();
    translate(p.cells, at_q - at_p);
    translate(q.cells, at_p - at_q);
  } else {
    change_barriers(m, spec, slack, rng);
  }
  for (Piece& piece : pieces)
    std::sort(piece.cells.begin(), piece.cells.end());
  std::sort(m.barriers.begin(), m.barriers.end());
  return m;
}

constexpr std::uint64_t UNCOUNTED = ~std::uint64_t{0};

bool better(const ClimbGrade& a, const ClimbGrade& b) {
  if (a.length != b.length)
    return a.length > b.length;
  return a.optimal_ways <= b.optimal_ways;
}

}  // namespace

bool layout_fits(const Board& board, const GeneratorSpec& spec, int barrier_slack) {
  if (board.size != spec.size || static_cast<int>(board.pieces.size()) != spec.pieces)
    return false;
  const int barriers = static_cast<int>(board.barriers.size());
  const int fewest = spec.barriers > 0 ? std::max(0, spec.barriers - barrier_slack) : 0;
  const int most = spec.barriers > 0 ? spec.barriers + barrier_slack : 0;
  if (barriers < fewest || barriers > most)
    return false;
  const std::set<Cell> unique(board.barriers.begin(), board.barriers.end());
  if (unique.size() != board.barriers.size())
    return false;
  for (Cell c : board.barriers) {
    if (c.x < 0 || c.y < 0 || c.x >= board.size || c.y >= board.size)
      return false;
  }
  int largest = 0;
  for (const Piece& p : board.pieces) {
    const int cells = static_cast<int>(p.cells.size());
    if (cells < spec.min_piece_cells || cells > spec.max_piece_cells || !connected(p.cells))
      return false;
    if (std::set<Cell>(p.cells.begin(), p.cells.end()).size() != p.cells.size())
      return false;
    largest = std::max(largest, cells);
  }
  return largest >= spec.largest_piece_at_least && puzzle::search_refusal(board).empty();
}

std::optional<ClimbGrade> grade_layout(const Board& board, const GeneratorSpec& spec, int at_least,
                                       bool count_ways) {
  const puzzle::SolveResult quick = puzzle::solve(board, spec.max_states);
  const int length = static_cast<int>(quick.moves.size());
  if (quick.status != puzzle::SolveStatus::SOLVED || length < std::max(2, at_least) ||
      length > spec.max_moves) {
    return std::nullopt;
  }
  ClimbGrade grade;
  grade.length = length;
  grade.boards_visited = quick.boards_visited;
  if (!count_ways)
    return grade;
  // Every board up to the solution's depth, for the number of ways through. A level whose last
  // depth does not fit in the bound is passed over: its ways could not be counted.
  puzzle::SearchLimits limits;
  limits.max_states = spec.max_states;
  limits.stop_at_solution = false;
  limits.stop_after_solution_depth = true;
  limits.record_edges = true;
  puzzle::SearchGraph graph;
  puzzle::search(board, limits, graph);
  const bool depth_done =
      graph.complete || (graph.expanded < graph.size() &&
                         graph.depth[graph.expanded] >= static_cast<std::uint32_t>(length));
  if (!depth_done)
    return std::nullopt;
  grade.optimal_ways = puzzle::measure_difficulty(graph).optimal_solutions;
  return grade;
}

Board climb(const Board& start, const GeneratorSpec& spec, const ClimbSettings& settings,
            Random& rng, ClimbGrade& grade) {
  Board current = start;
  // The ways of the current layout, or the most there can be when they could not be counted.
  auto count_ways = [&] {
    const std::optional<ClimbGrade> counted = grade_layout(current, spec, 0, true);
    grade.optimal_ways = counted ? counted->optimal_ways : UNCOUNTED;
  };
  bool long_enough = false;
  int steps = settings.steps;
  for (int step = 0; step < steps; ++step) {
    if (!long_enough && settings.target_moves > 0 && grade.length >= settings.target_moves) {
      long_enough = true;
      count_ways();
      steps = std::min(steps, step + settings.polish_steps);
    }
    if (long_enough && grade.optimal_ways <= 1)
      break;
    const Board candidate = mutate(current, spec, settings.barrier_slack, rng);
    if (candidate == current || !layout_fits(candidate, spec, settings.barrier_slack))
      continue;
    // Up to the target only the length counts, one plain solve a change; from there on the
    // length holds and the ways count too.
    const std::optional<ClimbGrade> g = grade_layout(candidate, spec, grade.length, long_enough);
    if (!g || (long_enough && !better(*g, grade)))
      continue;
    current = candidate;
    grade = *g;
  }
  if (!long_enough)
    count_ways();
  return current;
}

}  // namespace obb::levels
