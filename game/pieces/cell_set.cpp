/*
 * Builds a set of distinct cells and finds the index of a cell in it. The constructor picks one of
 * two storages by the shape of the input, and index_of follows that choice by testing whether the
 * table is empty.
 */
#include "pieces/cell_set.h"

#include <algorithm>

namespace obb {

CellSet::CellSet(std::span<const Cell> cells) {
  if (cells.empty())
    return;
  Cell lo = cells.front();
  Cell hi = lo;
  for (Cell c : cells) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // Widened before subtracting, so coordinates far apart do not overflow an int.
  const int64_t w = int64_t{hi.x} - lo.x + 1;
  const int64_t h = int64_t{hi.y} - lo.y + 1;
  // Ten cells allow 4136 places: a 60 by 60 box gets a table, a 100 by 100 box the sorted list.
  if (w * h <= 4 * static_cast<int64_t>(cells.size()) + 4096) {
    min_ = lo;
    width_ = w;
    height_ = h;
    table_.assign(static_cast<size_t>(w * h), 0);
    for (Cell c : cells) {
      // Zero means not seen yet, so a duplicate keeps its first index and the cells stay in order
      // of first appearance.
      int32_t& slot = table_[static_cast<size_t>((int64_t{c.y} - lo.y) * w + (c.x - lo.x))];
      if (slot == 0) {
        cells_.push_back(c);
        slot = static_cast<int32_t>(cells_.size());
      }
    }
    return;
  }
  cells_.assign(cells.begin(), cells.end());
  std::sort(cells_.begin(), cells_.end());
  cells_.erase(std::unique(cells_.begin(), cells_.end()), cells_.end());
}

size_t CellSet::index_of(Cell c) const {
  if (!table_.empty()) {
    const int64_t x = int64_t{c.x} - min_.x;
    const int64_t y = int64_t{c.y} - min_.y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
      return size();
    const int32_t slot = table_[static_cast<size_t>(y * width_ + x)];
    return slot == 0 ? size() : static_cast<size_t>(slot - 1);
  }
  // An empty set also ends here and returns size(), which is 0.
  const auto it = std::lower_bound(cells_.begin(), cells_.end(), c);
  return it != cells_.end() && *it == c ? static_cast<size_t>(it - cells_.begin()) : size();
}

}  // namespace obb
