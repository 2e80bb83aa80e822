/*
 * Runs a table of timed steps as a chain of callbacks: execute_next_step waits out a step's delay,
 * run_action performs it, and the action's end calls execute_next_step again. Slides and merges
 * finish in their own time, so the waiting steps pass that call along as a `done` callback. Slides
 * share one counter, slides_in_progress, raised as each starts and lowered by its finished signal,
 * which the polling step reads. A tap, the last step or an exhausted table all end in
 * finish_animation, which notifies the host once.
 */
#include "title/splash_controller.h"

#include <fmt/format.h>

#include <variant>

#include "engine/console.h"
#include "engine/dump.h"
#include "engine/scene_tree.h"

namespace obb {

namespace {
constexpr Cell RIGHT{1, 0};
constexpr Cell LEFT{-1, 0};
constexpr Cell DOWN{0, 1};
// The waits inside the super merge: the grow, the settle in two parts, the glow.
constexpr double MERGE_SETTLE_S = 0.4;
constexpr double MERGE_SETTLE_END_S = 0.2;
constexpr double CELEBRATION_S = 0.2;
}  // namespace

SplashController::SplashController(SystemRef<SplashHost> controller)
    : Node("SplashController"), game_manager(controller), sequence(default_sequence()) {}

std::vector<SplashController::Step> SplashController::default_sequence() {
  // The 0.8 s before the second wait_for_slides must outlast the letter drops: "ONE" drops its
  // last letter 0.16 s after its step, and a poll made earlier could find the counter at 0 with
  // letters still to come.
  return {{1.5, "none"},         {0.1, "slide_wave_1"},    {0.3, "slide_wave_2"},
          {0.3, "slide_wave_3"}, {0.5, "wait_for_slides"}, {0.1, "drop_word_3"},
          {0.15, "drop_word_2"}, {0.15, "drop_word_1"},    {0.8, "wait_for_slides"},
          {0.3, "super_merge"},  {2.0, "fade_to_menu"}};
}

void SplashController::enter_tree() {
  DumpRegistry::add_section(this, "title", [this] {
    return nlohmann::json{{"step", sequence_index}, {"skipped", skip_requested}};
  });
}

void SplashController::initialize() {
  call_next_frame([this] { start_splash_animation(); });
}

// skip_requested is not cleared here, so after an early tap the first execute_next_step goes
// straight to finish_animation, which returns because the sequence has already ended.
void SplashController::start_splash_animation() {
  sequence_index = 0;
  execute_next_step();
}

bool SplashController::still_running() const {
  const Node* gm = game_manager.node();
  return is_animating && !skip_requested && gm != nullptr && tree() != nullptr &&
         tree()->current_scene() == gm;
}

// The check runs when the timer fires, not when it is set. A dropped `then` also breaks the chain,
// since nothing else would call the next step.
void SplashController::after(double seconds, std::function<void()> then) {
  start_timer(seconds, [this, then = std::move(then)] {
    if (still_running())
      then();
  });
}

void SplashController::execute_next_step() {
  if (skip_requested || sequence_index >= static_cast<int>(sequence.size())) {
    finish_animation();
    return;
  }
  const Step step = sequence[static_cast<size_t>(sequence_index)];
  // Advanced before the wait, so the dump's "step" already reads 1 during the first delay.
  ++sequence_index;
  // A speed of zero or below counts as 1. At speed 2 the first wait of 1.5 s becomes 0.75 s;
  // letter spacing, polls and merge waits are not scaled.
  const double speed = animation_speed > 0.0 ? animation_speed : 1.0;
  after(step.wait / speed, [this, action = step.action] { run_action(action); });
}

// Actions that take time return early and continue the chain themselves. The others, "none"
// included, fall through to execute_next_step at once, so the next delay runs while their pieces
// still slide.
void SplashController::run_action(const std::string& action) {
  if (action == "wait_for_slides") {
    wait_for_all_slides([this] { execute_next_step(); });
    return;
  }
  if (action == "super_merge") {
    do_super_merge([this] { execute_next_step(); });
    return;
  }
  if (action == "fade_to_menu") {
    fade_and_transition();
    return;
  }
  if (action == "slide_wave_1") {
    slide_wave_1();
  } else if (action == "slide_wave_2") {
    slide_wave_2();
  } else if (action == "slide_wave_3") {
    slide_wave_3();
  } else if (action == "drop_word_3") {
    drop_word_letters("BLOB", {6, 7, 8, 9});
  } else if (action == "drop_word_2") {
    drop_word_letters("BIG", {3, 4, 5});
  } else if (action == "drop_word_1") {
    drop_word_letters("ONE", {0, 1, 2});
  }
  execute_next_step();
}

void SplashController::slide_pieces(int id, Cell direction, bool first_only) {
  SplashHost* gm = host();
  if (gm == nullptr)
    return;
  // A copy: a slide may change the controller's list.
  const std::vector<Handle<Polyomino>> pieces = gm->get_all_polyominoes();
  for (const Handle<Polyomino>& h : pieces) {
    Polyomino* p = h.get();
    // Checked for each piece in turn, because an earlier slide in this loop may have removed a
    // later piece of the copied list.
    if (p == nullptr || p->poly_id != id || !gm->is_live_piece(h))
      continue;
    // Counted before the slide starts, so a slide that ends at once gives its count back.
    ++slides_in_progress;
    p->slide_finished.connect_once(this, [this] {
      if (slides_in_progress > 0)
        --slides_in_progress;
    });
    p->attempt_slide(direction);
    if (first_only)
      return;
  }
}

void SplashController::slide_wave_1() {
  slide_pieces(12, RIGHT, false);
  slide_pieces(14, LEFT, false);
}

void SplashController::slide_wave_2() {
  slide_pieces(13, RIGHT, false);
  slide_pieces(11, RIGHT, false);
  slide_pieces(15, LEFT, false);
}

void SplashController::slide_wave_3() {
  slide_pieces(10, RIGHT, false);
  slide_pieces(16, LEFT, false);
}

void SplashController::drop_word_letters(const std::string& label, const std::vector<int>& ids) {
  console::print("Dropping word " + label);
  drop_letter(label, ids, 0);
}

// Each call drops one letter and schedules the next, so "BLOB" drops at 0, 0.08, 0.16 and 0.24 s.
// The lambda copies the label and ids because the caller's temporaries are gone when it fires.
void SplashController::drop_letter(const std::string& label, const std::vector<int>& ids,
                                   size_t index) {
  if (index >= ids.size())
    return;
  slide_pieces(ids[index], DOWN, true);
  after(DROP_SPACING_S, [this, label, ids, index] { drop_letter(label, ids, index + 1); });
}

void SplashController::wait_for_all_slides(std::function<void()> done) {
  poll_slides(0.0, std::move(done));
}

// Adding 0.1 fifty times lands just under 5.0, and the 1e-9 margin keeps that rounding from
// allowing another poll.
void SplashController::poll_slides(double waited, std::function<void()> done) {
  // Whole polls are counted, not summed as seconds, so the limit is exactly 50 polls.
  if (slides_in_progress > 0 && waited < SLIDE_WAIT_LIMIT_S - 1e-9) {
    after(SLIDE_POLL_S,
          [this, waited, done = std::move(done)] { poll_slides(waited + SLIDE_POLL_S, done); });
    return;
  }
  // A timeout only logs; `done` still runs, so a slide that never reports its end cannot stall the
  // title.
  if (slides_in_progress > 0) {
    console::print(fmt::format("WARNING: Timed out waiting for slides, {} still in progress",
                               slides_in_progress));
  }
  done();
}

void SplashController::do_super_merge(std::function<void()> done) {
  SplashHost* gm = host();
  if (gm == nullptr)
    return;
  // The merge reports back in its own time, so the sequence may have ended by then and is checked
  // again before more timers start.
  gm->merge_all_adjacent_pieces([this, done = std::move(done)](Polyomino* /*merged*/) {
    if (!still_running())
      return;
    after(MERGE_SETTLE_S, [this, done] {
      after(MERGE_SETTLE_END_S, [this, done] {
        trigger_celebration();
        after(CELEBRATION_S, done);
      });
    });
  });
}

void SplashController::trigger_celebration() {
  SplashHost* gm = host();
  if (gm == nullptr)
    return;
  for (const Handle<Polyomino>& h : gm->get_all_polyominoes()) {
    Polyomino* p = h.get();
    if (p != nullptr && p->is_movable() && gm->is_live_piece(h))
      p->animate_level_completion();
  }
}

void SplashController::fade_and_transition() {
  console::print("Splash animation complete");
  finish_animation();
}

// A tap may come before the controller's start-up has started the sequence: the controller,
// handed over when the scene was made, switches scenes all the same.
void SplashController::finish_animation() {
  if (!is_animating)
    return;
  // Cleared before the host is called, so a further call, even one made from inside the host's
  // handler, returns above.
  is_animating = false;
  if (SplashHost* gm = host())
    gm->_on_splash_animation_complete();
}

bool SplashController::unhandled_input(const InputEvent& event) {
  if (!skip_enabled || !is_animating)
    return false;
  bool press = false;
  if (const auto* b = std::get_if<PointerButtonEvent>(&event))
    press = b->pressed;
  else if (const auto* t = std::get_if<TouchEvent>(&event))
    press = t->pressed;
  if (!press)
    return false;
  console::print("Skip requested!");
  // Only a tap sets this, which lets the dump tell a skipped title from one that played through.
  skip_requested = true;
  finish_animation();
  return true;
}

}  // namespace obb
