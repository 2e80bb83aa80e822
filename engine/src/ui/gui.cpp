/*
 * Routes input to the controls of one scene tree and runs their queued layouts. Each event first
 * flushes pending layout, then goes by type: pointer events to the control under the pointer or
 * the one holding the press, keys to the focused control. From its target a pointer event climbs
 * through the parents until one accepts it or a Stop filter ends the way. Capture, focus, hover
 * and drag state are kept in handles, because slots may free controls at any moment; forget clears
 * a control that hides or leaves the tree.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"
#include "engine/ui/scroll_container.h"

namespace obb {

namespace {

// What a node passes down to its children during the walk: the layer, the accumulated z and the
// clip area of its ancestors.
struct HitContext {
  int layer = 0;
  ObjectId layer_id = 0;
  int z = 0;
  bool clipped = false;
  Rect2 clip;  // view pixels
};

struct Candidate {
  int layer;
  ObjectId layer_id;
  int z;
  std::size_t order;
  Control* control;
  bool clipped;
  Rect2 clip;
};

// The controls of the tree in draw order, with what clips them (the same walk the renderer's
// item collection makes).
void gather(const Node* node, const HitContext& ctx, std::vector<Candidate>& out,
            std::size_t& order) {
  // A copy, so changes made for this node reach its children but not its siblings.
  HitContext inner = ctx;
  if (const auto* layer = dynamic_cast<const CanvasLayer*>(node)) {
    if (!layer->is_visible())
      return;
    // A canvas layer starts afresh: neither z nor clipping from outside carries into it.
    inner = HitContext{layer->layer(), layer->object_id(), 0, false, {}};
  } else if (const auto* item = dynamic_cast<const CanvasItem*>(node)) {
    // Returning here skips the whole subtree, so children of a hidden item cannot be hit either.
    if (!item->is_visible())
      return;
    inner.z = item->z_as_relative() ? ctx.z + item->z_index() : item->z_index();
    if (const auto* control = dynamic_cast<const Control*>(item);
        control && control->pointer_filter() != PointerFilter::Ignore) {
      // Takes the clip from ctx, not inner: a control's own clipping limits its descendants, not
      // itself.
      out.push_back(Candidate{inner.layer, inner.layer_id, inner.z, order++,
                              const_cast<Control*>(control), ctx.clipped, ctx.clip});
    }
    if (Rect2 local; item->clip_rect(local)) {
      // The clip is an axis-aligned box in view pixels, so a rotated control clips to the bounds
      // of its rotated rectangle. Nested clips narrow each other.
      const Rect2 box = bounding_box(local, item->get_global_transform());
      inner.clip = inner.clipped ? intersection(inner.clip, box) : box;
      inner.clipped = true;
    }
  }
  for (std::size_t i = 0; i < node->child_count(); ++i)
    gather(node->child(i), inner, out, order);
}

bool is_left(const InputEvent& event) {
  const auto* b = std::get_if<PointerButtonEvent>(&event);
  return b && b->button == MouseButton::Left;
}

}  // namespace

Gui::Gui(SceneTree& tree) : tree_(tree) {
  tree_.set_gui_input_handler([this](const InputEvent& event) { return route(event); });
  // Top controls are measured against the screen, so a resize queues each of them. The walk does
  // not go below one, as its layout covers the controls under it.
  tree_.screen_resized.connect([this](Vec2) {
    std::vector<Node*> stack{tree_.root()};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      if (auto* c = dynamic_cast<Control*>(n); c && c->is_top_control()) {
        queue_layout(c);
        continue;
      }
      for (Node* child : n->children())
        stack.push_back(child);
    }
  });
}

Gui& Gui::of(SceneTree& tree) {
  return tree.module_state<Gui>();
}

Gui* Gui::find(const SceneTree& tree) {
  return tree.find_module_state<Gui>();
}

std::vector<Gui::Reachable> Gui::reachable_controls() const {
  std::vector<Candidate> all;
  std::size_t order = 0;
  gather(tree_.root(), HitContext{}, all, order);
  // Draw order, lowest first: layer, then layer id, then z, then place in the tree. Two controls
  // with equal z on one layer are thus ordered by the walk, the later one on top.
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    return std::tie(a.layer, a.layer_id, a.z, a.order) <
           std::tie(b.layer, b.layer_id, b.z, b.order);
  });
  std::vector<Reachable> out;
  out.reserve(all.size());
  // Reversed, so the control drawn last comes first and control_at can return its first match.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    out.push_back(Reachable{it->control, it->clipped, it->clip});
  return out;
}

Control* Gui::control_at(Vec2 point) const {
  for (const Reachable& r : reachable_controls()) {
    // The clip is tested in view pixels, the control's shape in its own frame.
    if (r.clipped && !r.clip.contains(point))
      continue;
    if (r.control->has_point(r.control->to_local(point)))
      return r.control;
  }
  return nullptr;
}

bool Gui::usable(Control* control) const {
  return control != nullptr && control->tree() == &tree_ && control->is_visible_in_tree();
}

Control* Gui::hovered() const {
  return hover_chain_.empty() ? nullptr : hover_chain_.front().get();
}

// The innermost control with a shape other than Arrow decides, so a plain child shows its parent's
// cursor.
CursorShape Gui::cursor_shape() const {
  for (const auto& h : hover_chain_) {
    if (const Control* c = h.get(); c && c->cursor_shape() != CursorShape::Arrow)
      return c->cursor_shape();
  }
  return CursorShape::Arrow;
}

// Lists the controls an event from `hit` may reach, innermost first. Ignore controls are left out
// without ending the climb; a Stop control is the last one included.
std::vector<Handle<Control>> Gui::chain_of(Control* hit) {
  std::vector<Handle<Control>> chain;
  for (Control* c = hit; c; c = c->parent_control()) {
    if (c->pointer_filter() == PointerFilter::Ignore)
      continue;
    chain.emplace_back(c);
    if (c->pointer_filter() == PointerFilter::Stop)
      break;
  }
  return chain;
}

bool Gui::climb(Control* from, const InputEvent& event, bool wheel) {
  // Handles: a slot may free or move controls while the event climbs.
  const std::vector<Handle<Control>> chain = chain_of(from);
  for (const auto& h : chain) {
    Control* c = h.get();
    // If a slot freed, hid or removed the next control, the climb ends there instead of jumping to
    // its parents.
    if (!usable(c))
      return false;
    if (c->deliver_gui_event(event))
      return true;
  }
  if (wheel && !chain.empty()) {
    // Wheel steps go on past the stop to the first scroll area that takes them.
    Control* last = chain.back().get();
    for (Control* c = last ? last->parent_control() : nullptr; c; c = c->parent_control()) {
      if (dynamic_cast<ScrollContainer*>(c) && c->deliver_gui_event(event))
        return true;
    }
  }
  return false;
}

void Gui::cancel_press(Control* held) {
  // The press climbed from `held`: whichever control on the way took it lets it go.
  for (const auto& h : chain_of(held)) {
    if (Control* c = h.get())
      c->pointer_cancelled();
  }
  update_hover(nullptr);  // until the release, the pointer belongs to what took it
}

void Gui::update_hover(Control* hit) {
  std::vector<Handle<Control>> now = chain_of(hit);
  // The new chain is stored before anyone is told, so handlers asking for hovered() get the new
  // answer. Exits go out before entries, and controls in both chains hear nothing.
  const std::vector<Handle<Control>> before = hover_chain_;
  hover_chain_ = now;
  for (const auto& h : before) {
    if (Control* c = h.get(); c && std::find(now.begin(), now.end(), h) == now.end())
      c->notify_pointer_inside(false);
  }
  for (const auto& h : now) {
    if (Control* c = h.get(); c && std::find(before.begin(), before.end(), h) == before.end())
      c->notify_pointer_inside(true);
  }
}

bool Gui::route(const InputEvent& event) {
  flush_layout();  // input sees the layout of what the last events built
  if (const auto* b = std::get_if<PointerButtonEvent>(&event))
    return route_button(*b);
  if (const auto* m = std::get_if<PointerMotionEvent>(&event))
    return route_motion(*m);
  // A touch event either begins or ends a touch; motion below does neither.
  if (const auto* t = std::get_if<TouchEvent>(&event))
    return route_touch(t->index, t->pressed, !t->pressed, t->position);
  if (const auto* tm = std::get_if<TouchMotionEvent>(&event))
    return route_touch(tm->index, false, false, tm->position);
  if (const auto* k = std::get_if<KeyEvent>(&event))
    return route_key(*k);
  return false;
}

bool Gui::route_button(const PointerButtonEvent& event) {
  const bool wheel = event.button == MouseButton::WheelUp || event.button == MouseButton::WheelDown;
  if (is_left(event) && !event.pressed) {
    // Read before the state is cleared. A release counts as handled when its press was, whether or
    // not a control accepts it.
    const bool had_press = capture_.alive() || scroll_dragging_;
    Control* held = capture_.get();
    capture_ = Handle<Control>();
    drag_candidate_ = Handle<ScrollContainer>();
    const bool dragged = scroll_dragging_;
    scroll_dragging_ = false;
    // After a scroll drag the release is not delivered, so letting go does not act as a click on
    // the content.
    if (usable(held) && !dragged)
      climb(held, event);
    // Hover stood still during the press, so it catches up with what is now under the pointer.
    update_hover(control_at(event.position));
    return had_press;
  }
  Control* hit = control_at(event.position);
  if (is_left(event)) {
    if (Control* stale = capture_.get(); stale && stale != hit)
      cancel_press(stale);  // its release never came (the window lost the pointer)
    capture_ = Handle<Control>();
    scroll_dragging_ = false;
    drag_candidate_ = Handle<ScrollContainer>();
  }
  // While the left button is held, wheel steps and other buttons leave the hover alone.
  if (!capture_.alive())
    update_hover(hit);
  if (hit == nullptr)
    return false;
  if (is_left(event)) {
    capture_ = hit;
    press_point_ = event.position;
    // Remembers the nearest scroll area around the hit and its scroll position; route_motion
    // decides later whether the press becomes a drag.
    for (Control* c = hit; c; c = c->parent_control()) {
      if (auto* scroll = dynamic_cast<ScrollContainer*>(c)) {
        drag_candidate_ = scroll;
        scroll_at_press_ = scroll->scroll_vertical();
        break;
      }
    }
    // Focus goes to the nearest click-focusable control up to the first Stop. If there is none,
    // the old focus stays. This precedes the climb, so press handlers already see the new focus.
    for (Control* c = hit; c; c = c->parent_control()) {
      if (c->focus_mode() == FocusMode::Click) {
        set_focus(c);
        break;
      }
      if (c->pointer_filter() == PointerFilter::Stop)
        break;
    }
  }
  // The result is not used: a press over a control counts as handled even if nobody accepts it,
  // and so does not go through to the scene.
  climb(hit, event, wheel);
  return true;
}

bool Gui::route_motion(const PointerMotionEvent& event) {
  ScrollContainer* scroll = drag_candidate_.get();
  if (event.left_held && scroll != nullptr && usable(scroll)) {
    // The press stays with the control until the pointer has moved vertically beyond the
    // threshold. Then the control loses it through cancel_press and the scroll area takes the
    // capture, which also makes the later release count as handled.
    if (!scroll_dragging_ && scroll->can_scroll() &&
        std::abs(event.position.y - press_point_.y) > ScrollContainer::DRAG_THRESHOLD) {
      scroll_dragging_ = true;
      if (Control* held = capture_.get(); held && held != scroll)
        cancel_press(held);
      capture_ = scroll;
    }
    // Pressed at y 300 with the scroll at 40, the pointer now at 270: the scroll is set to 40 +
    // 300 - 270 = 70.
    if (scroll_dragging_) {
      // The content follows the pointer from where it went down, the threshold included.
      scroll->set_scroll_vertical(scroll_at_press_ + press_point_.y - event.position.y);
      return true;
    }
  }
  // The captured control keeps getting motion wherever the pointer goes, and the event stays
  // handled even if that control is no longer usable.
  if (Control* held = capture_.get()) {
    if (usable(held))
      climb(held, event);
    return true;
  }
  Control* hit = control_at(event.position);
  update_hover(hit);
  if (event.left_held || hit == nullptr)
    return false;  // a drag the scene started, or nothing here
  climb(hit, event);
  return true;
}

// Decides only whether the GUI claims a touch; no control is handed the event here. The place
// where it begins settles this until it ends, so a touch begun on empty space stays with the scene
// even when it slides over a control.
bool Gui::route_touch(int index, bool begins, bool ends, Vec2 position) {
  const auto taken = std::find(taken_touches_.begin(), taken_touches_.end(), index);
  if (begins) {
    if (taken != taken_touches_.end())
      taken_touches_.erase(taken);  // a lost release: start afresh
    if (control_at(position) == nullptr)
      return false;
    taken_touches_.push_back(index);
    return true;
  }
  if (taken == taken_touches_.end())
    return false;
  if (ends)
    taken_touches_.erase(taken);
  return true;
}

// Keys go to the focused control alone and do not climb to its parents.
bool Gui::route_key(const KeyEvent& event) {
  Control* focus = focus_.get();
  if (!usable(focus))
    return false;
  return focus->deliver_gui_event(event);
}

void Gui::set_focus(Control* control) {
  Control* old = focus_.get();
  if (old == control)
    return;
  // Changed before the notifications, so has_focus() already gives the new answer in both
  // handlers. The old control hears first.
  focus_ = control;
  if (old)
    old->notify_focus(false);
  if (control)
    control->notify_focus(true);
}

// The state is cleared before each notification, so a handler no longer finds this control focused
// or hovered.
void Gui::forget(Control* control) {
  const Handle<Control> h(control);
  if (capture_ == h)
    capture_ = Handle<Control>();
  if (focus_ == h) {
    focus_ = Handle<Control>();
    control->notify_focus(false);
  }
  if (std::find(hover_chain_.begin(), hover_chain_.end(), h) != hover_chain_.end()) {
    std::erase(hover_chain_, h);
    control->notify_pointer_inside(false);
  }
}

void Gui::queue_layout(Control* top) {
  const Handle<Control> h(top);
  if (std::find(layout_queue_.begin(), layout_queue_.end(), h) == layout_queue_.end())
    layout_queue_.push_back(h);
  // One deferred call serves many requests. During a flush none is needed, as the running loop
  // picks up new entries in its next pass.
  if (layout_scheduled_ || flushing_)
    return;
  layout_scheduled_ = true;
  tree_.call_deferred(nullptr, [this] {
    layout_scheduled_ = false;
    flush_layout();
  });
}

void Gui::flush_layout() {
  // A handler that calls flush_layout during a pass returns at once instead of nesting a second
  // one.
  if (flushing_ || layout_queue_.empty())
    return;
  flushing_ = true;
  // A wrapping label's height follows its width, so a pass may ask for another; a few settle
  // every layout built from containers and labels.
  constexpr int MAX_PASSES = 4;
  for (int pass = 0; pass < MAX_PASSES && !layout_queue_.empty(); ++pass) {
    std::vector<Handle<Control>> batch;
    // Swapped out, so requests made during this pass land in the emptied queue and wait for the
    // next.
    batch.swap(layout_queue_);
    for (const auto& h : batch) {
      Control* c = h.get();
      // Since it was queued, the control may have been freed, left the tree or gained a parent
      // control, whose own layout then covers it.
      if (c && c->tree() == &tree_ && c->is_top_control())
        c->layout_as_top();
    }
  }
  // Requests left after the last pass are dropped, so a layout that keeps asking cannot hold up
  // the frame.
  layout_queue_.clear();
  flushing_ = false;
}

}  // namespace obb
