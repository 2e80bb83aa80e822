// The tutorial's run: its start, the first hint's wait, the closing text, and leaving it.
#include "gameplay/tutorial.h"

#include <utility>

#include "engine/console.h"
#include "progress/level_manager.h"

namespace obb {

Tutorial::Tutorial(Node& timers, const Services& services, std::function<void()> leave_completion)
    : timers_(timers), services_(services), leave_completion_(std::move(leave_completion)) {}

void Tutorial::start() {
  is_tutorial_mode_ = true;
  tutorial_ending_ = false;
  tutorial_completed_ = false;
  tutorial_step_ = 0;
  // Retires waits of an earlier start: one that captured run 1 now finds 2 and does nothing.
  ++run_;
  if (AnalyticsCalls* a = services_.analytics.get())
    a->log_tutorial_start();
  if (HintSystemCalls* h = services_.hint_manager.get())
    h->reset_for_new_level();
  if (LevelManager* lm = services_.level_manager.get())
    lm->set_level(0);
  if (HudCalls* h = services_.ui.get())
    h->set_tutorial_mode(true);
  timers_.call_deferred([this] { start_flow(); });
}

void Tutorial::start_flow() {
  // The tutorial may have been left between the deferred call and this one.
  if (!is_tutorial_mode_)
    return;
  const int run = run_;
  timers_.start_timer(FIRST_HINT_DELAY_S, [this, run] {
    if (!is_tutorial_mode_ || run != run_)
      return;
    if (HintSystemCalls* h = services_.hint_manager.get())
      h->show_next_move_hint();
    // Assigned, not added, so moves counted by handle_move() during the wait are overwritten.
    tutorial_step_ = 1;
  });
}

void Tutorial::restart_hints() {
  // While the closing text is up, run_ must stay as it is; raising it would make the wait in
  // complete() skip exit().
  if (!is_tutorial_mode_ || tutorial_ending_)
    return;
  ++run_;  // the first hint of the earlier start, if still waiting, is not shown
  tutorial_step_ = 0;
  timers_.call_deferred([this] { start_flow(); });
}

void Tutorial::handle_move() {
  ++tutorial_step_;
  console::print("Tutorial step: " + std::to_string(tutorial_step_));
}

void Tutorial::complete() {
  if (!is_tutorial_mode_)
    return;
  tutorial_completed_ = true;
  tutorial_ending_ = true;
  if (HudCalls* h = services_.ui.get())
    h->show_tutorial_completion();
  const int run = run_;
  timers_.start_timer(EXIT_DELAY_S, [this, run] {
    if (is_tutorial_mode_ && run == run_)
      exit();
  });
}

void Tutorial::exit() {
  // Cleared before the level changes, so set_level(1) runs with tutorial mode off and an abandon()
  // during it returns at once.
  clear();
  if (LevelManager* lm = services_.level_manager.get())
    lm->set_level(1);
  if (HudCalls* h = services_.ui.get())
    h->set_tutorial_mode(false);
}

// Unlike exit(), this picks no level; the navigation that left the tutorial decides where to go.
void Tutorial::abandon() {
  if (!is_tutorial_mode_)
    return;
  clear();
  if (HudCalls* h = services_.ui.get())
    h->set_tutorial_mode(false);
}

// Leaves run_ alone: pending waits stop on the cleared mode flag, and the next start() raises the
// count. leave_completion_ must hold a callable, since calling an empty std::function throws.
void Tutorial::clear() {
  is_tutorial_mode_ = false;
  tutorial_completed_ = false;
  tutorial_ending_ = false;
  leave_completion_();
  tutorial_step_ = 0;
}

}  // namespace obb
