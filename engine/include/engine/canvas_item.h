// engine/src/core: A node that draws. It records its drawing into a draw list when asked
// (queue_redraw, and once when it first enters the tree); the renderer replays the cached list
// every frame with the item's global transform and inherited colour multiplier.
//
// Inheritance down the tree (plain Nodes in between are passed through; a CanvasLayer starts
// afresh): transform (position, then rotation in degrees, then scale), visibility (a hidden item
// hides its subtree), `modulate` (multiplied into every descendant), and z_index, which is added
// to the parent's effective z unless z_as_relative is turned off. `self_modulate` tints the item
// only. Within a layer, items draw by effective z, then in tree order.
#pragma once

#include <string>

#include "engine/canvas.h"
#include "engine/draw_list.h"
#include "engine/node.h"

namespace obb {

class CanvasLayer;

class CanvasItem : public Node {
 public:
  explicit CanvasItem(std::string name = "CanvasItem");

  Vec2 position() const { return position_; }
  void set_position(Vec2 position);
  double rotation() const { return rotation_; }  // degrees
  void set_rotation(double degrees);
  Vec2 scale() const { return scale_; }
  void set_scale(Vec2 scale);

  bool is_visible() const { return visible_; }
  void set_visible(bool visible);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  bool is_visible_in_tree() const;  // this item, its ancestors and its layer all visible

  int z_index() const { return z_index_; }
  void set_z_index(int z);
  bool z_as_relative() const { return z_as_relative_; }
  void set_z_as_relative(bool relative);
  int effective_z_index() const;

  Color modulate() const { return modulate_; }
  void set_modulate(Color c);
  Color self_modulate() const { return self_modulate_; }
  void set_self_modulate(Color c);
  Color inherited_modulate() const;  // product of the modulates from the layer down to this item

  virtual Transform2D get_transform() const;  // local frame -> parent item's frame
  Transform2D get_global_transform() const;   // local frame -> logical view
  Vec2 to_local(Vec2 global_point) const;
  Vec2 to_global(Vec2 local_point) const { return get_global_transform().apply(local_point); }

  // The layer this item draws on; nullptr for layer 0.
  const CanvasLayer* canvas_layer() const;

  // Re-records the draw list at the end of this frame (or when the item enters the tree).
  void queue_redraw();
  // The same for a slow ambient animation (a moving background): while nothing else changes on
  // screen the tree may hold it back for up to its ambient interval (SceneTree).
  void queue_ambient_redraw();
  bool is_redraw_queued() const { return redraw_queued_; }
  const DrawList& draw_list() const { return draw_list_; }

  // Records this item's drawing, in its local frame.
  virtual void draw(Canvas& /*canvas*/) {}

  // An item that clips sets `local_rect` and returns true: it and its subtree draw only inside
  // that rect of its local frame (taken as the axis-aligned box it covers on the view).
  virtual bool clip_rect(Rect2& /*local_rect*/) const { return false; }

 protected:
  void entered_tree_internal() override;
  // Tells the tree something visible changed, so a frame is presented.
  void visual_changed();
  // After set_visible changed the item's own visibility.
  virtual void visibility_changed() {}

 private:
  friend class SceneTree;

  CanvasItem* parent_item() const;  // nearest CanvasItem ancestor below the nearest layer
  void redraw_now();

  Vec2 position_;
  double rotation_ = 0.0;
  Vec2 scale_{1.0, 1.0};
  bool visible_ = true;
  int z_index_ = 0;
  bool z_as_relative_ = true;
  Color modulate_{1.0, 1.0, 1.0, 1.0};
  Color self_modulate_{1.0, 1.0, 1.0, 1.0};
  DrawList draw_list_;
  bool redraw_queued_ = true;
  bool ambient_redraw_ = false;  // the queued redraw may wait for the ambient interval
};

}  // namespace obb
