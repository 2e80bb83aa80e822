// engine/src/core: the scene tree and its frame loop. The backend owns one SceneTree, tells it the
// time and the screen size, pushes input, runs frames and renders what collect_render_items()
// returns.
//
// One frame (frame_at / frame), in this order:
//   1. calls queued with call_next_frame() ("wait one frame") run;
//   2. queued input events and notices are routed (see push_input);
//   3. due timers fire (by deadline, then creation order), then tweens advance by dt;
//   4. process(dt) of every node, in tree order;
//   5. deferred calls run until none are left (calls queued meanwhile run in the same flush),
//      then queued frees happen (children first) and a pending scene change is applied; this
//      repeats while either queued more work;
//   6. items that asked for it redraw (draw() records their draw lists).
// The backend renders after frame() returns.
//
// Ambient redraws (CanvasItem::queue_ambient_redraw: a slowly moving background) wait while
// nothing else changes on screen, so that a window at rest presents a few frames a second rather
// than sixty; input, timers, tweens and process() still run every frame. They happen on the first
// frame that has input or any other change, or once the ambient interval has passed since the
// last frame that changed the screen. The interval is 0 unless the backend sets it: headless and
// scripted runs, and their screenshots, redraw every frame.
//
// Time: the backend passes absolute times, so that a clock of integer ticks (headless: tick / 60)
// is never summed as floats. A timer started at time t with s seconds fires in the first frame
// whose time reaches t + s, so a 0.5 s timer started at time 0 fires on the frame at 30/60 s.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input_event.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/timer.h"
#include "engine/tween.h"

namespace obb {

class CanvasItem;

class SceneTree {
 public:
  using SceneFactory = std::function<std::unique_ptr<Node>()>;
  // See push_input for the routing order; each returns true when it consumed the event.
  using KeyHandler = std::function<bool(const KeyEvent&)>;
  using GuiInputHandler = std::function<bool(const InputEvent&)>;

  SceneTree();
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  // The tree most recently constructed and still alive; Node helpers use it for nodes that are
  // not inside a tree yet.
  static SceneTree* current();

  Node* root() const { return root_.get(); }
  Node* current_scene() const { return current_scene_.get(); }
  // Replaces the current scene: the old one is freed and the factory's node enters the tree under
  // the root. Applied at once between frames, else at the end of the current frame.
  void change_scene(SceneFactory factory);

  // Runs one frame at absolute time `now_seconds` (dt = now - the previous frame's time).
  void frame_at(double now_seconds);
  // Runs one frame dt seconds after the previous one.
  void frame(double dt) { frame_at(time_ + dt); }
  std::uint64_t frame_count() const { return frame_count_; }
  double time_seconds() const { return time_; }
  bool is_in_frame() const { return in_frame_; }

  // Input events and notices are queued and delivered at the start of the next frame, in order.
  // An event goes first to the key handler (key events only), then to the GUI handler, then to
  // unhandled_input() of the scene's nodes in reverse tree order (topmost first: last child
  // first, children before their parent), stopping at the first that consumes it.
  // A notice goes to notification() of every node in tree order, then to `app_notice`.
  void push_input(const InputEvent& event);
  void push_notice(AppNotice notice);
  void set_key_handler(KeyHandler handler) { key_handler_ = std::move(handler); }
  void set_gui_input_handler(GuiInputHandler handler) { gui_handler_ = std::move(handler); }
  Signal<AppNotice> app_notice;

  // One-shot timer owned by `owner` (nullptr: by nobody); cancelled when the owner dies.
  Timer create_timer(Node* owner, double seconds, std::function<void()> callback);
  // Tween owned by `owner` (see tween.h); never nullptr.
  Tween* create_tween(Node* owner);
  // At the end of this frame (during a frame) or of the next one; skipped if the owner died.
  void call_deferred(Node* owner, std::function<void()> callback);
  // At the start of the next frame; skipped if the owner died.
  void call_next_frame(Node* owner, std::function<void()> callback);

  // Work outside the tree that needs frames to keep coming (an HTTP request in flight).
  void begin_activity() { ++activities_; }
  void end_activity() {
    if (activities_ > 0)
      --activities_;
  }

  // Every drawn item in final draw order: layer number, then layer creation order, then effective
  // z index, then tree order. Hidden items and their subtrees are left out, as are empty lists.
  void collect_render_items(std::vector<RenderItem>& out) const;

