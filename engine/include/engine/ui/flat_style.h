// engine/src/ui: A flat look for panels and buttons: a background, a border of one width on all
// sides and rounded corners of one radius. The content sits `content_margin` pixels inside the edge
// (a negative margin means the border width).
//
//   FlatStyle{.bg_color = {0.1, 0.1, 0.1, 0.5}, .corner_radius = 10}
//   FlatStyle{.bg_color = {0.3, 0.3, 0.3, 0.8}, .border_color = WHITE, .border_width = 2,
//             .corner_radius = 8}
#pragma once

#include "engine/canvas.h"

namespace obb {

struct FlatStyle {
  Color bg_color{0.6, 0.6, 0.6, 1.0};
  Color border_color{0.8, 0.8, 0.8, 1.0};
  double border_width = 0.0;
  double corner_radius = 0.0;
  double content_margin = -1.0;

  double margin() const { return content_margin < 0.0 ? border_width : content_margin; }
  Rect2 content_rect(const Rect2& rect) const;
  // Records the style filling `rect`; fully transparent parts record nothing.
  void draw(Canvas& canvas, const Rect2& rect) const;

  bool operator==(const FlatStyle&) const = default;
};

}  // namespace obb
