// The cells of a piece as a set, for neighbour tests that stay fast on large pieces: a table over
// the cells' bounding box, or a sorted list where the box would be mostly empty.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "obb/types.h"

namespace obb {

class CellSet {
 public:
  explicit CellSet(std::span<const Cell> cells);

  bool contains(Cell c) const { return index_of(c) != size(); }
  // Position of `c` among the distinct cells; size() when absent.
  size_t index_of(Cell c) const;
  size_t size() const { return cells_.size(); }
  Cell operator[](size_t i) const { return cells_[i]; }

 private:
  std::vector<Cell> cells_;  // distinct; sorted when there is no table
  Cell min_;
  int64_t width_ = 0;
  int64_t height_ = 0;
  std::vector<int32_t> table_;  // index + 1 of the cell at each place of the box, 0 for none
};

}  // namespace obb
