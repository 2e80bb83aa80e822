/*
 * Builds a sequence of steps, each a set of tracks that run side by side, and plays it as
 * advance() is fed frame time. The builder calls append a step or join the last one, and
 * set_trans() and set_ease() shape the property track added just before them. advance() gives the
 * current step's elapsed time to run_step(), carries what is left into the next step and emits
 * finished after the last loop. A kill or a dead owner stops playback without that signal.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/canvas_item.h"
#include "engine/node.h"

namespace obb {

namespace {

// Tolerance for "this step has ended": elapsed times are sums of frame steps, which may fall a
// rounding error short of a duration they reach exactly in ticks.
constexpr double EPSILON = 1e-9;

}  // namespace

Tween::Tween(Node* owner)
    : owner_(owner), canvas_owner_(dynamic_cast<CanvasItem*>(owner)), owned_(owner != nullptr) {}

double Tween::Step::duration() const {
  double d = 0.0;
  for (const auto& t : tracks)
    d = std::max(d, t.duration);
  return d;
}

Tween& Tween::add_property(std::function<void(double)> apply, double duration) {
  Track track;
  track.apply = std::move(apply);
  track.duration = std::max(0.0, duration);
  add_track(std::move(track));
  // Set after add_track(), which clears the flag; the other way round, set_trans() and set_ease()
  // would find no track to shape.
  last_is_property_ = true;
  return *this;
}

Tween& Tween::tween_interval(double seconds) {
  Track track;
  track.duration = std::max(0.0, seconds);
  return add_track(std::move(track));
}

Tween& Tween::tween_callback(std::function<void()> callback) {
  Track track;
  track.callback = std::move(callback);
  return add_track(std::move(track));
}

Tween& Tween::add_track(Track track) {
  // The first track opens a step even after parallel(), as there is none to join yet.
  if ((join_next_ || all_parallel_) && !steps_.empty()) {
    steps_.back().tracks.push_back(std::move(track));
  } else {
    steps_.push_back(Step{{std::move(track)}});
  }
  // A parallel() call covers one track only; set_parallel() stays in force until it is switched
  // off.
  join_next_ = false;
  last_is_property_ = false;
  return *this;
}

Tween::Track* Tween::last_property() {
  if (!last_is_property_ || steps_.empty())
    return nullptr;
  return &steps_.back().tracks.back();
}

Tween& Tween::set_trans(Trans trans) {
  if (Track* t = last_property())
    t->trans = trans;
  return *this;
}

Tween& Tween::set_ease(Ease ease) {
  if (Track* t = last_property())
    t->ease = ease;
  return *this;
}

Tween& Tween::parallel() {
  join_next_ = true;
  return *this;
}

Tween& Tween::set_parallel(bool on) {
  all_parallel_ = on;
  return *this;
}

Tween& Tween::set_loops(int loops) {
  loops_ = std::max(0, loops);
  return *this;
}

void Tween::kill() {
  running_ = false;
}

Node* Tween::owner() const {
  return owner_.get();
}

bool Tween::owner_alive() const {
  return !owned_ || owner_.alive();
}

void Tween::request_redraw() {
  if (CanvasItem* item = canvas_owner_.get())
    item->queue_redraw();
}

bool Tween::run_step(Step& step, double elapsed) {
  for (std::size_t i = 0; i < step.tracks.size(); ++i) {
    Track& track = step.tracks[i];
    if (track.done)
      continue;
    if (track.callback) {
      // The step runs again on later frames while a longer track beside this one is unfinished, so
      // the mark keeps the callback to one call per loop.
      track.done = true;
      track.callback();
    } else if (track.apply) {
      const bool ends = elapsed + EPSILON >= track.duration;
      // A track of zero duration has already ended here, so the division never meets a zero; 0.75
      // s into 1.5 s gives 0.5.
      const double k = ends ? 1.0 : elapsed / track.duration;
      track.done = ends;
      track.apply(track.trans == Trans::Linear ? k : ease(track.trans, track.ease, k));
      request_redraw();
    } else {
      track.done = elapsed + EPSILON >= track.duration;
    }
    // The callback or setter just called may have killed the tween or ended its owner, so this is
    // checked after each track, before another one runs.
    if (!running_ || !owner_alive()) {
      running_ = false;
      return false;
    }
  }
  return true;
}

void Tween::advance(double dt) {
  if (!running_)
    return;
  if (!owner_alive()) {
    running_ = false;
    return;
  }
  step_elapsed_ += std::max(0.0, dt);
  bool loop_had_time = false;
  while (!steps_.empty()) {
    Step& step = steps_[current_];
    if (!run_step(step, step_elapsed_))
      return;
    const double d = step.duration();
    // A step lasts as long as its longest track. With 0.30 s elapsed in a step of 0.25 s, 0.05 s
    // passes to the next.
    if (step_elapsed_ + EPSILON < d)
      return;
    // The step ended: what is left of the frame's time goes to the next one.
    step_elapsed_ = std::max(0.0, step_elapsed_ - d);
    loop_had_time = loop_had_time || d > 0.0;
    // The tracks are cleared for the next loop, which plays the same steps again.
    for (auto& t : step.tracks)
      t.done = false;
    if (++current_ < steps_.size())
      continue;
    current_ = 0;
    ++loops_done_;
    // Zero loops means no limit, so finished is not emitted by counting.
    if (loops_ != 0 && loops_done_ >= loops_)
      break;
    // A loop of zero length would repeat forever within one frame: run one pass per frame.
    if (!loop_had_time)
      return;
    loop_had_time = false;
  }
  running_ = false;
  finished.emit();
}

}  // namespace obb
