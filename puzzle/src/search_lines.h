// The blocked cells of one board as a word per row and a word per column (bit x of row y, bit y of
// column x), so that the next blocked cell along a line is found with one count of zero bits,
// whatever the board's size.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace obb::puzzle {

class BlockedLines {
 public:
  // An empty board of side n (1..64).
  explicit BlockedLines(int n = 1) : n_(n), words_(2 * static_cast<std::size_t>(n), 0) {}

  void block(int x, int y) {
    words_[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
    words_[static_cast<std::size_t>(n_ + x)] |= std::uint64_t{1} << y;
  }
  // Makes these lines a copy of `o` (same side), keeping their storage.
  void copy_from(const BlockedLines& o) { words_ = o.words_; }

  const std::uint64_t* rows() const { return words_.data(); }
  const std::uint64_t* cols() const { return words_.data() + n_; }

  // The first blocked bit of a line of n cells above bit p, or n past the edge.
  static int next_above(std::uint64_t line, int p, int n) {
    return p + 1 + std::countr_zero(((line >> p) >> 1) | (std::uint64_t{1} << (n - 1 - p)));
  }
  // The first blocked bit below bit p, or -1 past the edge: the line moves up one bit so that bit
  // 0 can stand for the edge.
  static int next_below(std::uint64_t line, int p) {
    const std::uint64_t below = ((line << 1) | 1) & (~std::uint64_t{0} >> (63 - p));
    return 62 - std::countl_zero(below);
  }

 private:
  int n_;
  std::vector<std::uint64_t> words_;  // the rows, then the columns
};

}  // namespace obb::puzzle
