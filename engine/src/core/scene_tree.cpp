/*
 * Drives the node tree frame by frame. frame_at() runs calls held from the last frame, then input,
 * timers, tweens, process(), end-of-frame work and redraws, so drawing sees the results of all the
 * others. Callbacks may add or free nodes at almost any point, which is why queues are swapped out
 * before use and nodes are visited through handles. Visual changes gather in changed_, which feeds
 * the ambient redraw pacing and is_animating(). collect_render_items() flattens the tree into a
 * sorted list for drawing.
 */
#include "engine/scene_tree.h"

#include <algorithm>
#include <tuple>

#include "engine/canvas_item.h"
#include "engine/canvas_layer.h"
#include "engine/console.h"
#include "obb/color_mix.h"
#include "timer_state.h"

namespace obb {

namespace {

constexpr double DEADLINE_EPSILON = 1e-9;  // see timer.h: tick-derived times meet deadlines

SceneTree* current_tree = nullptr;

// A timer without an owner waits until it fires or is cancelled; an owned one also ends with its
// owner.
bool timer_pending(const TimerState& t) {
  return t.active && (!t.owned || t.owner.alive());
}

}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
  current_tree = this;
  // The root enters at once, so that whatever is added below it later enters and becomes ready
  // straight away.
  root_->propagate_enter(this);
  root_->propagate_ready();
}

SceneTree::~SceneTree() {
  // Exit handlers run first, while all nodes and queues still exist. The queues are cleared after
  // the nodes, so calls added by leaving nodes are dropped without running.
  root_->propagate_exit();
  destroy_subtree(std::move(root_));
  tweens_.clear();
  timers_.clear();
  deferred_.clear();
  next_frame_.clear();
  module_states_.clear();  // after the nodes, which may still use them while they leave
  if (current_tree == this)
    current_tree = nullptr;
}

SceneTree* SceneTree::current() {
  return current_tree;
}

// Destroys from the deepest last child upwards, detaching each node before it goes. It runs no
// exit handlers, so the subtree must have left the tree beforehand.
void SceneTree::destroy_subtree(std::unique_ptr<Node> node) {
  while (!node->children_.empty()) {
    std::unique_ptr<Node> child = std::move(node->children_.back());
    node->children_.pop_back();
    child->parent_ = nullptr;
    destroy_subtree(std::move(child));
  }
  node->unregister_object();
  node.reset();
}

void SceneTree::change_scene(SceneFactory factory) {
  // During a frame the factory only waits here for the end of the frame, and a later request
  // replaces an earlier one.
  pending_scene_ = std::move(factory);
  if (!in_frame_)
    apply_scene_change();
}

void SceneTree::apply_scene_change() {
  if (!pending_scene_)
    return;
  SceneFactory factory = std::move(*pending_scene_);
  // Emptied before any handler or the factory runs, so a change_scene() made by them is kept as a
  // new request.
  pending_scene_.reset();
  scene_changed_this_frame_ = true;
  if (Node* old = current_scene_.get(); old && old->parent_) {
    // The old scene is gone before the factory runs, so the two never exist side by side.
    destroy_subtree(old->parent_->remove_child(old));
  }
  std::unique_ptr<Node> scene = factory ? factory() : nullptr;
  if (!scene) {
    console::print("SceneTree: ERROR: the scene factory made no scene");
    return;
  }
  current_scene_ = root_->add_child(std::move(scene));
}

