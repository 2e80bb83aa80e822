// The hint system's compact board form: each piece as a row-major bit string of W words (cell
// (x, y) is bit y * n + x). A board is known by the set of its pieces' strings, which ignores ids
// and order as the canonical key does; its hash is the sum of the pieces' hashes, so that a move
// updates it by the pieces it changes.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle::hint_masks {

// Words per piece string for a board of n x n cells, in the steps the searches are built for.
int words_for(int n);

// True when the board fits the form: a size of 1..64, pieces with cells and distinct ids, every
// piece cell on the board, and no cell held twice (by two pieces, or a piece and a barrier).
// Barrier cells off the board block nothing and are allowed.
bool fits(const Board& board);

// Appends the piece's string (words_for(board.size) words). The board must fit.
void append_piece(const Piece& piece, int n, std::vector<std::uint64_t>& out);

inline std::uint64_t piece_hash(const std::uint64_t* words, int w) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (int i = 0; i < w; ++i) {
    h = (h ^ words[i]) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

// The sum of the piece hashes of `pieces` strings laid one after another.
std::uint64_t board_hash(const std::uint64_t* words, std::size_t pieces, int w);

// True when two boards of `pieces` strings each hold the same strings, in whatever order.
bool same_pieces(const std::uint64_t* a, const std::uint64_t* b, std::size_t pieces, int w);

}  // namespace obb::puzzle::hint_masks
