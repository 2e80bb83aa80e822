// engine/src/core: value animation bound to an owner node and built by chained calls:
//
//   Tween* t = node->create_tween();
//   t->tween_interval(0.5);
//   t->tween_property<Vec2>([this](Vec2 p) { set_position(p); }, from, to, 0.3)
//       .set_trans(Trans::Back).set_ease(Ease::Out);
//   t->parallel().tween_property<double>(set_alpha, 1.0, 0.0, 0.3);
//   t->tween_callback([this] { queue_free(); });
//
// Steps run one after another; a step added after parallel() runs alongside the step before it
// (the pair ends when its longer part ends). Time left over when a step ends carries into the
// next, so a sequence never drifts from the sum of its durations. set_loops(n) repeats all steps
// n times (0 = forever), an initial interval included. The tween starts at once: it advances in
// the timers-and-tweens stage of every frame from the next one on. It dies with its owner (no
// step of it runs once the owner is freed) and is freed by the tree when it has finished or was
// killed; keep a Handle<Tween> to refer to it later.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/easing.h"
#include "engine/object.h"
#include "engine/signal.h"
#include "obb/types.h"

namespace obb {

class Node;
class CanvasItem;

class Tween : public Object {
 public:
  explicit Tween(Node* owner);

  // Animates a value from `from` to `to` over `duration` seconds, writing it through `setter` at
  // every advance; the last write is exactly `to`. V is double, Vec2 or Color (per channel).
  // When the owner is a CanvasItem, every write also asks it to be redrawn.
  template <class V>
  Tween& tween_property(std::type_identity_t<std::function<void(V)>> setter, V from, V to,
                        double duration) {
    static_assert(std::is_same_v<V, double> || std::is_same_v<V, Vec2> || std::is_same_v<V, Color>,
                  "tween_property animates double, Vec2 or Color");
    return add_property([setter = std::move(setter), from,
                         to](double k) { setter(k == 1.0 ? to : lerp_value(from, to, k)); },
                        duration);
  }
  Tween& tween_interval(double seconds);
  Tween& tween_callback(std::function<void()> callback);

  // The easing of the property step added last (steps without one are linear; the direction
  // defaults to in-out once a curve is set).
  Tween& set_trans(Trans trans);
  Tween& set_ease(Ease ease);

  Tween& parallel();                    // the next step runs alongside the previous one
  Tween& set_parallel(bool on = true);  // every following step runs alongside the previous one
  Tween& set_loops(int loops = 0);      // 0 = forever; default 1

  void kill();  // stops for good; `finished` is not emitted
  bool is_running() const { return running_; }
  Node* owner() const;
  bool owner_alive() const;  // true for a tween made without an owner

  Signal<> finished;  // after the last step of the last loop

  // Called by the scene tree once per frame.
  void advance(double dt);

 private:
  struct Track {
    std::function<void(double)> apply;  // property: eased progress in [0, 1]
    std::function<void()> callback;
    double duration = 0.0;
    Trans trans = Trans::Linear;
    Ease ease = Ease::InOut;
    bool done = false;
  };
  struct Step {
    std::vector<Track> tracks;
    double duration() const;
  };

  static double lerp_value(double a, double b, double k) { return a + (b - a) * k; }
  static Vec2 lerp_value(Vec2 a, Vec2 b, double k) { return a + (b - a) * k; }
  static Color lerp_value(Color a, Color b, double k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
            a.a + (b.a - a.a) * k};
  }

  Tween& add_property(std::function<void(double)> apply, double duration);
  Tween& add_track(Track track);
  // Runs the tracks of the current step up to `elapsed`; false when the tween stopped meanwhile.
  bool run_step(Step& step, double elapsed);
  void request_redraw();

  Handle<Node> owner_;
  Handle<CanvasItem> canvas_owner_;
  bool owned_;
  std::vector<Step> steps_;
  Track* last_property();  // nullptr when the step added last is not a property step
  bool last_is_property_ = false;
  bool join_next_ = false;
  bool all_parallel_ = false;
  int loops_ = 1;
  int loops_done_ = 0;
  std::size_t current_ = 0;
  double step_elapsed_ = 0.0;
  bool running_ = true;
};

}  // namespace obb
