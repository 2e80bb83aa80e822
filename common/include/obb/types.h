// Small value types shared by every layer: points, cells, colours and rounding.
#pragma once

#include <cmath>
#include <compare>

namespace obb {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;

  constexpr Vec2() = default;
  constexpr Vec2(double x_, double y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(double k) const { return {x * k, y * k}; }
  constexpr Vec2 operator/(double k) const { return {x / k, y / k}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  double length() const { return std::hypot(x, y); }
};

struct Cell {
  int x = 0;
  int y = 0;

  constexpr Cell() = default;
  constexpr Cell(int x_, int y_) : x(x_), y(y_) {}
  constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y}; }
  constexpr Cell operator-(Cell o) const { return {x - o.x, y - o.y}; }
  constexpr Cell operator*(int k) const { return {x * k, y * k}; }
  constexpr bool operator==(const Cell&) const = default;
  // Row-major order (y, then x): the order boards are scanned in.
  constexpr auto operator<=>(const Cell& o) const {
    if (auto c = y <=> o.y; c != 0)
      return c;
    return x <=> o.x;
  }
};

struct Color {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double a = 1.0;

  constexpr Color() = default;
  constexpr Color(double r_, double g_, double b_, double a_ = 1.0) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  // Colours given as 0..255 integers, as level files write them.
  static constexpr Color from_bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
  }
};

// The point at a cell's integer coordinates.
constexpr Vec2 to_vec(Cell c) {
  return {static_cast<double>(c.x), static_cast<double>(c.y)};
}

inline constexpr Color WHITE{1.0, 1.0, 1.0, 1.0};
inline constexpr Color BLACK{0.0, 0.0, 0.0, 1.0};

// Rounds to the nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3).
inline double round_half_away(double v) {
  return std::round(v);
}
inline int round_to_int(double v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace obb
