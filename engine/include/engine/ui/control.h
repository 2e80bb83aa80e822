// engine/src/ui: the base of every user-interface control: a canvas item with a rectangle that it
// lays out, draws in and takes pointer input in.
//
// Placement. Each side of the rectangle is an anchor (0..1, a fraction of the parent's size)
// plus an offset in pixels. The parent is the nearest Control above, or the whole logical view
// when the control's parent is not a Control. Inside a Container, the container places its
// children instead, from their minimum sizes and size flags. The size never falls below the
// combined minimum size (the larger of custom_minimum_size() and what the content needs).
//
// Layout runs when something that affects it changes (text, minimum size, anchors, offsets, a
// child added or hidden, the view resized), at the end of that frame, never every frame.
// `flush_layout()` runs it at once, for code that reads sizes right after building.
//
// Drawing: `modulate` (CanvasItem) is the opacity and tint of the control and its subtree;
// scale turns about `pivot_offset()`; z_index orders it within its canvas layer.
//
// Input: pointer events are routed to the topmost control under the pointer, across canvas
// layers and z order (see gui.h). The pointer filter decides what happens there: Stop takes the
// event; Pass takes it too, and lets the parent controls see it after this one (the content of
// a button passes presses on to the button); Ignore leaves the control out of hit testing, so
// the pointer reaches what lies behind it, down to the scene (its children still count).
// Defaults: Control, Button, Panel and ColorRect stop; containers and TextureRect pass; Label
// and Spacer ignore. A full-screen control over the game that should not block it ignores.
// gui_input is emitted for every event a control sees, with positions in its local frame;
// accept_event() in a slot stops the event there.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/canvas_item.h"
#include "engine/signal.h"

namespace obb {

enum class Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

enum SizeFlags : int {
  SIZE_SHRINK_BEGIN = 0,
  SIZE_FILL = 1,
  SIZE_EXPAND = 2,
  SIZE_EXPAND_FILL = SIZE_FILL | SIZE_EXPAND,
  SIZE_SHRINK_CENTER = 4,
  SIZE_SHRINK_END = 8,
};

enum class PointerFilter { Stop, Pass, Ignore };
enum class FocusMode { None, Click };  // Click: a press gives the control the keyboard focus
enum class CursorShape { Arrow, PointingHand };

enum class LayoutPreset {
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  CenterTop,
  CenterBottom,
  Center,
  TopWide,
  BottomWide,
  FullRect,
};

class Control : public CanvasItem {
 public:
  explicit Control(std::string name = "Control");
  ~Control() override;

  // --- placement ---
  double anchor(Side side) const { return anchors_[index(side)]; }
  void set_anchor(Side side, double value);
  double offset(Side side) const { return offsets_[index(side)]; }
  void set_offset(Side side, double value);
  void set_offsets(double left, double top, double right, double bottom);
  // Anchors of a preset; the offsets are kept, so the rectangle may move.
  void set_anchors_preset(LayoutPreset preset);
  // Anchors of a preset and offsets that keep the current size there (FullRect: zero offsets).
  void set_anchors_and_offsets_preset(LayoutPreset preset);

  // In the parent control's frame (the view's for a top control). Setting them rewrites the
  // offsets for the current anchors; inside a container the container has the last word. The
  // offsets are measured against the parent as it is now: outside a tree a top control's parent
  // has no size, so size a control with stretched anchors once it is in the tree.
  Vec2 position() const { return CanvasItem::position(); }
  void set_position(Vec2 position);
  Vec2 size() const { return size_; }
  void set_size(Vec2 size);
  Rect2 rect() const { return {position(), size_}; }
  Rect2 local_rect() const { return {{0.0, 0.0}, size_}; }
  // The rectangle's top-left corner in view pixels (ignoring rotation and scale).
  Vec2 global_position() const { return to_global({0.0, 0.0}); }

  Vec2 custom_minimum_size() const { return custom_min_; }
  void set_custom_minimum_size(Vec2 size);
  // What the content needs (a label's text, a container's children); 0 x 0 for a plain control.
  virtual Vec2 minimum_size() const { return {}; }
  Vec2 combined_minimum_size() const;
  // Tells the layout that minimum_size() may have changed.
  void update_minimum_size();