void SceneTree::frame_at(double now_seconds) {
  in_frame_ = true;
  ++frame_count_;
  // Time never runs backwards: with time_ at 5.0, a frame at 4.9 gets dt 0 and time_ stays 5.0.
  const double dt = std::max(0.0, now_seconds - time_);
  time_ = std::max(time_, now_seconds);
  scene_changed_this_frame_ = false;

  std::vector<OwnedCall> resumed;
  // Swapped out first, so a call_next_frame() made by one of these calls waits for the next frame.
  resumed.swap(next_frame_);
  for (const auto& call : resumed)
    run_owned(call);

  std::deque<QueuedInput> inputs;
  // Events and notices share one queue and keep their arrival order; what handlers push now waits
  // for the next frame.
  inputs.swap(input_queue_);
  input_this_frame_ = !inputs.empty();
  for (const auto& item : inputs) {
    if (const auto* event = std::get_if<InputEvent>(&item)) {
      route_input(*event);
    } else {
      deliver_notice(std::get<AppNotice>(item));
    }
  }

  fire_timers();
  advance_tweens(dt);
  run_process(dt);
  flush_end_of_frame();
  redraw_items();

  // Changes made between frames are still in changed_ here and count towards this frame.
  last_frame_changed_ = changed_;
  changed_ = false;
  in_frame_ = false;
}

void SceneTree::push_input(const InputEvent& event) {
  input_queue_.emplace_back(event);
}

void SceneTree::push_notice(AppNotice notice) {
  input_queue_.emplace_back(notice);
}

void SceneTree::collect_pre_order(Node* node, std::vector<Handle<Node>>& out) const {
  out.emplace_back(node);
  for (const auto& child : node->children_)
    collect_pre_order(child.get(), out);
}

// The key handler goes first, then the Gui handler, then the nodes in reverse pre-order: for a
// root with children A (holding A1) and B, that is B, A1, A, root. The first one to return true
// ends the search.
void SceneTree::route_input(const InputEvent& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event); key && key_handler_ && key_handler_(*key)) {
    return;
  }
  if (gui_handler_ && gui_handler_(event))
    return;
  std::vector<Handle<Node>> nodes;
  collect_pre_order(root_.get(), nodes);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    Node* n = it->get();
    if (n && n->tree_ == this && !n->queued_free_ && n->unhandled_input(event))
      return;
  }
}

// Unlike input, a notice is not consumed: it goes to the nodes from parents to children, and
// listeners of app_notice hear it last.
void SceneTree::deliver_notice(AppNotice notice) {
  std::vector<Handle<Node>> nodes;
  collect_pre_order(root_.get(), nodes);
  for (const auto& h : nodes) {
    Node* n = h.get();
    if (n && n->tree_ == this)
      n->notification(notice);
  }
  app_notice.emit(notice);
}

Timer SceneTree::create_timer(Node* owner, double seconds, std::function<void()> callback) {
  auto state = std::make_shared<TimerState>();
  state->owner = Handle<Node>(owner);
  state->owned = owner != nullptr;
  // Counted from the frame time, not from the moment of the call. A negative delay becomes 0,
  // which is due the next time timers are fired.
  state->deadline = time_ + std::max(0.0, seconds);
  state->seq = ++next_timer_seq_;
  state->callback = std::move(callback);
  state->tree = this;
  timers_.push_back(state);
  return Timer(state);
}

void SceneTree::fire_timers() {
  // Collected before any callback runs, so timers_ can grow safely and a timer started by a
  // callback waits for the next frame, even with no delay.
  std::vector<std::shared_ptr<TimerState>> due;
  for (const auto& t : timers_) {
    if (timer_pending(*t) && t->deadline <= time_ + DEADLINE_EPSILON)
      due.push_back(t);
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    // Equal deadlines fire in order of creation.
    return std::tie(a->deadline, a->seq) < std::tie(b->deadline, b->seq);
  });
  for (const auto& t : due) {
    if (!timer_pending(*t))
      continue;  // cancelled or orphaned by an earlier callback
    // Switched off before the callback, so the timer already counts as finished while its callback
    // runs.
    t->active = false;
    if (t->callback)
      t->callback();
  }
  std::erase_if(timers_, [](const auto& t) { return !timer_pending(*t); });
}

std::optional<double> SceneTree::next_timer_deadline() const {
  std::optional<double> earliest;
  for (const auto& t : timers_) {
    if (timer_pending(*t) && (!earliest || t->deadline < *earliest))
      earliest = t->deadline;
  }
  return earliest;
}

