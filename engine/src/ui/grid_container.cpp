/*
 * Arranges children row by row in a grid whose column widths and row heights come from the largest
 * minimum in each. measure builds these tracks for both the minimum size and the layout, so the
 * two agree. Layout then shares spare room among the tracks holding an expanding child and fits
 * each child into its cell.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <numeric>

namespace obb {

namespace {

double sum_with_gaps(const std::vector<double>& lengths, double gap) {
  const double sum = std::accumulate(lengths.begin(), lengths.end(), 0.0);
  // The empty case must be split off: size() - 1 on an unsigned zero would wrap to a huge count.
  // Three lengths have two gaps.
  return lengths.empty() ? 0.0 : sum + gap * static_cast<double>(lengths.size() - 1);
}

// Adds the spare length in equal parts to the tracks marked in `grows`.
void grow(std::vector<double>& lengths, const std::vector<bool>& grows, double spare) {
  const auto count = std::count(grows.begin(), grows.end(), true);
  // With no spare room the tracks keep their minimum and the grid overflows.
  if (count == 0 || spare <= 0.0)
    return;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (grows[i])
      lengths[i] += spare / static_cast<double>(count);
  }
}

}  // namespace

GridContainer::GridContainer(std::string name) : Container(std::move(name)) {}

void GridContainer::set_columns(int columns) {
  // At least one column, as measure divides by the column count.
  columns = std::max(1, columns);
  if (columns == columns_)
    return;
  columns_ = columns;
  update_minimum_size();
}

void GridContainer::set_h_separation(double pixels) {
  h_separation_ = pixels;
  update_minimum_size();
}

void GridContainer::set_v_separation(double pixels) {
  v_separation_ = pixels;
  update_minimum_size();
}

GridContainer::Tracks GridContainer::measure(const std::vector<Control*>& kids) const {
  Tracks t;
  // Never more columns than children, so unused columns add no gaps.
  const std::size_t cols = std::min<std::size_t>(static_cast<std::size_t>(columns_), kids.size());
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const std::size_t rows = cols == 0 ? 0 : (kids.size() + cols - 1) / cols;
  t.widths.assign(cols, 0.0);
  t.wide.assign(cols, false);
  t.heights.assign(rows, 0.0);
  t.tall.assign(rows, false);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const std::size_t c = i % cols;
    const std::size_t r = i / cols;
    const Vec2 m = kids[i]->combined_minimum_size();
    t.widths[c] = std::max(t.widths[c], m.x);
    t.heights[r] = std::max(t.heights[r], m.y);
    if (kids[i]->h_size_flags() & SIZE_EXPAND)
      t.wide[c] = true;
    if (kids[i]->v_size_flags() & SIZE_EXPAND)
      t.tall[r] = true;
  }
  return t;
}

Vec2 GridContainer::minimum_size() const {
  const Tracks t = measure(laid_out_children());
  return {sum_with_gaps(t.widths, h_separation_), sum_with_gaps(t.heights, v_separation_)};
}

void GridContainer::layout_children() {
  const std::vector<Control*> kids = laid_out_children();
  if (kids.empty())
    return;
  Tracks t = measure(kids);
  // Two columns of 50 with a gap of 10 in a width of 150 leave 40 spare; if both expand, each
  // becomes 70.
  grow(t.widths, t.wide, size().x - sum_with_gaps(t.widths, h_separation_));
  grow(t.heights, t.tall, size().y - sum_with_gaps(t.heights, v_separation_));
  const std::size_t cols = t.widths.size();
  double y = 0.0;
  for (std::size_t r = 0; r < t.heights.size(); ++r) {
    double x = 0.0;
    // The second condition ends a last row that is not full.
    for (std::size_t c = 0; c < cols && r * cols + c < kids.size(); ++c) {
      fit_child_in_rect(*kids[r * cols + c], {{x, y}, {t.widths[c], t.heights[r]}});
      x += t.widths[c] + h_separation_;
    }
    y += t.heights[r] + v_separation_;
  }
}

}  // namespace obb
