/*
 * Turns a search graph into difficulty metrics and lets the model finish them. Distances to a
 * solved board come first; one pass over the nodes then gathers dead ends, branching and the
 * distance profile, and a second, nearest boards first, counts shortest solutions. The graph needs
 * recorded edges, with the start board as node 0.
 */
#include "puzzle/difficulty.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "puzzle/solver.h"

namespace obb::puzzle {

double stars_for_score(double score) {
  // Clamped to 0..5, then rounded to half stars: 3.3 doubles to 6.6, rounds to 7 and gives 3.5.
  const double stars = std::round(std::clamp(score, 0.0, 5.0) * 2.0) / 2.0;
  return stars;
}

DifficultyMetrics measure_difficulty(const SearchGraph& graph, const DifficultyModel& model) {
  DifficultyMetrics m;
  m.complete = graph.complete;
  m.pieces = graph.start_pieces;
  const std::size_t n = graph.size();
  m.reachable_boards = n;
  if (n == 0)
    return m;
  const std::vector<std::uint32_t> dist = distances_to_solved(graph);
  std::uint64_t unsolved = 0;
  std::uint64_t unsolved_moves = 0;
  // Boards found but never looked at (past the bound) are neither dead ends nor counted for
  // branching: their moves are unknown.
  const std::uint32_t looked_at = graph.complete ? static_cast<std::uint32_t>(n) : graph.expanded;
  std::uint64_t judged = 0;
  for (std::uint32_t u = 0; u < n; ++u) {
    // A solved board has no moves to generate, so it is judged even when the search never expanded
    // it.
    const bool known = u < looked_at || graph.solved[u];
    judged += known ? 1 : 0;
    if (dist[u] == NO_PATH) {
      if (known)
        ++m.dead_end_boards;
    } else {
      if (m.distance_profile.size() <= dist[u])
        m.distance_profile.resize(dist[u] + 1, 0);
      ++m.distance_profile[dist[u]];
    }
    if (!graph.solved[u] && u < looked_at) {
      ++unsolved;
      unsolved_moves += graph.edge_begin[u + 1] - graph.edge_begin[u];
    }
  }
  m.dead_end_share =
      judged == 0 ? 0.0 : static_cast<double>(m.dead_end_boards) / static_cast<double>(judged);
  m.mean_branching = unsolved == 0 ? 0.0 : static_cast<double>(unsolved_moves) / unsolved;
  m.solvable = dist[0] != NO_PATH;
  if (m.solvable) {
    m.optimal_length = static_cast<int>(dist[0]);
    // Shortest paths counted from the solved boards outward, in order of distance.
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // NO_PATH is the largest value, so boards without a solution sort last and the loop below can
    // stop at the first.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return dist[a] < dist[b]; });
    // Two terms of at most 2^62 add up to at most 2^63, so the sum cannot overflow before it is
    // capped.
    constexpr std::uint64_t CAP = std::uint64_t{1} << 62;
    std::vector<std::uint64_t> count(n, 0);
    for (std::uint32_t u : order) {
      if (dist[u] == NO_PATH)
        break;
      if (dist[u] == 0) {
        count[u] = 1;
        continue;
      }
      std::uint64_t c = 0;
      for (std::uint32_t e = graph.edge_begin[u]; e < graph.edge_begin[u + 1]; ++e) {
        const std::uint32_t v = graph.edge_to[e];
        // NO_PATH + 1 wraps to 0, which never matches here because dist[u] is at least 1.
        if (dist[v] + 1 == dist[u])
          c = std::min(CAP, c + count[v]);
      }
      count[u] = c;
    }
    m.optimal_solutions = count[0];
    const std::uint32_t first = graph.edge_begin[0];
    const std::uint32_t last = graph.edge_begin[1];
    std::uint32_t good = 0;
    for (std::uint32_t e = first; e < last; ++e) {
      if (dist[graph.edge_to[e]] + 1 == dist[0])
        ++good;
    }
    // A solvable start without moves is already solved, hence 1.0.
    m.first_move_share = last > first ? static_cast<double>(good) / (last - first) : 1.0;
  }
  apply_difficulty_model(model, m);
  return m;
}

}  // namespace obb::puzzle
