// engine/src/ui: the per-tree side of the user interface: pointer routing to controls, hover, press
// capture, keyboard focus, the cursor shape, and the queue of controls waiting to be laid out. A
// tree gets one the first time a Control enters it; it then handles the tree's GUI stage of input
// (after the controller's key handler, before the scene's unhandled input).
//
// Routing:
// - A pointer event goes to the topmost control under it: canvas layers from the highest number
//   down, within a layer by z index, then reverse tree order; hidden controls, the parts of
//   controls clipped away by an ancestor, and controls with the Ignore filter are skipped. The
//   control found sees the event, then its parent controls while the filters say Pass, up to the
//   first Stop or the first control that accepts it. Either way the event is taken: it does not
//   reach controls behind, nor the scene. Only Ignore lets the pointer through.
// - A press keeps the pointer with the control found until the release: the motion in between
//   and the release go there, wherever the pointer is, unless a scroll area under the press
//   starts dragging and takes it over. A release or a drag whose press went to the scene is left
//   to the scene.
// - Wheel steps climb past stopping controls to the first control that accepts them (a scroll
//   area behind a button).
// - Touch events are not delivered to controls, which act on the primary-pointer events that
//   follow each touch of finger 0; a touch that begins over a control is taken, with its motion
//   and release, so the scene never sees it.
// - Key events go to the control with the focus, if any.
// - The hover chain is the control under the pointer and its parent controls up to the first
//   Stop; each is told when the pointer enters and leaves it.
#pragma once

#include <optional>
#include <vector>

#include "engine/input_event.h"
#include "engine/object.h"
#include "engine/ui/control.h"

namespace obb {

class SceneTree;
class ScrollContainer;

class Gui {
 public:
  explicit Gui(SceneTree& tree);
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  static Gui& of(SceneTree& tree);
  static Gui* find(const SceneTree& tree);

  // The GUI stage of routing; true when a control took the event.
  bool route(const InputEvent& event);

  // A control that pointer events can reach, with the part of the view (view pixels) that its
  // clipping ancestors leave it when `clipped`.
  struct Reachable {
    Control* control;
    bool clipped;
    Rect2 clip;
  };
  // Every shown control that pointer events can reach, topmost first.
  std::vector<Reachable> reachable_controls() const;
  // The topmost control that pointer events at `point` (view pixels) would reach first.
  Control* control_at(Vec2 point) const;
  // The control under the pointer at the last pointer event (nullptr: none).
  Control* hovered() const;
  Control* focused() const { return focus_.get(); }
  CursorShape cursor_shape() const;

  void set_focus(Control* control);
  void forget(Control* control);  // a control left the tree

  void queue_layout(Control* top);
  void flush_layout();

 private:
  bool route_button(const PointerButtonEvent& event);
  bool route_motion(const PointerMotionEvent& event);
  bool route_touch(int index, bool begins, bool ends, Vec2 position);
  bool route_key(const KeyEvent& event);
  // Delivers to `from` and its parent controls as the filters say; `taker` gets the control
  // that took it. True when taken.
  // Delivers to `from`, then up through passing parents; true when a control accepted it.
  bool climb(Control* from, const InputEvent& event, bool wheel = false);
  void update_hover(Control* hit);
  void cancel_press(Control* held);
  static std::vector<Handle<Control>> chain_of(Control* hit);
  bool usable(Control* control) const;

  SceneTree& tree_;
  std::vector<Handle<Control>> hover_chain_;
  Handle<Control> capture_;
  Handle<Control> focus_;
  Handle<ScrollContainer> drag_candidate_;
  Vec2 press_point_;
  double scroll_at_press_ = 0.0;
  bool scroll_dragging_ = false;
  std::vector<int> taken_touches_;
  std::vector<Handle<Control>> layout_queue_;
  bool layout_scheduled_ = false;
  bool flushing_ = false;
};

}  // namespace obb
