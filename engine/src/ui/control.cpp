/*
 * Keeps a control's rectangle in step with its anchors and offsets, caches its minimum size and
 * hands it input. A change that affects layout queues the topmost control of the branch with Gui,
 * which later calls layout_as_top; from there rectangles are worked out parent first, down the
 * tree. Rectangles set directly are written back into the offsets, so the next layout reproduces
 * them. Minimum sizes travel the other way: a change clears the caches of the control and its
 * ancestors.
 */
#include "engine/ui/control.h"

#include <algorithm>

#include "engine/scene_tree.h"
#include "engine/ui/gui.h"

namespace obb {

namespace {

struct PresetAnchors {
  double left, top, right, bottom;
};

PresetAnchors anchors_of(LayoutPreset preset) {
  switch (preset) {
    case LayoutPreset::TopLeft:
      return {0, 0, 0, 0};
    case LayoutPreset::TopRight:
      return {1, 0, 1, 0};
    case LayoutPreset::BottomLeft:
      return {0, 1, 0, 1};
    case LayoutPreset::BottomRight:
      return {1, 1, 1, 1};
    case LayoutPreset::CenterTop:
      return {0.5, 0, 0.5, 0};
    case LayoutPreset::CenterBottom:
      return {0.5, 1, 0.5, 1};
    case LayoutPreset::Center:
      return {0.5, 0.5, 0.5, 0.5};
    case LayoutPreset::TopWide:
      return {0, 0, 1, 0};
    case LayoutPreset::BottomWide:
      return {0, 1, 1, 1};
    case LayoutPreset::FullRect:
      return {0, 0, 1, 1};
  }
  return {0, 0, 0, 0};
}

// Moves a point given in view pixels into `control`'s frame, for the events it is handed.
InputEvent to_local_event(const Control& control, const InputEvent& event) {
  InputEvent local = event;
  std::visit(
      [&control](auto& e) {
        using E = std::decay_t<decltype(e)>;
        // Key events carry no position, so they pass through unchanged.
        if constexpr (!std::is_same_v<E, KeyEvent>)
          e.position = control.to_local(e.position);
      },
      local);
  return local;
}

}  // namespace

Control::Control(std::string name) : CanvasItem(std::move(name)) {}

Control::~Control() = default;

void Control::set_anchor(Side side, double value) {
  if (anchors_[index(side)] == value)
    return;
  anchors_[index(side)] = value;
  queue_layout();
}

void Control::set_offset(Side side, double value) {
  if (offsets_[index(side)] == value)
    return;
  offsets_[index(side)] = value;
  queue_layout();
}

void Control::set_offsets(double left, double top, double right, double bottom) {
  offsets_ = {left, top, right, bottom};
  queue_layout();
}

// Offsets stay as they are, so the control moves at the next layout: with a left offset of 10 in a
// 200 wide parent, going from TopLeft to TopRight takes its left edge from 10 to 210.
void Control::set_anchors_preset(LayoutPreset preset) {
  const PresetAnchors a = anchors_of(preset);
  anchors_ = {a.left, a.top, a.right, a.bottom};
  queue_layout();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset) {
  const PresetAnchors a = anchors_of(preset);
  anchors_ = {a.left, a.top, a.right, a.bottom};
  const Vec2 s = size_;
  // Along each axis: stretched anchors get zero offsets, a point anchor keeps the size there,
  // centred on a middle anchor.
  auto place = [](double lo, double hi, double length, double& off_lo, double& off_hi) {
    if (lo != hi) {
      off_lo = 0.0;
      off_hi = 0.0;
      return;
    }
    // For a length of 100, the offsets become -50 and 50 on a middle anchor, -100 and 0 on a far
    // one, 0 and 100 on a near one.
    const double start = lo == 0.5 ? -length / 2.0 : (lo == 1.0 ? -length : 0.0);
    off_lo = start;
    off_hi = start + length;
  };
  place(a.left, a.right, s.x, offsets_[0], offsets_[2]);
  place(a.top, a.bottom, s.y, offsets_[1], offsets_[3]);
  queue_layout();
}

void Control::set_position(Vec2 position) {
  // Nothing inside depends on where the control is, so moving it (a tween, every frame) needs
  // no layout: the offsets now say the same as the rectangle.
  set_rect_internal(position, size_);
  write_offsets_from_rect();
}

// Unlike a move, a new size affects the children, whose anchors are resolved against it, so a
// layout is queued.
void Control::set_size(Vec2 size) {
  set_rect_internal(position(), size);
  write_offsets_from_rect();
  queue_layout();
}

// Called by a container during its layout pass. It queues no layout itself, since layout_subtree
// goes on into the child right afterwards.
void Control::set_rect_from_parent(const Rect2& rect) {
  set_rect_internal(rect.position, rect.size);
  write_offsets_from_rect();
}

// The inverse of apply_anchors; without it the next layout would undo a rectangle set directly.
// With both horizontal anchors at 0.5, a parent 200 wide, x 80 and width 40, the offsets become
// -20 and 20.
void Control::write_offsets_from_rect() {
  const Vec2 parent = parent_size();
  const Vec2 p = position();
  offsets_[0] = p.x - anchors_[0] * parent.x;
  offsets_[1] = p.y - anchors_[1] * parent.y;
  offsets_[2] = p.x + size_.x - anchors_[2] * parent.x;
  offsets_[3] = p.y + size_.y - anchors_[3] * parent.y;
}

void Control::set_rect_internal(Vec2 position, Vec2 size) {
  const Vec2 min = combined_minimum_size();
  // The minimum always holds: a smaller request grows to the right and downwards, because the
  // position is kept. This also absorbs negative sizes from crossed offsets, provided the minimum
  // is not negative.
  size = {std::max(size.x, min.x), std::max(size.y, min.y)};
  CanvasItem::set_position(position);
  if (size == size_)
    return;
  // Stored before the notifications, so size_changed and the resized slots read the new size.
  size_ = size;
  queue_redraw();
  size_changed();
  resized.emit();
}

void Control::apply_anchors(Vec2 parent) {
  const double left = anchors_[0] * parent.x + offsets_[0];
  const double top = anchors_[1] * parent.y + offsets_[1];
  const double right = anchors_[2] * parent.x + offsets_[2];
  const double bottom = anchors_[3] * parent.y + offsets_[3];
  set_rect_internal({left, top}, {right - left, bottom - top});
}

// A control whose parent is not a Control is measured against the screen, and outside a tree
// against a zero size.
Vec2 Control::parent_size() const {
  if (const Control* up = parent_control())
    return up->size();
  if (const SceneTree* t = tree())
    return t->screen_size();
  return {};
}

void Control::set_custom_minimum_size(Vec2 size) {
  if (size == custom_min_)
    return;
  custom_min_ = size;
  update_minimum_size();
}

// Computed on demand and kept until update_minimum_size clears it, so whatever a minimum_size
// override depends on must call that when it changes.
Vec2 Control::combined_minimum_size() const {
  if (!min_cache_) {
    const Vec2 content = minimum_size();
    min_cache_ = Vec2{std::max(content.x, custom_min_.x), std::max(content.y, custom_min_.y)};
  }
  return *min_cache_;
}

void Control::update_minimum_size() {
  // Ancestors may derive their minimum from this one, so clearing only this cache would leave
  // theirs stale. The walk ends at the first parent that is not a Control.
  for (Control* c = this; c; c = c->parent_control())
    c->min_cache_.reset();
  queue_layout();
}

void Control::set_h_size_flags(int flags) {
  if (flags == h_flags_)
    return;
  h_flags_ = flags;
  update_minimum_size();  // containers place by flags
}

void Control::set_v_size_flags(int flags) {
  if (flags == v_flags_)
    return;
  v_flags_ = flags;
  update_minimum_size();
}

void Control::set_stretch_ratio(double ratio) {
  if (ratio == stretch_ratio_)
    return;
  stretch_ratio_ = ratio;
  queue_layout();
}

void Control::set_placed_by_container(bool placed) {
  if (placed == placed_by_container_)
    return;
  placed_by_container_ = placed;
  // The parent is updated, not this control: laid_out_children now includes or skips it, which
  // changes the parent's minimum.
  if (Control* up = parent_control())
    up->update_minimum_size();
}

void Control::set_pivot_offset(Vec2 pivot) {
  if (pivot == pivot_)
    return;
  pivot_ = pivot;
  visual_changed();
}

Transform2D Control::get_transform() const {
  // Applied right to left: the pivot goes to the origin, the control is scaled, then rotated, then
  // moved into place. The pivot point therefore stays at position + pivot_ under any scale or
  // rotation.
  return Transform2D::translation(position() + pivot_) * Transform2D::rotation_degrees(rotation()) *
         Transform2D::scaling(scale()) * Transform2D::translation(Vec2{0, 0} - pivot_);
}

void Control::set_opacity(double alpha) {
  Color c = modulate();
  c.a = alpha;
  set_modulate(c);
}

void Control::set_clip_contents(bool clip) {
  if (clip == clip_contents_)
    return;
  clip_contents_ = clip;
  visual_changed();
}

bool Control::clip_rect(Rect2& local_rect) const {
  if (!clip_contents_)
    return false;
  local_rect = this->local_rect();
  return true;
}

void Control::flush_layout() {
  if (SceneTree* t = tree())
    Gui::of(*t).flush_layout();
}

void Control::set_focus_mode(FocusMode mode) {
  focus_mode_ = mode;
  if (mode == FocusMode::None)
    release_focus();
}

bool Control::has_focus() const {
  const Gui* gui = tree() ? Gui::find(*tree()) : nullptr;
  return gui && gui->focused() == this;
}

void Control::grab_focus() {
  if (focus_mode_ != FocusMode::None && tree())
    Gui::of(*tree()).set_focus(this);
}

void Control::release_focus() {
  if (has_focus())
    Gui::of(*tree()).set_focus(nullptr);
}

Control* Control::parent_control() const {
  return dynamic_cast<Control*>(parent());
}

// Runs the virtual handler first, then the signal; either can mark the event accepted. The result
// tells Gui::climb whether to stop.
bool Control::deliver_gui_event(const InputEvent& event) {
  const InputEvent local = to_local_event(*this, event);
  const Handle<Control> self(this);
  accepted_ = false;
  gui_event(local);
  // gui_event may have freed this control, in which case no member may be touched any more.
  if (self.alive())
    gui_input.emit(local);
  if (!self.alive())
    return true;  // a slot freed the control: the event was for it
  const bool taken = accepted_;
  accepted_ = false;
  return taken;
}

void Control::notify_pointer_inside(bool inside) {
  hover_changed(inside);
  if (inside) {
    pointer_entered.emit();
  } else {
    pointer_exited.emit();
  }
}

void Control::notify_focus(bool focused) {
  focus_changed(focused);
}

void Control::layout_as_top() {
  apply_anchors(parent_size());
  layout_subtree();
}

void Control::layout_subtree() {
  // Containers place their children first, so each child has its final size before its own subtree
  // is laid out.
  layout_children();
  const bool placed = places_children();
  for (Node* n : children()) {
    auto* child = dynamic_cast<Control*>(n);
    if (child == nullptr)
      continue;
    // Children that opted out of container placement still follow their anchors inside this
    // control.
    if (!placed || !child->placed_by_container_)
      child->apply_anchors(size_);
    child->layout_subtree();
  }
}

// Queues only the topmost control, as its layout covers the whole branch. Outside a tree nothing
// is queued; entering one asks again through update_minimum_size.
void Control::queue_layout() {
  if (SceneTree* t = tree()) {
    Control* top = this;
    while (Control* up = top->parent_control())
      top = up;
    Gui::of(*t).queue_layout(top);
  }
}

void Control::entered_tree_internal() {
  CanvasItem::entered_tree_internal();
  Gui::of(*tree());
  update_minimum_size();
}

void Control::exiting_tree_internal() {
  // Needs the parent link and tree() still in place, so it has to run before the control is
  // detached.
  if (Control* up = parent_control())
    up->update_minimum_size();
  Gui::of(*tree()).forget(this);
}

void Control::visibility_changed() {
  if (Control* up = parent_control()) {
    up->update_minimum_size();  // containers leave hidden children out
  } else {
    queue_layout();
  }
  // A hidden control gives up the pointer capture, focus and hover it holds.
  if (!is_visible() && tree())
    Gui::of(*tree()).forget(this);
}

void Control::children_changed() {
  update_minimum_size();
}

}  // namespace obb
