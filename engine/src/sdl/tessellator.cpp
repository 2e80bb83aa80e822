/*
 * Turns draw commands into coloured vertices and triangles appended to a mesh. add_shape picks the
 * kind of shape, passes its corners through the transform and multiplies its colours by the
 * modulate colour. Convex shapes become triangle fans, while polygons go through triangulate,
 * which clips ears and returns indices into its own input. Since a mesh may already hold other
 * shapes, those indices are shifted by the vertex count read before the new vertices go in.
 */
#include "engine/tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace obb {

namespace {

// Twice the signed area of triangle o, a, b; zero means the three lie on a line. With o (0,0), a
// (1,0) and b (0,1) it is 1, and swapping a and b gives -1.
double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum over the ring, whose sign tells the winding. The square (0,0), (1,0), (1,1), (0,1)
// adds up to 2 and so has area 1; walked backwards it gives -1.
double signed_area(std::span<const Vec2> points, const std::vector<int>& ring) {
  double area = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = points[ring[i]];
    const Vec2 b = points[ring[(i + 1) % ring.size()]];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2.0;
}

// Inside or on the border of triangle abc (either winding).
bool in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Each value tells on which side of one edge p lies. Only a mix of strict signs puts p outside,
  // as a zero counts for neither side.
  const double d1 = cross(a, b, p);
  const double d2 = cross(b, c, p);
  const double d3 = cross(c, a, p);
  const bool has_neg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool has_pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(has_neg && has_pos);
}

// Corner i can be cut off when it turns the same way as the whole outline and no other vertex lies
// in its triangle.
bool is_ear(std::span<const Vec2> points, const std::vector<int>& ring, std::size_t i,
            double orientation) {
  const std::size_t n = ring.size();
  const Vec2 a = points[ring[(i + n - 1) % n]];
  const Vec2 b = points[ring[i]];
  const Vec2 c = points[ring[(i + 1) % n]];
  if (cross(a, b, c) * orientation <= 0.0)
    return false;  // reflex or flat corner
  for (std::size_t j = 0; j < n; ++j) {
    const Vec2 p = points[ring[j]];
    if (j == i || j == (i + n - 1) % n || j == (i + 1) % n)
      continue;
    // Compares positions, not indices: in_triangle counts the border as inside, so a second vertex
    // at the same point would block the ear.
    if (p == a || p == b || p == c)
      continue;  // a vertex shared by a touching edge
    if (in_triangle(p, a, b, c))
      return false;
  }
  return true;
}

// Unit vector at right angles to the segment: (0,0) to (3,4) gives (-0.8, 0.6). Coinciding points
// give a zero vector instead of a division by zero.
Vec2 normal_of(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const double len = d.length();
  return len > 0.0 ? Vec2{-d.y / len, d.x / len} : Vec2{};
}

// Fans out from the first corner, n corners making n - 2 triangles. This covers the shape properly
// only if it is convex, and there must be at least one corner.
void add_convex(Mesh& mesh, std::span<const Vec2> corners, Color color) {
  const int first = mesh.add_vertex(corners[0], color);
  for (std::size_t i = 1; i < corners.size(); ++i)
    mesh.add_vertex(corners[i], color);
  for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i) {
    mesh.add_triangle(first, first + i, first + i + 1);
  }
}

// The corners run around the edge in order, which both the fan and the outline's side strips rely
// on.
std::array<Vec2, 4> rect_corners(const Rect2& r, const Transform2D& t) {
  const Vec2 p = r.position;
  const Vec2 s = r.size;
  return {t.apply(p), t.apply({p.x + s.x, p.y}), t.apply(p + s), t.apply({p.x, p.y + s.y})};
}

// A negative amount shrinks the rectangle and can take its size below zero, so the caller has to
// check.
Rect2 grown(const Rect2& r, double by) {
  return {{r.position.x - by, r.position.y - by}, {r.size.x + 2 * by, r.size.y + 2 * by}};
}

int circle_segments(double radius_px) {
  // Enough segments that no chord strays more than a quarter pixel from the true circle.
  if (radius_px <= 0.25)
    return 12;
  // The step is half the angle one chord may span, hence pi / step chords in a full turn. A radius
  // of 100 gives acos(0.9975), about 0.0707, and so 45 segments.
  const double step = std::acos(1.0 - 0.25 / radius_px);
  return std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 12, 256);
}

}  // namespace

// Square root of the determinant's size, which is the length factor of an even scale: a = d = 2
// with b = c = 0 gives 2.
double Tessellator::scale_of(const Transform2D& t) {
  return std::sqrt(std::abs(t.a * t.d - t.b * t.c));
}

// Returns indices into points, three per triangle. Fewer than three distinct neighbouring points
// give an empty result.
std::vector<int> Tessellator::triangulate(std::span<const Vec2> points) {
  std::vector<int> ring;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    if (ring.empty() || points[ring.back()] != points[i])
      ring.push_back(i);
  }
  // An outline closed by repeating its first point would otherwise keep a zero-length edge.
  while (ring.size() > 1 && points[ring.front()] == points[ring.back()])
    ring.pop_back();
  std::vector<int> triangles;
  if (ring.size() < 3)
    return triangles;
  const double orientation = signed_area(points, ring) >= 0.0 ? 1.0 : -1.0;

  // Each round either removes one vertex or returns, so the loop ends.
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!is_ear(points, ring, i, orientation))
        continue;
      triangles.insert(triangles.end(), {ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (clipped)
      continue;
    // No ear: drop a flat corner if there is one, else the outline crosses itself.
    bool dropped = false;
    for (std::size_t i = 0; i < n && !dropped; ++i) {
      const Vec2 a = points[ring[(i + n - 1) % n]];
      const Vec2 c = points[ring[(i + 1) % n]];
      if (cross(a, points[ring[i]], c) == 0.0) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
      }
    }
    if (dropped)
      continue;
    // Fallback for what remains of a crossing outline: a plain fan, so that something is still
    // drawn.
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
      triangles.insert(triangles.end(), {ring[0], ring[i], ring[i + 1]});
    }
    return triangles;
  }
  if (cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0.0) {
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  }
  return triangles;
}

