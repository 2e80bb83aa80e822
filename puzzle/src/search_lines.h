// The blocked cells of one board as a word per row and a word per column (bit x of row y, bit y of
// column x), so that the free run from a cell to the next blocked cell or the edge is one count of
// zero bits, whatever the board's size.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace obb::puzzle {

struct FreeRun {
  int free = 0;         // free cells passed before the stop
  bool at_edge = true;  // the run ends at the board's edge, not at a blocked cell
};

class BlockedLines {
 public:
  // An empty board of side n (1..64).
  explicit BlockedLines(int n = 1)
      : n_(n), rows_(static_cast<std::size_t>(n), 0), cols_(static_cast<std::size_t>(n), 0) {}

  void block(int x, int y) {
    rows_[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
    cols_[static_cast<std::size_t>(x)] |= std::uint64_t{1} << y;
  }
  // Makes these lines a copy of `o` (same side), keeping their storage.
  void copy_from(const BlockedLines& o) {
    std::copy(o.rows_.begin(), o.rows_.end(), rows_.begin());
    std::copy(o.cols_.begin(), o.cols_.end(), cols_.begin());
  }

  // Bit x of row y: the rows carry the runs across, the columns (bit y of column x) those up and
  // down.
  const std::uint64_t* rows() const { return rows_.data(); }
  const std::uint64_t* cols() const { return cols_.data(); }

  // The run from bit p of a line of n cells towards higher bit numbers; a stop bit just past the
  // edge ends the count there.
  static FreeRun ahead(std::uint64_t line, int p, int n) {
    const int room = n - 1 - p;
    const int free = std::countr_zero(((line >> p) >> 1) | (std::uint64_t{1} << room));
    return {free, free == room};
  }
  // The run towards lower bit numbers: the line moves up one bit, and bit 0 stands for the edge.
  static FreeRun behind(std::uint64_t line, int p) {
    const std::uint64_t below = ((line << 1) | 1) & (~std::uint64_t{0} >> (63 - p));
    const int stop = 63 - std::countl_zero(below);  // the stop's cell plus one
    return {p - stop, stop == 0};
  }

 private:
  int n_;
  std::vector<std::uint64_t> rows_;
  std::vector<std::uint64_t> cols_;
};

}  // namespace obb::puzzle
