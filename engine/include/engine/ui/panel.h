// engine/src/ui: A control that draws a flat style over its rectangle (a box behind other
// controls). It stops the pointer by default.
#pragma once

#include <string>

#include "engine/ui/control.h"
#include "engine/ui/flat_style.h"

namespace obb {

class Panel : public Control {
 public:
  explicit Panel(std::string name = "Panel");
  Panel(const FlatStyle& style, std::string name);

  const FlatStyle& style() const { return style_; }
  void set_style(const FlatStyle& style);

  void draw(Canvas& canvas) override;

 private:
  FlatStyle style_{.bg_color = {0.15, 0.15, 0.17, 0.9}, .corner_radius = 4.0};
};

}  // namespace obb
