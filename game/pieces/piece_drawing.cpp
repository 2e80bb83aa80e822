/*
 * Turns the fields of a piece into canvas commands for one redraw. A barrier goes down its own
 * path of black fill, border lines and masks; a movable piece gets a whole-piece transform, then
 * its body, then the rim drawn over it. Both take their outlines from the piece's outline cache.
 * Drawing happens in the local frame, where the anchor cell starts at (0, 0), while tests against
 * the playfield need the owner's frame, so the barrier code adds the piece's position before a
 * test and subtracts it again before a line is drawn.
 */
#include "pieces/piece_drawing.h"

#include <algorithm>
#include <cmath>

#include "board/background.h"
#include "board/grid.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "obb/color_mix.h"
#include "pieces/explode_drawing.h"
#include "pieces/polyomino.h"

namespace obb {
namespace {

// A rectangle given with a negative size covers the area of its mirror image.
Rect2 normalized(Vec2 p, Vec2 size) {
  // With p.x = 73 and size.x = -6 the result starts at 67 and is 6 wide, the same strip from 67 to
  // 73.
  if (size.x < 0) {
    p.x += size.x;
    size.x = -size.x;
  }
  if (size.y < 0) {
    p.y += size.y;
    size.y = -size.y;
  }
  return {p, size};
}

// About `pivot`: scale first, then rotate, then translate.
Transform2D about(Vec2 pivot, Vec2 translation, double degrees, Vec2 scale) {
  // The product works from right to left: the pivot moves to the origin, the shape is scaled and
  // rotated there, and the last factor puts it back shifted. The pivot itself therefore lands
  // exactly on pivot + translation.
  return Transform2D::translation(pivot + translation) * Transform2D::rotation_degrees(degrees) *
         Transform2D::scaling(scale) * Transform2D::translation(Vec2{} - pivot);
}

template <class V>
std::optional<V> lookup(const std::map<Cell, V>& map, Cell c) {
  // Searches with find because the map is const and operator[] would insert. A cell without an
  // entry gives nullopt, so each caller picks its own neutral value with value_or.
  auto it = map.find(c);
  if (it == map.end())
    return std::nullopt;
  return it->second;
}

// A segment lengthened by `by` at both ends along its main axis.
std::pair<Vec2, Vec2> lengthened(Vec2 a, Vec2 b, double by) {
  const Vec2 d = b - a;
  // With a = (0, 0), b = (70, 0) and by = 6 the result runs from (-6, 0) to (76, 0). The sign s
  // keeps the growth outward for segments that run left or up.
  if (std::abs(d.x) > std::abs(d.y)) {
    const double s = d.x > 0 ? 1.0 : -1.0;
    return {a - Vec2{s * by, 0}, b + Vec2{s * by, 0}};
  }
  const double s = d.y > 0 ? 1.0 : -1.0;
  return {a - Vec2{0, s * by}, b + Vec2{0, s * by}};
}

// Whether both ends of a segment lie within `tol` of the same side of the playfield.
bool along_playfield_side(const BorderSegment& seg, const Rect2& field, double tol) {
  const double left = field.position.x;
  const double right = left + field.size.x;
  const double top = field.position.y;
  const double bottom = top + field.size.y;
  const Vec2 a = seg.start;
  const Vec2 b = seg.end;
  // Both ends must be near the same side, so a segment that only touches a side with one end does
  // not count. The test is against the endless line through the side, not its length.
  return (std::abs(a.x - left) <= tol && std::abs(b.x - left) <= tol) ||
         (std::abs(a.x - right) <= tol && std::abs(b.x - right) <= tol) ||
         (std::abs(a.y - top) <= tol && std::abs(b.y - top) <= tol) ||
         (std::abs(a.y - bottom) <= tol && std::abs(b.y - bottom) <= tol);
}

}  // namespace

// The grid handle is resolved once here and grid_ stays null without a live grid, which later
// methods test. cells_ is filled from the tiles at this moment for the neighbour tests, so the
// object must not be kept across a change of the piece's cells.
PieceDrawing::PieceDrawing(const Polyomino& piece, Canvas& canvas)
    : piece_(piece), canvas_(canvas), grid_(piece.grid.get()), cells_(piece.tiles) {}

TileShape PieceDrawing::shape() const {
  return {piece_.tiles, piece_.grid_pos, piece_.piece_size};
}

BevelStyle PieceDrawing::bevel_style() const {
  BevelStyle s;
  s.layers = get_dynamic_bevel_layers();
  s.outline_width = piece_.look.outline_width;
  s.piece_size = piece_.piece_size;
  s.light_factor = piece_.look.bevel_light_factor;
  s.dark_factor = piece_.look.bevel_dark_factor;
  s.hard_bevel = piece_.look.use_hard_bevel;
  s.light_angle = piece_.celebration.effect_light_angle;
  return s;
}

Vec2 PieceDrawing::cell_origin(Cell t) const {
  // With piece_size 70 and the anchor at (2, 3), cell (3, 3) starts at (70, 0). Cells left of or
  // above the anchor get negative coordinates.
  return {(t.x - piece_.grid_pos.x) * piece_.piece_size,
          (t.y - piece_.grid_pos.y) * piece_.piece_size};
}

Rect2 PieceDrawing::inset_cell(Cell t, double inset, double join) const {
  const double s = piece_.piece_size;
  // With s = 70, inset 3, join 3 and a neighbour only on the right, the rectangle starts at (3, 3)
  // and is 67 by 64, so it reaches the shared border at x = 70. An inset of half a cell or more
  // can bring the size to zero or below, which the caller has to check.
  Vec2 pos = cell_origin(t) + Vec2{inset, inset};
  Vec2 size{s - 2 * inset, s - 2 * inset};
  const double left = has_tile(t + Cell{-1, 0}) ? join : 0.0;
  const double right = has_tile(t + Cell{1, 0}) ? join : 0.0;
  const double top = has_tile(t + Cell{0, -1}) ? join : 0.0;
  const double bottom = has_tile(t + Cell{0, 1}) ? join : 0.0;
  pos -= Vec2{left, top};
  size += Vec2{left + right, top + bottom};
  return {pos, size};
}

bool PieceDrawing::has_tile(Cell c) const {
  return cells_.contains(c);
}

std::optional<BoardFrame> PieceDrawing::board_frame() const {
  if (!grid_)
    return std::nullopt;
  return BoardFrame{grid_->grid_size, grid_->cell_size, grid_->grid_offset};
}

int PieceDrawing::get_dynamic_bevel_layers() const {
  // The obb:: prefix is needed because this member hides the free function of the same name.
  return obb::get_dynamic_bevel_layers(grid_ ? std::optional<int>(grid_->grid_size) : std::nullopt,
                                       piece_.look.base_bevel_layers, piece_.look.min_bevel_layers);
}

Color PieceDrawing::get_light_edge_color() const {
  return blend(piece_.get_display_color(), WHITE, piece_.look.bevel_light_factor);
}

Color PieceDrawing::get_dark_edge_color() const {
  return blend(piece_.get_display_color(), BLACK, piece_.look.bevel_dark_factor);
}

Vec2 PieceDrawing::get_visual_center_local() const {
  if (piece_.tiles.empty())
    return {};
  // The centre of the bounding box, not the mean of the cells: for (2, 3), (3, 3) and (3, 4) with
  // the anchor at (2, 3) and size 70, the box is 140 by 140 and the centre is (70, 70).
  int min_x = piece_.tiles[0].x, max_x = min_x, min_y = piece_.tiles[0].y, max_y = min_y;
  for (Cell t : piece_.tiles) {
    min_x = std::min(min_x, t.x);
    max_x = std::max(max_x, t.x);
    min_y = std::min(min_y, t.y);
    max_y = std::max(max_y, t.y);
  }
  const double s = piece_.piece_size;
  const double w = (max_x - min_x + 1) * s;
  const double h = (max_y - min_y + 1) * s;
  return {(min_x - piece_.grid_pos.x) * s + w / 2.0, (min_y - piece_.grid_pos.y) * s + h / 2.0};
}

Transform2D PieceDrawing::whole_piece_transform() const {
  Vec2 pivot = get_visual_center_local();
  // An orbit turns the piece about the middle of the screen, brought into the local frame, instead
  // of about its own centre. Outside a tree a size of 720 by 1280 stands in.
  if (piece_.celebration.use_orbit_effect) {
    const Vec2 screen = piece_.tree() ? piece_.tree()->screen_size() : Vec2{720.0, 1280.0};
    pivot = piece_.to_local(screen / 2.0);
  }
  // A shrink of 0.5 on a cell size of 70 gives 69.5 / 70, about 0.993. That differs from 1 by more
  // than the tolerance below, so even a resting piece then gets a transform.
  const double k = piece_.look.piece_shrink > 0.0
                       ? (piece_.piece_size - piece_.look.piece_shrink) / piece_.piece_size
                       : 1.0;
  const double sx = k * piece_.celebration.effect_scale_x;
  const double sy = k * piece_.celebration.effect_scale_y;
  const Vec2 tr = piece_.celebration.effect_translation;
  const bool changes = std::abs(sx - 1.0) > 0.001 || std::abs(sy - 1.0) > 0.001 ||
                       std::abs(piece_.celebration.effect_rotation) > 0.001 ||
                       (tr.x * tr.x + tr.y * tr.y) > 0.001;
  // Per-tile effects give each cell its own transform, so the whole-piece one, shrink included, is
  // dropped for them.
  if (piece_.celebration.use_per_tile_effects || !changes)
    return {};
  return about(pivot, tr, piece_.celebration.effect_rotation, {sx, sy});
}

void PieceDrawing::draw() {
  if (piece_.tiles.empty())
    return;
  const Color c = piece_.get_display_color();
  // Barriers leave before the transform is set, so neither the shrink nor a completion effect
  // moves them.
  if (piece_.is_barrier()) {
    draw_barrier_polyomino(c);
    return;
  }
  const Transform2D transform = whole_piece_transform();
  if (!transform.is_identity())
    canvas_.set_transform(transform);
  // Modes are tried in a fixed order: debug rendering first, then cell-by-cell drawing, then the
  // explosion, then the plain body. A pixelated or per-tile effect therefore wins when the
  // exploding flag is set as well.
  const bool per_cell =
      piece_.celebration.use_pixelated_effect || piece_.celebration.use_per_tile_effects;
  if (piece_.look.debug_rendering) {
    piece_.draw_old_method(canvas_, c);
  } else if (piece_.look.use_inset_rendering) {
    if (per_cell) {
      draw_individual_tiles_with_inset(c, piece_.inset_distance);
    } else if (piece_.celebration.use_exploding_effect) {
      ExplodeDrawing(piece_, *this, canvas_).draw(c);
    } else {
      draw_inset_polyomino(c, piece_.inset_distance);
    }
  } else {
    if (per_cell) {
      draw_individual_tiles(c);
    } else if (piece_.celebration.use_exploding_effect) {
      ExplodeDrawing(piece_, *this, canvas_).draw(c);
    } else {
      draw_unified_polyomino(c);
    }
  }
  // The marks come before the reset so that they move and scale with the piece.
  if (piece_.look.show_debug_info)
    draw_debug_info();
  canvas_.reset_transform();
}

void PieceDrawing::reserve_for(const std::vector<OutlinePath>& paths) {
  // A command per cell, at most one line per side of a ring and layer of the rim, and the reset
  // that ends the draw.
  const std::size_t layers = piece_.look.use_pseudo_3d ? std::max(1, bevel_style().layers) : 1;
  // Four cells and one path of 6 points with 15 layers reserve 4 + 1 + 6 * 15 = 95 commands.
  std::size_t commands = piece_.tiles.size() + 1;
  for (const OutlinePath& path : paths)
    commands += path.size() * layers;
  canvas_.reserve(commands);
}

void PieceDrawing::draw_outline_rings(const std::vector<OutlinePath>& paths) {
  for (const OutlinePath& path : paths) {
    // Fewer than three points enclose no area. make_ring repeats the first point at the end, so
    // the loop below also draws the closing side.
    if (path.size() < 3)
      continue;
    const OutlinePath ring = make_ring(path);
    if (piece_.look.use_pseudo_3d) {
      draw_pseudo_3d_outline(ring);
      continue;
    }
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
      canvas_.draw_line(ring[i], ring[i + 1], WHITE, piece_.look.outline_width);
    }
  }
}

