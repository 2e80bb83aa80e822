// The cells of a piece as a sorted set, for neighbour tests that stay fast on large pieces.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "obb/types.h"

namespace obb {

class CellSet {
 public:
  explicit CellSet(std::span<const Cell> cells) : cells_(cells.begin(), cells.end()) {
    std::sort(cells_.begin(), cells_.end());
    cells_.erase(std::unique(cells_.begin(), cells_.end()), cells_.end());
  }

  bool contains(Cell c) const { return std::binary_search(cells_.begin(), cells_.end(), c); }
  // Position of `c` among the distinct cells in row-major order; size() when absent.
  size_t index_of(Cell c) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), c);
    return it != cells_.end() && *it == c ? static_cast<size_t>(it - cells_.begin()) : size();
  }
  size_t size() const { return cells_.size(); }
  Cell operator[](size_t i) const { return cells_[i]; }

 private:
  std::vector<Cell> cells_;
};

}  // namespace obb