void Tessellator::add_shape(Mesh& mesh, const DrawCommand& command, const Transform2D& t,
                            Color modulate) {
  if (const auto* r = std::get_if<draw::FillRect>(&command)) {
    add_convex(mesh, rect_corners(r->rect, t), multiply(r->color, modulate));
  } else if (const auto* o = std::get_if<draw::OutlineRect>(&command)) {
    // The stroke is centred on the rectangle's edge.
    const Color color = multiply(o->color, modulate);
    const double half = std::max(0.0, o->width) / 2.0;
    const Rect2 inner = grown(o->rect, -half);
    // The stroke is at least as thick as the rectangle, leaving no hole. A height of 3 with width
    // 4 gives an inner height of -1, so one solid rectangle is drawn.
    if (inner.size.x <= 0.0 || inner.size.y <= 0.0) {
      add_convex(mesh, rect_corners(grown(o->rect, half), t), color);
      return;
    }
    const auto out = rect_corners(grown(o->rect, half), t);
    const auto in = rect_corners(inner, t);
    const int base = static_cast<int>(mesh.vertices.size());
    // Outer and inner vertices alternate, putting corner i at base + 2i and base + 2i + 1.
    for (int i = 0; i < 4; ++i) {
      mesh.add_vertex(out[i], color);
      mesh.add_vertex(in[i], color);
    }
    for (int i = 0; i < 4; ++i) {
      const int o0 = base + 2 * i, i0 = o0 + 1;
      const int o1 = base + 2 * ((i + 1) % 4), i1 = o1 + 1;
      mesh.add_triangle(o0, o1, i1);
      mesh.add_triangle(o0, i1, i0);
    }
  } else if (const auto* p = std::get_if<draw::Polygon>(&command)) {
    std::vector<Vec2> points;
    points.reserve(p->points.size());
    for (Vec2 v : p->points)
      points.push_back(t.apply(v));
    // The vertices are added below in the order of points, so a returned index plus base is the
    // mesh index.
    const std::vector<int> triangles = triangulate(points);
    const Color color = multiply(p->color, modulate);
    const int base = static_cast<int>(mesh.vertices.size());
    for (Vec2 v : points)
      mesh.add_vertex(v, color);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      mesh.add_triangle(base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]);
    }
  } else if (const auto* q = std::get_if<draw::Quad>(&command)) {
    const int base = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i)
      mesh.add_vertex(t.apply(q->points[i]), multiply(q->colors[i], modulate));
    mesh.add_triangle(base, base + 1, base + 2);
    mesh.add_triangle(base, base + 2, base + 3);
  } else if (const auto* l = std::get_if<draw::Line>(&command)) {
    // The offset is applied before the transform, so the stroke's width scales with the line. It
    // is zero for a line without length or width, which is then skipped.
    const Vec2 n = normal_of(l->from, l->to) * (std::max(0.0, l->width) / 2.0);
    if (n == Vec2{})
      return;
    const std::array<Vec2, 4> corners{t.apply(l->from + n), t.apply(l->to + n), t.apply(l->to - n),
                                      t.apply(l->from - n)};
    add_convex(mesh, corners, multiply(l->color, modulate));
  } else if (const auto* c = std::get_if<draw::Circle>(&command)) {
    if (c->radius <= 0.0)
      return;
    // Uses the radius after scaling, so an enlarged circle gets more segments.
    const int segments = circle_segments(c->radius * scale_of(t));
    const Color color = multiply(c->color, modulate);
    const int centre = mesh.add_vertex(t.apply(c->center), color);
    for (int i = 0; i < segments; ++i) {
      const double angle = 2.0 * std::numbers::pi * i / segments;
      mesh.add_vertex(t.apply(c->center + Vec2{std::cos(angle), std::sin(angle)} * c->radius),
                      color);
    }
    for (int i = 0; i < segments; ++i) {
      // Rim vertices follow the centre, and the modulo joins the last one back to the first.
      mesh.add_triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % segments);
    }
  }
}

// Corners go around the quad starting at the one that shows uv_min, so that corner 2 shows uv_max.
void Tessellator::add_textured_quad(Mesh& mesh, const std::array<Vec2, 4>& corners, Color color,
                                    Vec2 uv_min, Vec2 uv_max) {
  const int base = mesh.add_vertex(corners[0], color, uv_min);
  mesh.add_vertex(corners[1], color, {uv_max.x, uv_min.y});
  mesh.add_vertex(corners[2], color, uv_max);
  mesh.add_vertex(corners[3], color, {uv_min.x, uv_max.y});
  mesh.add_triangle(base, base + 1, base + 2);
  mesh.add_triangle(base, base + 2, base + 3);
}

}  // namespace obb