void PieceDrawing::draw_inset_polyomino(Color c, double d) {
  // The order matters: room is reserved before the first command, and the rim follows the body
  // because later commands cover earlier ones.
  const auto& paths = piece_.outline_cache.rim(shape(), d);
  reserve_for(paths);
  draw_individual_tiles_with_inset(c, d);
  draw_outline_rings(paths);
}

void PieceDrawing::draw_unified_polyomino(Color c) {
  // An inset of 0 puts the rim on the cell edges, matching the full-size squares drawn here.
  const auto& paths = piece_.outline_cache.rim(shape(), 0.0);
  reserve_for(paths);
  draw_individual_tiles(c);
  draw_outline_rings(paths);
}

void PieceDrawing::draw_individual_tiles(Color c) {
  const double s = piece_.piece_size;
  for (Cell t : piece_.tiles) {
    Color k = c;
    if (piece_.celebration.use_pixelated_effect)
      k = lookup(piece_.celebration.tile_color_variations, t).value_or(c);
    canvas_.draw_rect({cell_origin(t), {s, s}}, k);
  }
}

void PieceDrawing::draw_individual_tiles_with_inset(Color c, double d) {
  // In these modes each cell is widened by d towards its neighbours, which replaces the separate
  // connection and corner fills at the end.
  const bool effect_mode = piece_.celebration.use_pixelated_effect ||
                           piece_.celebration.use_per_tile_effects ||
                           piece_.celebration.use_light_spin_effect;
  const bool per_tile = piece_.celebration.use_per_tile_effects;
  std::optional<Vec2> g;
  // One centre for the whole piece is handed to the bevel of each cell; the other modes pass none.
  if (piece_.celebration.use_light_spin_effect)
    g = get_visual_center_local();
  const BevelStyle style = bevel_style();

  for (Cell t : piece_.tiles) {
    Color k = c;
    if (piece_.celebration.use_pixelated_effect || per_tile) {
      k = lookup(piece_.celebration.tile_color_variations, t).value_or(c);
    }
    // The per-cell maps are read only in per-tile mode, so entries left in them have no effect
    // otherwise. A missing entry means no extra inset, scale 1 and no rotation.
    const double e_t =
        per_tile ? lookup(piece_.celebration.tile_effect_insets, t).value_or(0.0) : 0.0;
    const double sx =
        per_tile ? lookup(piece_.celebration.tile_effect_scales_x, t).value_or(1.0) : 1.0;
    const double sy =
        per_tile ? lookup(piece_.celebration.tile_effect_scales_y, t).value_or(1.0) : 1.0;
    const double rho =
        per_tile ? lookup(piece_.celebration.tile_effect_rotations, t).value_or(0.0) : 0.0;

    // With an effect the cells meet across the piece's internal borders.
    const Rect2 cell = inset_cell(t, d + e_t, effect_mode ? d : 0.0);
    Vec2 pos = cell.position;
    const Vec2 size = cell.size;
    // Offsets apply in every mode. The pivot below is taken from the shifted position, so a moved
    // cell still scales and turns about its own centre.
    if (auto offset = lookup(piece_.celebration.tile_draw_offsets, t))
      pos += *offset;
    // A lone cell of size 70 with d = 3 and an extra inset of 32 has 70 - 2 * 35 = 0 left and is
    // skipped.
    if (size.x <= 0.0 || size.y <= 0.0)
      continue;
    const Rect2 rect{pos, size};

    const bool transformed = per_tile && (std::abs(sx - 1.0) > 0.001 ||
                                          std::abs(sy - 1.0) > 0.001 || std::abs(rho) > 0.001);
    // This happens only in per-tile mode, for which whole_piece_transform gives the identity. The
    // reset after the cell therefore cannot drop a transform that draw() still needs.
    if (transformed)
      canvas_.set_transform(about(pos + size / 2.0, {}, rho, {sx, sy}));
    if (piece_.celebration.use_light_spin_effect) {
      obb::draw_tile_with_bevel(canvas_, rect, k, piece_.celebration.effect_light_angle, g, 1.0,
                                style);
    } else if ((piece_.celebration.use_pixelated_effect || per_tile) && piece_.look.use_pseudo_3d) {
      const double angle = lookup(piece_.celebration.tile_light_angles, t)
                               .value_or(piece_.celebration.effect_light_angle);
      obb::draw_tile_with_bevel(canvas_, rect, k, angle, std::nullopt, 1.0, style);
    } else {
      canvas_.draw_rect(rect, k);
    }
    if (transformed)
      canvas_.reset_transform();
  }
  // Without an effect the cells are inset on all sides, so the gaps between neighbours and the
  // holes where four cells meet are filled afterwards in the same colour.
  if (!effect_mode) {
    draw_tile_connections(c, d);
    draw_interior_vertex_fills(c, d);
  }
}

