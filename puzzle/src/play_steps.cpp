/*
 * Works on pieces by their index in board.pieces: measures how far one can slide, shifts it, finds
 * two that share an edge and fuses them. These are separate steps for the caller to chain, since
 * shift_piece checks no collisions and merge_pair does not test that the pair touches. A merge
 * renumbers the pieces, so indices and skip lists must be rebuilt after it.
 */
#include "puzzle/play_steps.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "slide_walk.h"

namespace obb::puzzle {

int free_steps(const Board& board, std::size_t self, const std::vector<Cell>& cells, Cell dir) {
  if (!is_direction(dir))
    return 0;
  const Piece* own = self < board.pieces.size() ? &board.pieces[self] : nullptr;
  const int n = board.size;
  const std::vector<char> blocked = detail::blocked_for(board, own);
  const Cell offset = detail::slide_offset(
      cells, dir, n, [&](Cell c) { return blocked[static_cast<std::size_t>(c.y) * n + c.x] == 0; });
  // One component is zero for a unit direction, so the sum counts cells moved: (0, -3) gives 3.
  return std::abs(offset.x) + std::abs(offset.y);
}

void shift_piece(Board& board, std::size_t index, Cell offset) {
  if (index >= board.pieces.size())
    return;
  for (Cell& c : board.pieces[index].cells)
    c = c + offset;
}

bool cells_share_edge(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  return detail::cells_touch(a, b);
}

std::optional<PiecePair> first_touching_pair(const Board& board, const std::vector<bool>& skip) {
  // Indices past the end of skip count as not skipped, so an empty list skips nothing.
  auto skipped = [&](std::size_t i) { return i < skip.size() && skip[i]; };
  for (std::size_t i = 0; i < board.pieces.size(); ++i) {
    if (skipped(i))
      continue;
    for (std::size_t j = i + 1; j < board.pieces.size(); ++j) {
      if (!skipped(j) && cells_share_edge(board.pieces[i].cells, board.pieces[j].cells))
        return PiecePair{i, j};
    }
  }
  return std::nullopt;
}

std::optional<MergedFrom> merge_pair(Board& board, PiecePair pair) {
  const std::size_t count = board.pieces.size();
  if (pair.first == pair.second || pair.first >= count || pair.second >= count)
    return std::nullopt;
  Piece first = std::move(board.pieces[pair.first]);
  Piece second = std::move(board.pieces[pair.second]);
  const MergedFrom from = first.id < second.id ? MergedFrom::FIRST : MergedFrom::SECOND;
  Piece merged{std::min(first.id, second.id), std::move(first.cells)};
  merged.cells.insert(merged.cells.end(), second.cells.begin(), second.cells.end());
  // The higher index goes first, as erasing the lower one would shift it: for {1, 3}, 3 is erased,
  // then 1.
  board.pieces.erase(board.pieces.begin() +
                     static_cast<std::ptrdiff_t>(std::max(pair.first, pair.second)));
  board.pieces.erase(board.pieces.begin() +
                     static_cast<std::ptrdiff_t>(std::min(pair.first, pair.second)));
  board.pieces.push_back(std::move(merged));
  return from;
}

}  // namespace obb::puzzle