  int h_size_flags() const { return h_flags_; }
  void set_h_size_flags(int flags);
  int v_size_flags() const { return v_flags_; }
  void set_v_size_flags(int flags);
  double stretch_ratio() const { return stretch_ratio_; }
  void set_stretch_ratio(double ratio);

  // False: a container parent leaves this child out and the child's own anchors and offsets
  // place it against the container's rectangle, taking no room (a band behind a row).
  bool is_placed_by_container() const { return placed_by_container_; }
  void set_placed_by_container(bool placed);

  Vec2 pivot_offset() const { return pivot_; }
  void set_pivot_offset(Vec2 pivot);
  Transform2D get_transform() const override;

  // Opacity of the control and its subtree: the alpha of `modulate`.
  double opacity() const { return modulate().a; }
  void set_opacity(double alpha);

  bool clip_contents() const { return clip_contents_; }
  void set_clip_contents(bool clip);
  bool clip_rect(Rect2& local_rect) const override;

  // Lays out every pending control of this control's tree now.
  void flush_layout();

  // --- input ---
  PointerFilter pointer_filter() const { return filter_; }
  void set_pointer_filter(PointerFilter filter) { filter_ = filter; }
  FocusMode focus_mode() const { return focus_mode_; }
  void set_focus_mode(FocusMode mode);
  bool has_focus() const;
  void grab_focus();
  void release_focus();
  CursorShape cursor_shape() const { return cursor_; }
  void set_cursor_shape(CursorShape shape) { cursor_ = shape; }
  // Whether `local_point` hits the control; the rectangle by default.
  virtual bool has_point(Vec2 local_point) const { return local_rect().contains(local_point); }

  // Every input event the control sees, positions in its local frame.
  Signal<const InputEvent&> gui_input;
  // From within gui_input (or gui_event): the event stops here.
  void accept_event() { accepted_ = true; }
  Signal<> resized;
  Signal<> pointer_entered;
  Signal<> pointer_exited;

  // The nearest Control above, if the parent chain reaches one without leaving Controls.
  Control* parent_control() const;

  // --- called by the GUI router (gui.h) ---
  // Delivers one event: the gui_event hook, then the signal; true when accepted.
  bool deliver_gui_event(const InputEvent& local_event);
  void notify_pointer_inside(bool inside);
  void notify_focus(bool focused);
  // A press this control took was taken over (a scroll area started dragging).
  virtual void pointer_cancelled() {}

  // --- called by the layout ---
  // A top control: placed by its anchors in the view, then its subtree.
  void layout_as_top();
  void layout_subtree();
  void apply_anchors(Vec2 parent_size);
  // Places the control at `rect` of its parent, as a container does.
  void set_rect_from_parent(const Rect2& rect);
  bool is_top_control() const { return parent_control() == nullptr; }

 protected:
  // Overridden by controls that react to input; call accept_event() to take it.
  virtual void gui_event(const InputEvent& /*local_event*/) {}
  virtual void size_changed() {}
  virtual void focus_changed(bool /*focused*/) {}
  virtual void hover_changed(bool /*inside*/) {}
  // Containers place their children here (and say so), instead of their anchors.
  virtual void layout_children() {}
  virtual bool places_children() const { return false; }

  void entered_tree_internal() override;
  void exiting_tree_internal() override;
  void visibility_changed() override;
  void children_changed() override;
  // Queues this control's top control for layout in its tree.
  void queue_layout();

 private:
  static std::size_t index(Side side) { return static_cast<std::size_t>(side); }
  Vec2 parent_size() const;
  void set_rect_internal(Vec2 position, Vec2 size);
  void write_offsets_from_rect();

  std::array<double, 4> anchors_{0.0, 0.0, 0.0, 0.0};
  std::array<double, 4> offsets_{0.0, 0.0, 0.0, 0.0};
  Vec2 size_;
  Vec2 custom_min_;
  mutable std::optional<Vec2> min_cache_;
  int h_flags_ = SIZE_FILL;
  int v_flags_ = SIZE_FILL;
  double stretch_ratio_ = 1.0;
  Vec2 pivot_;
  bool clip_contents_ = false;
  bool placed_by_container_ = true;
  PointerFilter filter_ = PointerFilter::Stop;
  FocusMode focus_mode_ = FocusMode::None;
  CursorShape cursor_ = CursorShape::Arrow;
  bool accepted_ = false;
};

}  // namespace obb