void PieceDrawing::draw_tile_connections(Color c, double d) {
  const double s = piece_.piece_size;
  for (Cell t : piece_.tiles) {
    const Vec2 o = cell_origin(t);
    // With s = 70 and d = 3 the strip covers x from 67 to 73 and y from 3 to 67. Looking only
    // right and down fills each shared border once. A negative d, with cells grown past their
    // squares, makes the 2 * d side negative, which normalized turns round.
    if (has_tile(t + Cell{1, 0}))
      canvas_.draw_rect(normalized(o + Vec2{s - d, d}, {2 * d, s - 2 * d}), c);
    if (has_tile(t + Cell{0, 1}))
      canvas_.draw_rect(normalized(o + Vec2{d, s - d}, {s - 2 * d, 2 * d}), c);
  }
}

void PieceDrawing::draw_interior_vertex_fills(Color c, double d) {
  const double s = piece_.piece_size;
  for (Cell t : piece_.tiles) {
    // Each 2 by 2 block is found once, from its top-left cell. With s = 70 and d = 3 the square
    // runs from 67 to 73 both ways, the spot the strips leave open. With only three cells present
    // the corner belongs to the outline and stays empty.
    if (has_tile(t + Cell{1, 0}) && has_tile(t + Cell{0, 1}) && has_tile(t + Cell{1, 1})) {
      canvas_.draw_rect(normalized(cell_origin(t) + Vec2{s - d, s - d}, {2 * d, 2 * d}), c);
    }
  }
}

