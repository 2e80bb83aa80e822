/*
 * Moves a piece over its LiveBoard and keeps the node's position in step. Cells change on the
 * board first, are then copied into `tiles`, and the first one serves as the anchor `grid_pos`. A
 * slide commits its new cells before the animation starts, so the tweens move only the picture,
 * and `is_sliding` holds off another slide until _on_slide_finished.
 */
#include "pieces/polyomino.h"

#include <algorithm>
#include <cmath>

#include "board/grid.h"
#include "pieces/piece_owner.h"
#include "pieces/tile_order.h"

namespace obb {

namespace {
Vec2 rounded(Vec2 p) {
  return {round_half_away(p.x), round_half_away(p.y)};
}
}  // namespace

Polyomino::Polyomino() : CanvasItem("Polyomino") {}

void Polyomino::enter_tree() {
  // Remembers the inset the piece enters the tree with as its resting value, to which a release
  // and settle_at_rest return.
  base_inset_distance = inset_distance;
}

void Polyomino::attach_to_board(LiveBoard* board, LiveBoard::Key key) {
  board_ = board;
  board_key_ = key;
}

void Polyomino::take_cells_from_board() {
  tiles = get_absolute_tile_positions();
}

const std::vector<Cell>& Polyomino::get_absolute_tile_positions() const {
  // Before a board is attached the piece's own `tiles` answer instead.
  return board_ != nullptr ? board_->cells(board_key_) : tiles;
}

void Polyomino::initialize(const std::vector<Cell>& tile_positions, Cell /*initial_grid_pos*/,
                           Grid* grid_ref, const puzzle::PieceType& p_type, int id) {
  grid = grid_ref;
  piece_type = p_type;
  poly_id = id;
  // A second call keeps the existing board entry as long as the board still knows the key.
  // Otherwise the piece joins the owner's board, or gets one of its own if there is no owner.
  if (board_ == nullptr || !board_->contains(board_key_)) {
    LiveBoard* board = nullptr;
    if (PieceOwner* o = owner())
      board = &o->live_board();
    if (board == nullptr) {
      own_board_ = std::make_unique<LiveBoard>();
      if (grid_ref != nullptr)
        own_board_->set_size(grid_ref->grid_size);
      board = own_board_.get();
    }
    attach_to_board(board, board->add(tile_positions, p_type, id, piece_color));
  }
  // Replaces the cells of a piece that was already on the board. The anchor is read only after the
  // ordering, which decides the first cell, and piece_size is set before the position that is
  // computed from it.
  board_->set_cells(board_key_, tile_positions);
  normalize_tile_order();
  if (!tiles.empty())
    grid_pos = tiles.front();
  target_grid_pos = grid_pos;
  if (grid_ref != nullptr)
    piece_size = grid_ref->cell_size;
  update_world_position();
  queue_redraw();
}

void Polyomino::normalize_tile_order() {
  // Works on a copy and writes the same order to the board and to `tiles`, so the front cell is
  // the anchor in both.
  std::vector<Cell> ordered = get_absolute_tile_positions();
  obb::normalize_tile_order(ordered);
  if (board_ != nullptr)
    board_->set_cells(board_key_, ordered);
  tiles = std::move(ordered);
}

Vec2 Polyomino::get_tiles_center_static(const std::vector<Cell>& cells) {
  return tiles_center(cells);
}

Vec2 Polyomino::rest_position_of(Cell anchor) const {
  // Anchor (2, 3) with size 70 and a grid offset of (10, 20) rests at (150, 230); movable pieces
  // add position_offset.
  Vec2 p = to_vec(anchor) * piece_size;
  if (Grid* g = grid.get())
    p += g->grid_offset;
  if (is_movable())
    p += position_offset;
  return p;
}

void Polyomino::update_world_position() {
  if (!grid.alive())
    return;
  set_position(rounded(rest_position_of(grid_pos)));
}

void Polyomino::set_selected(bool selected) {
  is_selected = selected;
  queue_redraw();
}

bool Polyomino::overlaps_with(const Polyomino* other) const {
  if (other == nullptr)
    return false;
  const std::vector<Cell>& theirs = other->get_absolute_tile_positions();
  for (const Cell& t : get_absolute_tile_positions()) {
    if (std::find(theirs.begin(), theirs.end(), t) != theirs.end())
      return true;
  }
  return false;
}

bool Polyomino::can_merge_with(const Polyomino* other) const {
  return other != nullptr && is_movable() && other->is_movable();
}

bool Polyomino::is_position_occupied_by_others(Cell cell) const {
  return board_ != nullptr && board_->occupied_by_others(board_key_, cell);
}

int Polyomino::count_free_steps(const std::vector<Cell>& cells, Cell direction) const {
  // Zero steps without a live grid, a board or cells, so a slide computed from it stays where it
  // is.
  if (!grid.alive() || board_ == nullptr || cells.empty())
    return 0;
  return board_->free_steps(board_key_, cells, direction);
}

Cell Polyomino::calculate_slide_destination(Cell direction) const {
  const std::vector<Cell>& cells = get_absolute_tile_positions();
  if (cells.empty())
    return grid_pos;
  // Anchor (1, 2) with three free steps in direction (1, 0) gives (4, 2).
  return cells.front() + direction * count_free_steps(cells, direction);
}

int Polyomino::calculate_max_slide_distance(Cell direction) const {
  // Counts from the cells recorded at the start of the drag, not from the piece's present ones.
  return count_free_steps(drag.drag_start_grid_positions, direction);
}

void Polyomino::attempt_slide(Cell direction) {
  if (is_sliding || !grid.alive() || is_barrier() || drag.is_dragging || is_merging)
    return;
  // The release runs on its own tween, so the inset recovers while the piece slides.
  if (is_pressed)
    animate_release();
  slide_to_position(calculate_slide_destination(direction), direction);
}

double Polyomino::slide_duration(double distance) const {
  // The speed-up grows with distance up to acceleration_factor, reached at 400 pixels. At speed
  // 1000 and factor 1.3, 200 pixels take 0.2 / 1.15, about 0.17 s, and 400 take 0.4 / 1.3, about
  // 0.31 s.
  const double speed_up =
      std::min(acceleration_factor, 1.0 + (distance / 400.0) * (acceleration_factor - 1.0));
  return (distance / slide_speed) / speed_up;
}

void Polyomino::slide_to_position(Cell new_anchor_pos, Cell direction) {
  if (is_sliding || board_ == nullptr || get_absolute_tile_positions().empty())
    return;
  is_sliding = true;
  target_grid_pos = new_anchor_pos;
  // Taken before the board shifts the cells, as the front cell changes with them.
  const Cell shift = new_anchor_pos - get_absolute_tile_positions().front();
  // A slide that goes nowhere saves no state, so a bump adds no undo step.
  if (shift != Cell{0, 0}) {
    if (PieceOwner* o = owner())
      o->save_game_state();
  }
  board_->shift(board_key_, shift);
  take_cells_from_board();
  grid_pos = new_anchor_pos;

  const Vec2 from = position();
  const Vec2 to = rounded(rest_position_of(new_anchor_pos));
  const double d = (to - from).length();
  const Vec2 v = to_vec(direction);
  auto set_pos = [this](Vec2 p) { set_position(p); };

  Tween* t = restart_tween(slide_tween_);
  auto hit = [this] {
    if (PieceOwner* o = owner())
      o->play_piece_hit();
  };
  // Less than a pixel to go means the piece is blocked: the hit sounds at once and the piece
  // nudges forward and back. A real slide runs past its target first, sounds the hit there and
  // then settles back.
  if (d < 1.0) {
    hit();
    t->tween_property<Vec2>(set_pos, from, from + v * overshoot_distance, overshoot_duration)
        .set_trans(Trans::Quart)
        .set_ease(Ease::Out);
    t->tween_property<Vec2>(set_pos, from + v * overshoot_distance, from, overshoot_duration)
        .set_trans(Trans::Quart)
        .set_ease(Ease::Out);
  } else {
    t->tween_property<Vec2>(set_pos, from, to + v * overshoot_distance, slide_duration(d))
        .set_trans(Trans::Quart)
        .set_ease(Ease::Out);
    t->tween_callback(hit);
    t->tween_property<Vec2>(set_pos, to + v * overshoot_distance, to, overshoot_duration)
        .set_trans(Trans::Back)
        .set_ease(Ease::Out);
  }
  // Queued last, so the slide counts as running until the settling is over.
  t->tween_callback([this] { _on_slide_finished(); });
}

void Polyomino::_on_slide_finished() {
  grid_pos = target_grid_pos;
  // Cleared before the signal, so a listener can start the next slide straight away.
  is_sliding = false;
  slide_finished.emit();
}

void Polyomino::set_inset(double inset) {
  inset_distance = inset;
  queue_redraw();
}

Tween* Polyomino::restart_tween(Handle<Tween>& handle) {
  // Stops the old tween first, or two would write the same value at once.
  if (Tween* old = handle.get())
    old->kill();
  Tween* t = create_tween();
  handle = t;
  return t;
}

void Polyomino::start_inset_tween(Handle<Tween>& handle, double to, Trans trans) {
  Tween* t = restart_tween(handle);
  // Starts from the current inset, so a release in the middle of a press continues without a jump.
  t->tween_property<double>([this](double v) { set_inset(v); }, inset_distance, to,
                            press_animation_duration)
      .set_trans(trans)
      .set_ease(Ease::Out);
}

void Polyomino::animate_press() {
  if (is_barrier() || is_pressed)
    return;
  is_pressed = true;
  // A resting inset of 3 and a shrink of 6 lead to 9.
  start_inset_tween(press_tween_, base_inset_distance + press_shrink_amount, Trans::Quart);
}

void Polyomino::animate_release() {
  if (is_barrier() || !is_pressed)
    return;
  is_pressed = false;
  start_inset_tween(press_tween_, base_inset_distance, Trans::Back);
}

void Polyomino::take_place_on_board() {
  if (const Grid* g = grid.get())
    piece_size = g->cell_size;
  queue_redraw();
  if (is_sliding) {
    // A killed tween no longer reaches its closing callback, so the end of the slide is announced
    // by hand. grid_pos already holds the target, which is where the piece is placed.
    if (Tween* t = slide_tween_.get())
      t->kill();
    slide_tween_.reset();
    update_world_position();
    _on_slide_finished();
    return;
  }
  // Returns early because update_world_position would pull the dragged piece back to its anchor.
  if (drag.is_dragging && drag.drag_direction != Cell{0, 0}) {
    update_drag_positions();
    return;
  }
  update_world_position();
}

void Polyomino::settle_at_rest() {
  // Killing the slide here does not emit slide_finished; the flags are cleared directly instead.
  for (Handle<Tween>* h : {&slide_tween_, &press_tween_, &merge_tween_}) {
    if (Tween* t = h->get())
      t->kill();
    h->reset();
  }
  is_sliding = false;
  drag.is_dragging = false;
  is_pressed = false;
  is_merging = false;
  drag.drag_current_distance = 0.0;
  drag.drag_direction = {0, 0};
  // The anchor comes from the fresh cells and the position from the anchor, so these steps must
  // keep their order.
  take_cells_from_board();
  if (!tiles.empty())
    grid_pos = tiles.front();
  target_grid_pos = grid_pos;
  set_inset(base_inset_distance);
  update_world_position();
}

}  // namespace obb
