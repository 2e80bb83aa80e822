// engine/src/draw: A canvas item's recorded drawing: the commands it issued in its last redraw, in
// its own local frame. The renderer replays cached lists every frame; nothing is recorded again
// until the item asks to be redrawn.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "obb/types.h"

namespace obb {

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Transform2D {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

  static Transform2D translation(Vec2 t) { return {1.0, 0.0, 0.0, 1.0, t.x, t.y}; }
  static Transform2D scaling(Vec2 s) { return {s.x, 0.0, 0.0, s.y, 0.0, 0.0}; }
  static Transform2D rotation_degrees(double deg);
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (*this * o).apply(p) == apply(o.apply(p))
  Transform2D operator*(const Transform2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  bool is_identity() const {
    return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && tx == 0.0 && ty == 0.0;
  }
  bool operator==(const Transform2D&) const = default;
};

struct Rect2 {
  Vec2 position;
  Vec2 size;
  bool contains(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
           p.y < position.y + size.y;
  }
  bool operator==(const Rect2&) const = default;
};

// The axis-aligned box that `local` covers once transformed.
Rect2 bounding_box(const Rect2& local, const Transform2D& t);
// The overlap of two boxes; a zero size where they do not overlap.
Rect2 intersection(const Rect2& a, const Rect2& b);

// An image loaded from the packaged data; the renderer turns it into a GPU texture on first use.
struct Image;
using ImageRef = std::shared_ptr<const Image>;

namespace draw {
struct FillRect {
  Rect2 rect;
  Color color;
};
struct OutlineRect {
  Rect2 rect;
  Color color;
  double width = 1.0;
};
struct Polygon {  // filled, simple (convex or concave) polygon
  std::vector<Vec2> points;
  Color color;
};
// The colours of a quad's four corners, kept beside the command: quads are few, and inline they
// would make every command of every list twice as large.
class CornerColors {
 public:
  CornerColors() : CornerColors(std::array<Color, 4>{}) {}
  CornerColors(const std::array<Color, 4>& colors)  // converts implicitly
      : colors_(std::make_unique<std::array<Color, 4>>(colors)) {}
  CornerColors(Color a, Color b, Color c, Color d)
      : CornerColors(std::array<Color, 4>{a, b, c, d}) {}
  CornerColors(const CornerColors& other) : CornerColors(*other.colors_) {}
  CornerColors& operator=(const CornerColors& other) {
    if (this != &other)
      colors_ = std::make_unique<std::array<Color, 4>>(*other.colors_);
    return *this;
  }
  // A moved-from set holds no colours: it may only be assigned to or destroyed.
  CornerColors(CornerColors&& other) noexcept = default;
  CornerColors& operator=(CornerColors&& other) noexcept = default;
  ~CornerColors() = default;

  const Color& operator[](std::size_t corner) const { return (*colors_)[corner]; }
  Color& operator[](std::size_t corner) { return (*colors_)[corner]; }

 private:
  std::unique_ptr<std::array<Color, 4>> colors_;
};

struct Quad {  // four corners, one colour each, interpolated across
  std::array<Vec2, 4> points;
  CornerColors colors;
};
struct Line {
  Vec2 from;
  Vec2 to;
  Color color;
  double width = 1.0;
};
struct Circle {  // filled
  Vec2 center;
  double radius = 0.0;
  Color color;
};
struct Text {  // `position` is the left end of the first line's baseline
  Vec2 position;
  std::string text;
  int font_size = 16;
  Color color;
};
struct Texture {
  ImageRef image;
  Rect2 rect;  // destination in the local frame
  Color modulate{1.0, 1.0, 1.0, 1.0};
};
struct SetTransform {  // replaces the current transform for the following commands
  Transform2D transform;
};
}  // namespace draw

using DrawCommand =
    std::variant<draw::FillRect, draw::OutlineRect, draw::Polygon, draw::Quad, draw::Line,
                 draw::Circle, draw::Text, draw::Texture, draw::SetTransform>;
// A big board records some hundred thousand commands on its first frame: each byte counts.
static_assert(sizeof(DrawCommand) <= 96);

struct DrawList {
  std::vector<DrawCommand> commands;
  // A number given to each recording, never given twice in a run (0: never recorded), so that
  // a picture kept from an earlier frame knows whether the list behind it is still the same.
  std::uint64_t revision = 0;
};

// One item as the renderer sees it, in final draw order.
struct RenderItem {
  const DrawList* list = nullptr;
  Transform2D transform;               // local frame -> logical view
  Color modulate{1.0, 1.0, 1.0, 1.0};  // inherited colour multiplier
  bool clipped = false;                // draws only inside `clip`, in logical view pixels
  Rect2 clip;
};

}  // namespace obb
