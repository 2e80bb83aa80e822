/*
 * Packs pieces into bit strings, checks whether a board can be packed, and hashes and compares
 * sets of strings. The check must pass before packing, which does not test coordinates itself.
 */
#include "hint_masks.h"

#include <set>

namespace obb::puzzle::hint_masks {

int words_for(int n) {
  if (n > MAX_GRID_SIZE)
    return 64;  // too large for the form; fits() refuses such boards
  // One bit per cell, rounded up to the next step: 12 x 12 needs 144 bits and gets 3 words, 17 x
  // 17 needs 289 and gets 8.
  const int bits = n * n;
  if (bits <= 64)
    return 1;
  if (bits <= 128)
    return 2;
  if (bits <= 192)
    return 3;
  if (bits <= 256)
    return 4;
  if (bits <= 512)
    return 8;
  if (bits <= 1024)
    return 16;
  return 64;
}

bool fits(const Board& board) {
  const int n = board.size;
  if (n < MIN_GRID_SIZE || n > MAX_GRID_SIZE)
    return false;
  auto on_board = [n](Cell c) { return c.x >= 0 && c.y >= 0 && c.x < n && c.y < n; };
  std::set<Cell> used;
  for (Cell c : board.barriers) {
    // The insert result is ignored here, so a barrier cell listed twice is no reason to refuse the
    // board, unlike a repeated piece cell.
    if (on_board(c))
      used.insert(c);
  }
  std::set<int> ids;
  for (const Piece& p : board.pieces) {
    if (p.cells.empty() || !ids.insert(p.id).second)
      return false;
    for (Cell c : p.cells) {
      if (!on_board(c) || !used.insert(c).second)
        return false;
    }
  }
  return true;
}

void append_piece(const Piece& piece, int n, std::vector<std::uint64_t>& out) {
  const std::size_t first = out.size();
  out.resize(first + static_cast<std::size_t>(words_for(n)), 0);
  for (Cell c : piece.cells) {
    // For n = 10, cell (3, 7) is bit 73, which is bit 9 of word 1.
    const int bit = c.y * n + c.x;
    out[first + static_cast<std::size_t>(bit >> 6)] |= std::uint64_t{1} << (bit & 63);
  }
}

std::uint64_t board_hash(const std::uint64_t* words, std::size_t pieces, int w) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < pieces; ++i)
    sum += piece_hash(words + i * static_cast<std::size_t>(w), w);
  return sum;
}

bool same_pieces(const std::uint64_t* a, const std::uint64_t* b, std::size_t pieces, int w) {
  const std::size_t step = static_cast<std::size_t>(w);
  // Looking for a's strings in b is enough: the pieces of a fitting board are non-empty and share
  // no cell, so its strings are distinct, and both sides have equally many.
  for (std::size_t i = 0; i < pieces; ++i) {
    const std::uint64_t* x = a + i * step;
    bool found = false;
    for (std::size_t j = 0; j < pieces && !found; ++j) {
      const std::uint64_t* y = b + j * step;
      std::uint64_t diff = 0;
      for (std::size_t k = 0; k < step; ++k)
        diff |= x[k] ^ y[k];
      found = diff == 0;
    }
    if (!found)
      return false;
  }
  return true;
}

}  // namespace obb::puzzle::hint_masks
