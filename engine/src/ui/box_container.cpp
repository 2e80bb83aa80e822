/*
 * Places children one after another along a main axis, vertical or horizontal, with a gap between
 * them. Minimum sizes add up along that axis, and the largest one counts across it. During layout,
 * spare length goes to the expanding children by stretch ratio; if none takes it, the alignment
 * decides where the row starts.
 */
#include "engine/ui/box_container.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace obb {

namespace {

double along(Vec2 v, bool vertical) {
  return vertical ? v.y : v.x;
}
double across(Vec2 v, bool vertical) {
  return vertical ? v.x : v.y;
}

}  // namespace

BoxContainer::BoxContainer(std::string name, bool vertical)
    : Container(std::move(name)), vertical_(vertical) {}

void BoxContainer::set_separation(double pixels) {
  if (pixels == separation_)
    return;
  separation_ = pixels;
  update_minimum_size();
}

void BoxContainer::set_alignment(BoxAlignment alignment) {
  if (alignment == alignment_)
    return;
  alignment_ = alignment;
  // Alignment moves children but has no part in the minimum size, so a new layout is enough.
  queue_layout();
}

// Children of 30x10 and 50x20 in a horizontal box with separation 4 need 84x20.
Vec2 BoxContainer::minimum_size() const {
  const std::vector<Control*> kids = laid_out_children();
  double length = 0.0;
  double breadth = 0.0;
  for (const Control* c : kids) {
    const Vec2 m = c->combined_minimum_size();
    length += along(m, vertical_);
    breadth = std::max(breadth, across(m, vertical_));
  }
  if (!kids.empty())
    length += separation_ * static_cast<double>(kids.size() - 1);
  return vertical_ ? Vec2{breadth, length} : Vec2{length, breadth};
}

void BoxContainer::layout_children() {
  const std::vector<Control*> kids = laid_out_children();
  if (kids.empty())
    return;
  const double total = along(size(), vertical_);
  const double breadth = across(size(), vertical_);
  const int main_flag = SIZE_EXPAND;

  // Every child starts at its minimum length, which stands if there is no spare length to share.
  std::vector<double> lengths;
  std::vector<bool> expanding;
  double used = separation_ * static_cast<double>(kids.size() - 1);
  double ratio_sum = 0.0;
  for (const Control* c : kids) {
    lengths.push_back(along(c->combined_minimum_size(), vertical_));
    used += lengths.back();
    const int flags = vertical_ ? c->v_size_flags() : c->h_size_flags();
    expanding.push_back((flags & main_flag) != 0);
    if (expanding.back())
      ratio_sum += c->stretch_ratio();
  }

  // Share the spare length among the expanding children by ratio. A child whose share would be
  // below its minimum keeps the minimum and drops out; the others share again.
  double spare = total - used;
  double start = 0.0;
  if (ratio_sum > 0.0 && spare > 0.0) {
    std::vector<bool> fixed(kids.size(), false);
    bool again = true;
    // Each repeat fixes one more child, so this ends. With length 100, no gap, equal ratios and
    // minimums 70 and 10, the first share of 50 is too small for 70; the second round has 30 left
    // for the other child.
    while (again) {
      again = false;
      // Counted afresh each round, as a child fixed in the last one now takes its minimum out of
      // the pool.
      double free_length = total - separation_ * static_cast<double>(kids.size() - 1);
      double ratios = 0.0;
      for (std::size_t i = 0; i < kids.size(); ++i) {
        if (expanding[i] && !fixed[i]) {
          ratios += kids[i]->stretch_ratio();
        } else {
          free_length -= along(kids[i]->combined_minimum_size(), vertical_);
        }
      }
      for (std::size_t i = 0; i < kids.size() && ratios > 0.0; ++i) {
        if (!expanding[i] || fixed[i])
          continue;
        const double share = free_length * kids[i]->stretch_ratio() / ratios;
        const double min = along(kids[i]->combined_minimum_size(), vertical_);
        if (share < min) {
          fixed[i] = true;
          lengths[i] = min;
          again = true;
          break;
        }
        lengths[i] = share;
      }
    }
  } else if (spare > 0.0) {
    if (alignment_ == BoxAlignment::Center) {
      // Rounded down so that centring an odd spare length still starts on a whole pixel.
      start = std::floor(spare / 2.0);
    } else if (alignment_ == BoxAlignment::End) {
      start = spare;
    }
  }

  // Whole pixels: each cell runs from its start rounded to its end rounded, so shares of a
  // spare length that does not divide evenly still add up to it.
  double at = start;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const double from = std::round(at);
    const double length = std::round(at + lengths[i]) - from;
    const Rect2 cell =
        vertical_ ? Rect2{{0.0, from}, {breadth, length}} : Rect2{{from, 0.0}, {length, breadth}};
    fit_child_in_rect(*kids[i], cell);
    at += lengths[i] + separation_;
  }
}

}  // namespace obb