void PieceDrawing::draw_tile_with_bevel(Rect2 r, Color k, std::optional<double> light_angle,
                                        std::optional<Vec2> global_center, double bevel_scale) {
  obb::draw_tile_with_bevel(canvas_, r, k, light_angle, global_center, bevel_scale, bevel_style());
}

void PieceDrawing::draw_pseudo_3d_outline(const OutlinePath& ring) {
  // The rim's rings never pass through a diagonal junction: the corners beside one are convex
  // and mitre as such, so no vertex needs the junction rule.
  obb::draw_pseudo_3d_outline(canvas_, ring, piece_.get_display_color(), get_light_edge_color(),
                              get_dark_edge_color(), bevel_style(), {});
}

void PieceDrawing::draw_debug_info() {
  const double s = piece_.piece_size;
  for (Cell t : piece_.tiles) {
    // Red dots mark the cell centres; the yellow squares below mark the points of the plain
    // outline, which takes no inset and so can differ from the drawn rim.
    canvas_.draw_circle(cell_origin(t) + Vec2{s / 2.0, s / 2.0}, 3.0, {1, 0, 0, 1});
  }
  for (const OutlinePath& path : piece_.outline_cache.plain(shape())) {
    for (Vec2 p : path)
      canvas_.draw_rect({p - Vec2{2, 2}, {4, 4}}, {1, 1, 0, 1});
  }
}

