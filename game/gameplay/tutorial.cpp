// The tutorial: campaign level 0 played with the hint system showing the next move by itself,
// under the label "Tutorial". Solving it shows the closing text and 3.0 s later goes on at level 1;
// any navigation away leaves it at once. A reset of level 0 keeps the tutorial running and starts
// its guided play over (the first hint 1.0 s later), except while the closing text is up. Its waits
// check only that the same run of the tutorial is still going, so a tutorial left during a wait is
// not ended again later, and a reset during the closing text still goes on at level 1.
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb {

void GameManager::_on_tutorial_requested() {
  start_tutorial();
}

void GameManager::start_tutorial() {
  is_tutorial_mode = true;
  tutorial_ending = false;
  tutorial_completed = false;
  tutorial_step = 0;
  ++tutorial_run_;
  if (AnalyticsCalls* a = analytics_calls())
    a->log_tutorial_start();
  if (HintSystemCalls* h = hints())
    h->reset_for_new_level();
  if (LevelManager* lm = services->level_manager.get())
    lm->set_level(0);
  if (HudCalls* h = hud())
    h->set_tutorial_mode(true);
  call_deferred([this] { start_tutorial_flow(); });
}

void GameManager::start_tutorial_flow() {
  if (!is_tutorial_mode)
    return;
  const int run = tutorial_run_;
  start_timer(TUTORIAL_FIRST_HINT_DELAY_S, [this, run] {
    if (!is_tutorial_mode || run != tutorial_run_)
      return;
    if (HintSystemCalls* h = hints())
      h->show_next_move_hint();
    tutorial_step = 1;
  });
}

void GameManager::restart_tutorial_hints() {
  if (!is_tutorial_mode || tutorial_ending)
    return;
  ++tutorial_run_;  // the first hint of the earlier start, if still waiting, is not shown
  tutorial_step = 0;
  call_deferred([this] { start_tutorial_flow(); });
}

void GameManager::handle_tutorial_move() {
  ++tutorial_step;
  console::print("Tutorial step: " + std::to_string(tutorial_step));
}

void GameManager::complete_tutorial() {
  if (!is_tutorial_mode)
    return;
  tutorial_completed = true;
  tutorial_ending = true;
  if (HudCalls* h = hud())
    h->show_tutorial_completion();
  const int run = tutorial_run_;
  start_timer(TUTORIAL_EXIT_DELAY_S, [this, run] {
    if (is_tutorial_mode && run == tutorial_run_)
      exit_tutorial();
  });
}

void GameManager::exit_tutorial() {
  is_tutorial_mode = false;
  tutorial_completed = false;
  tutorial_ending = false;
  is_level_completing = false;
  tutorial_step = 0;
  if (LevelManager* lm = services->level_manager.get())
    lm->set_level(1);
  if (HudCalls* h = hud())
    h->set_tutorial_mode(false);
}

void GameManager::abandon_tutorial() {
  if (!is_tutorial_mode)
    return;
  is_tutorial_mode = false;
  tutorial_completed = false;
  tutorial_ending = false;
  is_level_completing = false;
  tutorial_step = 0;
  if (HudCalls* h = hud())
    h->set_tutorial_mode(false);
}

}  // namespace obb
