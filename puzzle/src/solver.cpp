/*
 * Answers questions about a board from its search graph: whether it can be solved and how, how far
 * each board is from a solved one, and which shortest solutions exist. solve runs the search
 * itself, while the other functions take a graph already built. Board 0 is the start, and the
 * edges leaving board u fill the slots from edge_begin[u] up to edge_begin[u + 1].
 */
#include "puzzle/solver.h"

#include <algorithm>

namespace obb::puzzle {

SolveResult solve(const Board& board, std::size_t max_states) {
  SolveResult result;
  SearchGraph graph;
  SearchLimits limits;
  limits.max_states = max_states;
  if (!search(board, limits, graph, &result.error)) {
    result.status = SolveStatus::REFUSED;
    return result;
  }
  result.boards_visited = graph.size();
  result.moves_tried = graph.moves_tried;
  if (graph.first_solved >= 0) {
    result.status = SolveStatus::SOLVED;
    result.moves = graph.path_to(static_cast<std::uint32_t>(graph.first_solved));
  } else {
    // Finding no solved board proves something only when the whole graph was explored; otherwise
    // the answer stays open.
    result.status = graph.complete ? SolveStatus::UNSOLVABLE : SolveStatus::UNKNOWN;
  }
  return result;
}

std::vector<std::uint32_t> distances_to_solved(const SearchGraph& graph) {
  const std::size_t n = graph.size();
  // Reverse adjacency, then a breadth-first walk back from every solved board.
  std::vector<std::uint32_t> in_begin(n + 1, 0);
  // Counting one slot to the right lets the running sum yield start positions: edge_to {1, 2, 1}
  // on three boards counts {0, 0, 2, 1} and sums to {0, 0, 2, 3}, so board 1 owns slots 0 and 1.
  for (std::uint32_t to : graph.edge_to)
    ++in_begin[to + 1];
  for (std::size_t i = 0; i < n; ++i)
    in_begin[i + 1] += in_begin[i];
  std::vector<std::uint32_t> in_from(graph.edge_to.size());
  // The write positions advance in a copy, because the walk below still needs the starts in
  // in_begin.
  std::vector<std::uint32_t> fill(in_begin.begin(), in_begin.end() - 1);
  for (std::uint32_t u = 0; u + 1 < graph.edge_begin.size(); ++u) {
    for (std::uint32_t e = graph.edge_begin[u]; e < graph.edge_begin[u + 1]; ++e) {
      in_from[fill[graph.edge_to[e]]++] = u;
    }
  }
  std::vector<std::uint32_t> dist(n, NO_PATH);
  std::vector<std::uint32_t> queue;
  for (std::uint32_t u = 0; u < n; ++u) {
    if (graph.solved[u]) {
      dist[u] = 0;
      queue.push_back(u);
    }
  }
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const std::uint32_t v = queue[q];
    for (std::uint32_t i = in_begin[v]; i < in_begin[v + 1]; ++i) {
      const std::uint32_t u = in_from[i];
      // The queue runs in order of distance, so the first visit gives the shortest one.
      if (dist[u] == NO_PATH) {
        dist[u] = dist[v] + 1;
        queue.push_back(u);
      }
    }
  }
  return dist;
}

std::vector<std::vector<Move>> optimal_solutions(const SearchGraph& graph, std::size_t limit) {
  std::vector<std::vector<Move>> found;
  if (graph.size() == 0 || limit == 0)
    return found;
  const std::vector<std::uint32_t> dist = distances_to_solved(graph);
  if (dist[0] == NO_PATH)
    return found;
  // Depth-first over moves that bring the board one step closer, in move order.
  std::vector<Move> path;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> stack{{0, graph.edge_begin[0]}};
  while (!stack.empty() && found.size() < limit) {
    auto& [u, e] = stack.back();
    if (dist[u] == 0) {
      found.push_back(path);
      stack.pop_back();
      // The starting board has no move of its own, so the path is already empty when that entry is
      // popped.
      if (!path.empty())
        path.pop_back();
      continue;
    }
    if (e >= graph.edge_begin[u + 1]) {
      stack.pop_back();
      if (!path.empty())
        path.pop_back();
      continue;
    }
    // Advance the stored edge before the push below: push_back may reallocate the stack and leave
    // u and e dangling.
    const std::uint32_t edge = e++;
    const std::uint32_t v = graph.edge_to[edge];
    if (dist[v] + 1 == dist[u]) {
      path.push_back(graph.edge_move[edge]);
      stack.push_back({v, graph.edge_begin[v]});
    }
  }
  return found;
}

}  // namespace obb::puzzle