std::vector<BorderSegment> PieceDrawing::ring_segments(
    const std::vector<OutlinePath>& paths) const {
  std::vector<BorderSegment> segments;
  // Adding the position moves the local points into the owner's frame, the one the playfield is
  // compared in.
  const Vec2 at = piece_.position();
  for (const OutlinePath& path : paths) {
    if (path.size() < 3)
      continue;
    const OutlinePath ring = make_ring(path);
    for (size_t i = 0; i + 1 < ring.size(); ++i)
      segments.push_back({ring[i] + at, ring[i + 1] + at});
  }
  return segments;
}

void PieceDrawing::draw_barrier_polyomino(Color) {
  if (piece_.tiles.empty())
    return;
  const auto& paths = piece_.outline_cache.plain(shape());
  const bool cycle_type = grid_ && Background::is_full_screen_type(grid_->gradient_type);
  if (!cycle_type) {
    for (const OutlinePath& path : paths) {
      // draw_polygon gets each corner once, so the closing point added by make_ring is taken off.
      // The ring is a copy, as the cached path must stay unchanged.
      OutlinePath ring = make_ring(path);
      ring.pop_back();
      canvas_.draw_polygon(std::move(ring), BLACK);
    }
  }
  const double t = grid_ ? grid_->grid_line_width : 12.0;
  const Color colour = grid_ ? grid_->grid_color : Color{190 / 255.0, 190 / 255.0, 190 / 255.0, 1};
  // Full-screen gradient types get no black fill and no masks; their border simply leaves out the
  // segments along the playfield.
  if (cycle_type) {
    draw_selective_barrier_border(paths, t, colour);
    return;
  }
  const Vec2 at = piece_.position();
  for (const BorderSegment& seg : ring_segments(paths)) {
    // Lines end square at their points, so each is lengthened by half its width to close the
    // corners: with t = 12, two lines meeting at a right angle each reach 6 further and fill the
    // outer corner.
    const auto [a, b] = lengthened(seg.start - at, seg.end - at, t / 2.0);
    canvas_.draw_line(a, b, colour, t);
  }
  // Must follow the border lines, since the masks paint black over parts of them.
  draw_shared_edge_masks(paths, t);
}