  // The next frame must run at once: something changed on screen during the last frame (or
  // since), or a redraw, tween, deferred or next-frame call, queued input, free, scene change or
  // activity is pending.
  bool is_animating() const;
  // Nothing at all pending, timers included: the loop may wait for the next event.
  bool is_idle() const { return !is_animating() && !next_timer_deadline(); }
  // Whether the last frame (or anything since) changed what is on screen.
  bool visuals_changed() const { return last_frame_changed_ || changed_; }
  // How long ambient redraws may wait while nothing else changes; 0 (the default): not at all.
  void set_ambient_redraw_interval(double seconds) { ambient_interval_ = seconds; }
  double ambient_redraw_interval() const { return ambient_interval_; }
  // The earliest pending timer's deadline, in tree time.
  std::optional<double> next_timer_deadline() const;

  // The logical view's size in game pixels.
  Vec2 screen_size() const { return screen_size_; }
  void set_screen_size(Vec2 size);  // emits screen_resized when it changes
  Signal<Vec2> screen_resized;

  // The game asks to end the run; the backend stops after the current frame.
  void quit() { quit_requested_ = true; }
  bool is_quit_requested() const { return quit_requested_; }

  // State an engine module keeps per tree (the GUI's router and layout queue): made with
  // T(SceneTree&) on first use, destroyed with the tree after its nodes.
  template <class T>
  T& module_state() {
    std::shared_ptr<void>& slot = module_states_[std::type_index(typeid(T))];
    if (!slot)
      slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
  }
  // nullptr when the module has made none in this tree.
  template <class T>
  T* find_module_state() const {
    const auto it = module_states_.find(std::type_index(typeid(T)));
    return it == module_states_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Called by canvas items and nodes.
  void request_redraw(CanvasItem* item);
  void request_ambient_redraw(CanvasItem* item);
  void mark_visuals_changed() { changed_ = true; }
  void queue_free(Node* node);

 private:
  struct OwnedCall {
    Handle<Node> owner;
    bool owned;
    std::function<void()> callback;
  };
  using QueuedInput = std::variant<InputEvent, AppNotice>;

  void route_input(const InputEvent& event);
  void deliver_notice(AppNotice notice);
  void fire_timers();
  void advance_tweens(double dt);
  void run_process(double dt);
  void flush_end_of_frame();
  void free_queued();  // in scene_tree_free.cpp, with its steps
  static bool may_free(Node* node);
  void exit_queued(std::vector<Handle<Node>>& batch);
  std::vector<std::unique_ptr<Node>> detach_queued(const std::vector<Handle<Node>>& batch);
  void apply_scene_change();
  void redraw_items();
  bool ambient_redraw_due() const;
  void sweep_tweens();
  static void run_owned(const OwnedCall& call);
  static void destroy_subtree(std::unique_ptr<Node> node);
  void collect_pre_order(Node* node, std::vector<Handle<Node>>& out) const;

  std::unique_ptr<Node> root_;
  Handle<Node> current_scene_;
  std::optional<SceneFactory> pending_scene_;
  double time_ = 0.0;
  std::uint64_t frame_count_ = 0;
  bool in_frame_ = false;
  bool changed_ = true;  // since the last frame ended
  bool last_frame_changed_ = false;
  bool scene_changed_this_frame_ = false;
  bool input_this_frame_ = false;
  bool quit_requested_ = false;
  int activities_ = 0;
  Vec2 screen_size_{720.0, 1280.0};

  std::deque<QueuedInput> input_queue_;
  KeyHandler key_handler_;
  GuiInputHandler gui_handler_;

  std::vector<std::shared_ptr<TimerState>> timers_;
  std::uint64_t next_timer_seq_ = 0;
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::deque<OwnedCall> deferred_;
  std::vector<OwnedCall> next_frame_;
  std::vector<Handle<Node>> free_queue_;
  std::vector<Handle<CanvasItem>> redraw_queue_;
  std::vector<Handle<CanvasItem>> ambient_queue_;
  double ambient_interval_ = 0.0;
  double last_change_time_ = 0.0;  // tree time of the last frame that changed the screen
  std::unordered_map<std::type_index, std::shared_ptr<void>> module_states_;
};

}  // namespace obb
