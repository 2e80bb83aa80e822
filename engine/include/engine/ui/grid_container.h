// engine/src/ui: children in rows of `columns` cells, filled left to right, top to bottom. A column
// is as wide as its widest child and a row as tall as its tallest; columns (rows) holding a child
// with SIZE_EXPAND across (down) share the spare width (height) equally.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/container.h"

namespace obb {

class GridContainer : public Container {
 public:
  explicit GridContainer(std::string name = "GridContainer");

  int columns() const { return columns_; }
  void set_columns(int columns);  // at least 1
  double h_separation() const { return h_separation_; }
  double v_separation() const { return v_separation_; }
  void set_h_separation(double pixels);
  void set_v_separation(double pixels);

  Vec2 minimum_size() const override;

 protected:
  void layout_children() override;

 private:
  struct Tracks {
    std::vector<double> widths, heights;
    std::vector<bool> wide, tall;  // expanding columns and rows
  };
  Tracks measure(const std::vector<Control*>& kids) const;

  int columns_ = 1;
  double h_separation_ = 4.0;
  double v_separation_ = 4.0;
};

}  // namespace obb