Tween* SceneTree::create_tween(Node* owner) {
  // Each tween has its own allocation, so the returned pointer survives growth of the list. It
  // ends with the first sweep after the tween stops or its owner dies.
  tweens_.push_back(std::make_unique<Tween>(owner));
  return tweens_.back().get();
}

void SceneTree::advance_tweens(double dt) {
  // Tweens created meanwhile start advancing next frame.
  const std::size_t count = tweens_.size();
  // Goes by index because a callback may create tweens and reallocate the vector; finished ones
  // are erased only in the sweep afterwards.
  for (std::size_t i = 0; i < count; ++i)
    tweens_[i]->advance(dt);
  sweep_tweens();
}

void SceneTree::sweep_tweens() {
  std::erase_if(tweens_, [](const auto& t) { return !t->is_running() || !t->owner_alive(); });
}

void SceneTree::run_process(double dt) {
  // Nodes added by a process() call are not in this snapshot and get their first turn next frame.
  std::vector<Handle<Node>> nodes;
  collect_pre_order(root_.get(), nodes);
  for (const auto& h : nodes) {
    Node* n = h.get();
    if (n && n->tree_ == this && !n->queued_free_)
      n->process(dt);
  }
}

void SceneTree::call_deferred(Node* owner, std::function<void()> callback) {
  deferred_.push_back(OwnedCall{Handle<Node>(owner), owner != nullptr, std::move(callback)});
}

void SceneTree::call_next_frame(Node* owner, std::function<void()> callback) {
  next_frame_.push_back(OwnedCall{Handle<Node>(owner), owner != nullptr, std::move(callback)});
}

void SceneTree::run_owned(const OwnedCall& call) {
  // Calls without an owner run in any case; an owned call is dropped once its owner is gone.
  if (call.owned && !call.owner.alive())
    return;
  if (call.callback)
    call.callback();
}

void SceneTree::flush_end_of_frame() {
  // A scene whose ready() changes scene again waits for the next frame, so this always ends.
  auto scene_due = [this] { return pending_scene_ && !scene_changed_this_frame_; };
  do {
    while (!deferred_.empty()) {
      // Taken off the queue before it runs, since the call may defer more. Those run in this same
      // frame, after the ones already waiting.
      OwnedCall call = std::move(deferred_.front());
      deferred_.pop_front();
      run_owned(call);
    }
    // Frees come after the deferred calls, and their exit handlers may defer calls or queue more
    // frees, hence the outer loop.
    free_queued();
    if (scene_due())
      apply_scene_change();
  } while (!deferred_.empty() || !free_queue_.empty() || scene_due());
  sweep_tweens();
}

void SceneTree::queue_free(Node* node) {
  if (node)
    free_queue_.emplace_back(node);
}

void SceneTree::request_redraw(CanvasItem* item) {
  redraw_queue_.emplace_back(item);
  changed_ = true;
}

void SceneTree::request_ambient_redraw(CanvasItem* item) {
  ambient_queue_.emplace_back(item);
}

bool SceneTree::ambient_redraw_due() const {
  // Ambient redraws join a frame that changes anyway or had input. Otherwise they wait out the
  // interval: with 0.5 and a last change at 10.0, a frame at 10.3 holds them and one at 10.5 draws
  // them. An interval of 0 or less removes the wait.
  return changed_ || input_this_frame_ || ambient_interval_ <= 0.0 ||
         time_ - last_change_time_ >= ambient_interval_;
}

void SceneTree::redraw_items() {
  std::vector<Handle<CanvasItem>> items;
  // Swapped out, so a redraw requested from within draw() goes to the next frame's queue.
  items.swap(redraw_queue_);
  if (!ambient_queue_.empty() && ambient_redraw_due()) {
    items.insert(items.end(), ambient_queue_.begin(), ambient_queue_.end());
    ambient_queue_.clear();
    changed_ = true;
  }
  if (changed_)
    last_change_time_ = time_;
  for (const auto& h : items) {
    CanvasItem* item = h.get();
    if (item && item->tree() == this)
      item->redraw_now();
  }
}

