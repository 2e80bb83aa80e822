/*
 * Takes hint requests, defers them by one frame, then shows and counts the hint, while tracking
 * how many slides the player has made since the level began. A request passes the busy flag, wipes
 * the hints on screen, makes sure a solution is loaded, and leaves the rest to a next-frame
 * callback that raises the event and lowers the flag. Until a loader is set, which initialize
 * does, requests end in the failure event. A level reset restores the step counter, the flag and
 * the tutorial timer that the other paths rely on.
 */
#include "hints/hint_manager.h"

#include <utility>

#include "board/grid.h"
#include "engine/console.h"
#include "progress/level_manager.h"

namespace obb {

HintManager::HintManager(std::shared_ptr<const Services> services)
    : Node("HintManager"), services_(std::move(services)) {}

std::string HintManager::hint_type_name(int hint_type) {
  switch (hint_type) {
    case SHOW_SOLUTION_STATE:
      return "SHOW_SOLUTION_STATE";
    case SHOW_NEXT_MOVE:
      return "SHOW_NEXT_MOVE";
    default:
      return "UNKNOWN";
  }
}

void HintManager::enter_tree() {
  // Comes before any hint can be drawn: the drawing calls do nothing while there is no overlay.
  visuals.create_hint_overlay();
  register_dump_section();
}

LevelManager* HintManager::level_manager() const {
  return services_ != nullptr ? services_->level_manager.get() : nullptr;
}

const Grid* HintManager::grid() const {
  return services_ != nullptr ? services_->grid.get() : nullptr;
}

void HintManager::initialize(SystemRef<HintHost> controller, SolutionLoader* loader) {
  game_manager = controller;
  solution_loader = loader;
  if (LevelManager* lm = level_manager()) {
    // Only the loading needs the loader; the atlas is rebuilt for the current level either way.
    if (loader != nullptr)
      loader->load_solution_for_level(lm->get_current_level());
    rebuild_solution_atlas(lm->get_current_level());
  }
}

void HintManager::reset_for_new_level() {
  current_solution_step = 0;
  hints_used_this_level = 0;
  is_processing_hint = false;
  barriers_loaded = false;
  cached_barriers.clear();
  tutorial_hint_timer_.cancel();  // a follow-up hint of the level before is not shown
  clear_all_hint_visuals();
  LevelManager* lm = level_manager();
  if (lm == nullptr)
    return;
  SolutionLoader* loader = solution_loader.get();
  const bool loaded = loader != nullptr && loader->load_solution_for_level(lm->get_current_level());
  console::print(std::string("HintManager: Solution loading ") + (loaded ? "succeeded" : "failed"));
  rebuild_solution_atlas(lm->get_current_level());
}

void HintManager::request_hint(int hint_type) {
  if (is_processing_hint)
    return;
  clear_all_hint_visuals();
  SolutionLoader* loader = solution_loader.get();
  LevelManager* lm = level_manager();
  // A missing solution is loaded on demand. If has_solution is still false afterwards, the next
  // check reports the failure and nothing is counted.
  if (loader != nullptr && lm != nullptr && !loader->has_solution())
    loader->load_solution_for_level(lm->get_current_level());
  if (loader == nullptr || lm == nullptr || !loader->has_solution()) {
    hint_failed.emit(NO_SOLUTION_TEXT);
    return;
  }
  // Kinds other than SHOW_NEXT_MOVE all take the second path. A kind of 7, say, shows the
  // not-implemented text, still counts as a used hint and is reported as UNKNOWN.
  if (hint_type == SHOW_NEXT_MOVE) {
    give_next_move_hint();
  } else {
    provide_hint(hint_type);
  }
}

// The hint is chosen from the board in play one frame later, a new level's board if the level
// changed meanwhile; the wait ends with this node.
void HintManager::provide_hint(int hint_type) {
  is_processing_hint = true;
  clear_all_hint_visuals();
  call_next_frame([this, hint_type] {
    if (hint_type == SHOW_SOLUTION_STATE) {
      show_solution_state_hint();
    } else {
      create_hint_label(NOT_IMPLEMENTED_TEXT);
    }
    ++hints_used_this_level;
    hint_used.emit(hint_type_name(hint_type));
    is_processing_hint = false;
  });
}

void HintManager::give_next_move_hint() {
  is_processing_hint = true;
  clear_all_hint_visuals();
  call_next_frame([this] {
    // Only a shown move or the solved text counts as a used hint. A blocked or off-route board
    // gets its message without raising the count or the event, but the flag is lowered in both
    // cases so that the next request gets through.
    if (_show_on_the_fly_next_move_hint()) {
      ++hints_used_this_level;
      hint_used.emit(hint_type_name(SHOW_NEXT_MOVE));
    }
    is_processing_hint = false;
  });
}

void HintManager::show_next_move_hint() {
  // Skips the frame's wait, the count and the event, so the tutorial's follow-up hints leave
  // hints_used_this_level as it was.
  _show_on_the_fly_next_move_hint();
}

int HintManager::solution_move_count() const {
  const SolutionLoader* loader = solution_loader.get();
  return loader != nullptr ? static_cast<int>(loader->get_solution_moves().size()) : 0;
}

void HintManager::on_player_move_made() {
  const SolutionLoader* loader = solution_loader.get();
  if (loader == nullptr || !loader->has_solution())
    return;
  // Counts slides without comparing them to the solution, and stops at its length: with 5 moves, a
  // sixth slide leaves the counter at 5, which also ends the follow-up hints.
  if (current_solution_step < solution_move_count())
    ++current_solution_step;
  fade_out_all_hint_visuals();
  const HintHost* h = host();
  if (h == nullptr || !h->get_is_tutorial_mode() || h->get_tutorial_ending() ||
      current_solution_step >= solution_move_count())
    return;
  // One follow-up at a time: a second slide within the delay waits for its own.
  tutorial_hint_timer_.cancel();
  tutorial_hint_timer_ = start_timer(TUTORIAL_HINT_DELAY_S, [this] {
    // The host and its state are asked again when the timer fires, because the tutorial may have
    // ended or the host gone during the delay.
    const HintHost* later = host();
    if (later != nullptr && later->get_is_tutorial_mode() && !later->get_tutorial_ending() &&
        current_solution_step < solution_move_count())
      show_next_move_hint();
  });
}

HintStatus HintManager::get_hint_status() const {
  const SolutionLoader* loader = solution_loader.get();
  HintStatus status;
  status.has_solution = loader != nullptr && loader->has_solution();
  status.solution_step = current_solution_step;
  status.solution_length = loader != nullptr ? loader->get_solution_length() : 0;
  status.hints_used = hints_used_this_level;
  return status;
}

}  // namespace obb
