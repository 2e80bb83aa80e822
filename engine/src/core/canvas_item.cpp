/*
 * Gives nodes a 2D transform, visibility, stacking order and tint, and records their drawing on
 * request. The setters only mark the tree's visuals as changed, because these values are applied
 * when the tree collects its render items; the recorded commands stay as they are. New commands
 * need queue_redraw() or queue_ambient_redraw(), after which the tree calls redraw_now(). Global
 * values are built by walking up through parent_item(), which stops at a CanvasLayer, so each
 * layer starts afresh.
 */
#include "engine/canvas_item.h"

#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"
#include "obb/color_mix.h"

namespace obb {

namespace {

// A scale of 2 with tx 10 has determinant 4 and inverts to scale 0.5 with tx -5, so x = 14 maps
// back to 2. A zero determinant, as from a zero scale, has no inverse and yields the default
// transform.
Transform2D inverse(const Transform2D& t) {
  const double det = t.a * t.d - t.b * t.c;
  if (det == 0.0)
    return {};
  const double ia = t.d / det, ib = -t.b / det, ic = -t.c / det, id = t.a / det;
  return {ia, ib, ic, id, -(ia * t.tx + ic * t.ty), -(ib * t.tx + id * t.ty)};
}

}  // namespace

CanvasItem::CanvasItem(std::string name) : Node(std::move(name)) {}

void CanvasItem::set_position(Vec2 position) {
  if (position == position_)
    return;
  position_ = position;
  visual_changed();
}

void CanvasItem::set_rotation(double degrees) {
  if (degrees == rotation_)
    return;
  rotation_ = degrees;
  visual_changed();
}

void CanvasItem::set_scale(Vec2 scale) {
  if (scale == scale_)
    return;
  scale_ = scale;
  visual_changed();
}

void CanvasItem::set_visible(bool visible) {
  if (visible == visible_)
    return;
  visible_ = visible;
  visual_changed();
  // Called after the flag is stored, so the hook sees the new state.
  visibility_changed();
}

// Walks up from this item until a hidden item or a layer settles the answer; at a layer, its own
// flag decides.
bool CanvasItem::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (const auto* layer = dynamic_cast<const CanvasLayer*>(n))
      return layer->is_visible();
    if (const auto* item = dynamic_cast<const CanvasItem*>(n); item && !item->visible_) {
      return false;
    }
  }
  return true;
}

void CanvasItem::set_z_index(int z) {
  if (z == z_index_)
    return;
  z_index_ = z;
  visual_changed();
}

void CanvasItem::set_z_as_relative(bool relative) {
  if (relative == z_as_relative_)
    return;
  z_as_relative_ = relative;
  visual_changed();
}

int CanvasItem::effective_z_index() const {
  const CanvasItem* up = parent_item();
  // Relative items add up: 3 below a parent at 2 gives 5. An absolute item ignores its ancestors
  // and restarts the sum for those below it.
  return z_as_relative_ && up ? up->effective_z_index() + z_index_ : z_index_;
}

void CanvasItem::set_modulate(Color c) {
  if (c == modulate_)
    return;
  modulate_ = c;
  visual_changed();
}

void CanvasItem::set_self_modulate(Color c) {
  if (c == self_modulate_)
    return;
  self_modulate_ = c;
  visual_changed();
}

Color CanvasItem::inherited_modulate() const {
  const CanvasItem* up = parent_item();
  // self_modulate_ is left out because it tints this item alone and is not passed on to children.
  return up ? multiply(up->inherited_modulate(), modulate_) : modulate_;
}

Transform2D CanvasItem::get_transform() const {
  // The rightmost factor applies first: scale, then rotation, then translation.
  return Transform2D::translation(position_) * Transform2D::rotation_degrees(rotation_) *
         Transform2D::scaling(scale_);
}

Transform2D CanvasItem::get_global_transform() const {
  const CanvasItem* up = parent_item();
  return up ? up->get_global_transform() * get_transform() : get_transform();
}

Vec2 CanvasItem::to_local(Vec2 global_point) const {
  return inverse(get_global_transform()).apply(global_point);
}

const CanvasLayer* CanvasItem::canvas_layer() const {
  for (const Node* n = parent(); n; n = n->parent()) {
    if (const auto* layer = dynamic_cast<const CanvasLayer*>(n))
      return layer;
  }
  return nullptr;
}

void CanvasItem::queue_redraw() {
  // A normal request overtakes a pending ambient one. The item may then sit in both queues, and
  // redraw_now() ignores the second turn because the flag is already cleared.
  if (redraw_queued_ && !ambient_redraw_)
    return;
  redraw_queued_ = true;
  ambient_redraw_ = false;  // a held ambient redraw happens now
  // Outside a tree only the flag is kept; entered_tree_internal() hands the request over later.
  if (tree())
    tree()->request_redraw(this);
}

void CanvasItem::queue_ambient_redraw() {
  if (redraw_queued_)
    return;
  redraw_queued_ = true;
  ambient_redraw_ = true;
  if (tree())
    tree()->request_ambient_redraw(this);
}

void CanvasItem::entered_tree_internal() {
  if (redraw_queued_) {
    ambient_redraw_ = false;  // an item's first drawing waits for nothing
    tree()->request_redraw(this);
  }
}

void CanvasItem::visual_changed() {
  if (tree())
    tree()->mark_visuals_changed();
}

CanvasItem* CanvasItem::parent_item() const {
  for (Node* n = parent(); n; n = n->parent()) {
    if (dynamic_cast<CanvasLayer*>(n))
      return nullptr;
    if (auto* item = dynamic_cast<CanvasItem*>(n))
      return item;
  }
  return nullptr;
}

void CanvasItem::redraw_now() {
  if (!redraw_queued_)
    return;
  // Cleared before draw(), so a redraw requested while drawing counts as a new request.
  redraw_queued_ = false;
  ambient_redraw_ = false;
  // One counter serves all items, so no two recordings share a revision.
  static std::uint64_t last_revision = 0;
  draw_list_.commands.clear();
  draw_list_.revision = ++last_revision;
  Canvas canvas(draw_list_);
  draw(canvas);
}

}  // namespace obb