bool SceneTree::is_animating() const {
  // A change in the last frame still counts, which keeps this true for one more frame. Pending
  // timers alone do not count; next_timer_deadline() reports those.
  if (changed_ || last_frame_changed_ || activities_ > 0)
    return true;
  if (!redraw_queue_.empty() || !ambient_queue_.empty() || !deferred_.empty() ||
      !next_frame_.empty())
    return true;
  if (!input_queue_.empty() || !free_queue_.empty() || pending_scene_)
    return true;
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [](const auto& t) { return t->is_running() && t->owner_alive(); });
}

void SceneTree::set_screen_size(Vec2 size) {
  if (size == screen_size_)
    return;
  screen_size_ = size;
  // Set before the signal, so listeners run with the new size and the change already recorded.
  changed_ = true;
  screen_resized.emit(size);
}

namespace {

// What a node hands down to its children while the tree is walked. Each level works on its own
// copy, so siblings do not affect one another.
struct DrawContext {
  int layer = 0;
  ObjectId layer_id = 0;  // layers are ordered by creation, and ids grow with creation
  Transform2D transform;
  Color modulate{1.0, 1.0, 1.0, 1.0};
  int z = 0;
  bool clipped = false;
  Rect2 clip;
};

struct Sortable {
  int layer;
  ObjectId layer_id;
  int z;
  RenderItem item;
};

// Walks in pre-order and adds an entry for each visible item that has commands. A hidden node
// drops its whole subtree.
void collect(const Node* node, const DrawContext& ctx, std::vector<Sortable>& out) {
  DrawContext inner = ctx;
  if (const auto* layer = dynamic_cast<const CanvasLayer*>(node)) {
    if (!layer->is_visible())
      return;
    // A layer starts from a clean context, so the transform, tint, z and clip of its ancestors do
    // not reach its children.
    inner = DrawContext{};
    inner.layer = layer->layer();
    inner.layer_id = layer->object_id();
  } else if (const auto* item = dynamic_cast<const CanvasItem*>(node)) {
    if (!item->is_visible())
      return;
    inner.transform = ctx.transform * item->get_transform();
    inner.modulate = multiply(ctx.modulate, item->modulate());
    inner.z = item->z_as_relative() ? ctx.z + item->z_index() : item->z_index();
    if (Rect2 local; item->clip_rect(local)) {
      const Rect2 box = bounding_box(local, inner.transform);
      // Clips are boxes in the layer's space, and nested ones shrink to their overlap. The result
      // applies to the clipping item itself as well as to its children.
      inner.clip = inner.clipped ? intersection(inner.clip, box) : box;
      inner.clipped = true;
    }
    // An item without commands adds no entry, but its children still inherit its context.
    if (!item->draw_list().commands.empty()) {
      out.push_back(Sortable{
          inner.layer, inner.layer_id, inner.z,
          RenderItem{&item->draw_list(), inner.transform,
                     multiply(inner.modulate, item->self_modulate()), inner.clipped, inner.clip}});
    }
  }
  for (std::size_t i = 0; i < node->child_count(); ++i)
    collect(node->child(i), inner, out);
}

}  // namespace

void SceneTree::collect_render_items(std::vector<RenderItem>& out) const {
  std::vector<Sortable> items;
  collect(root_.get(), DrawContext{}, items);
  // The sort must be stable: entries with equal keys keep pre-order, so parents are drawn before
  // children and earlier siblings before later ones. Nodes outside a layer have layer 0 and id 0,
  // which puts them before a CanvasLayer numbered 0, whose id is at least 1.
  std::stable_sort(items.begin(), items.end(), [](const Sortable& a, const Sortable& b) {
    return std::tie(a.layer, a.layer_id, a.z) < std::tie(b.layer, b.layer_id, b.z);
  });
  out.clear();
  out.reserve(items.size());
  // The entries point at draw lists inside the items, so they must be used before those items are
  // freed.
  for (auto& s : items)
    out.push_back(s.item);
}

}  // namespace obb