void PieceDrawing::draw_selective_barrier_border(const std::vector<OutlinePath>& paths,
                                                 double thickness, Color color) {
  const auto board = board_frame();
  if (!board)
    return;
  const Rect2 field = board->playfield();
  // Half the line plus 2 pixels of slack: a thickness of 12 counts segments up to 8 pixels from a
  // side as lying on it.
  const double tol = thickness / 2.0 + 2.0;
  const Vec2 at = piece_.position();
  for (const BorderSegment& seg : ring_segments(paths)) {
    if (along_playfield_side(seg, field, tol))
      continue;
    const auto [from, to] = lengthened(seg.start - at, seg.end - at, thickness / 2.0);
    canvas_.draw_line(from, to, color, thickness);
  }
}

void PieceDrawing::draw_shared_edge_masks(const std::vector<OutlinePath>& paths, double thickness) {
  const auto board = board_frame();
  if (!board) {
    console::print("No grid reference for barrier edge masking");
    return;
  }
  const Rect2 field = board->playfield();
  std::vector<BorderSegment> edges;
  for (const BorderSegment& seg : ring_segments(paths)) {
    // All shared edges are collected before any mask is drawn, because the junction test below
    // needs the full list.
    if (along_playfield_side(seg, field, 2.0))
      edges.push_back(seg);
  }
  const Vec2 at = piece_.position();
  const double half = thickness / 2.0;
  for (const BorderSegment& e : edges) {
    const Vec2 d = e.end - e.start;
    const bool horizontal = std::abs(d.x) > std::abs(d.y);
    // The sign of the direction lets the ends move outwards or inwards whichever way the ring
    // runs.
    const double dir = (horizontal ? d.x : d.y) > 0 ? 1.0 : -1.0;
    const Vec2 axis = horizontal ? Vec2{dir, 0} : Vec2{0, dir};
    // Outwards at a junction, inwards elsewhere.
    const Vec2 s =
        is_junction_point(e.start, edges, board) ? e.start - axis * half : e.start + axis * half;
    const Vec2 t =
        is_junction_point(e.end, edges, board) ? e.end + axis * half : e.end - axis * half;
    // The 2 extra pixels let the mask cover the border line by one pixel on either side.
    canvas_.draw_line(s - at, t - at, BLACK, thickness + 2.0);
  }
}

void Polyomino::draw(Canvas& canvas) {
  // A new PieceDrawing for each redraw picks up the current tiles and grid.
  PieceDrawing(*this, canvas).draw();
}

}  // namespace obb
