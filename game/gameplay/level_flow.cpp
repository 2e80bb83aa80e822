// Moving from level to level: the reaction to the level manager's level_changed, previous, next,
// reset and new game, the choices of the menus, the submission of ratings, the level keys, and
// following the level manager's events. The level manager decides whether a move is allowed and
// announces it; the controller rebuilds the board around it. Systems a scene does not have (HUD,
// hints, feed, analytics, sound) are skipped.
#include "gameplay/level_flow.h"

#include <fmt/format.h>

#include "board/grid.h"
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb {

LevelFlow::LevelFlow(GameManager& controller) : gm_(controller) {}

void LevelFlow::undo_last_move() {
  gm_.undo_last_move();
}

Grid* LevelFlow::board() const {
  return gm_.services->grid.get();
}

LevelManager* LevelFlow::levels() const {
  return gm_.services->level_manager.get();
}

LevelManager* LevelFlow::get_level_manager() const {
  return levels();
}

SoundCalls* LevelFlow::sounds() const {
  return gm_.sounds();
}

HintCalls* LevelFlow::hint_requests() const {
  return gm_.services->hint_requests.get();
}

HintSystemCalls* LevelFlow::hint_labels() const {
  return gm_.hints();
}

bool LevelFlow::completion_running() const {
  return gm_.is_level_completing;
}

bool LevelFlow::tutorial_running() const {
  return gm_.is_tutorial_mode();
}

void LevelFlow::connect_level_manager() {
  LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  lm->level_changed.connect(&gm_, [this](int level) { _on_level_changed(level); });
  lm->level_unlocked.connect(&gm_, [this](int level) { _on_level_unlocked(level); });
  lm->level_completed.connect(&gm_, [this] { gm_._on_level_completed(); });
  gm_.register_level_dump_sections();
}

void LevelFlow::set_sound_enabled(bool enabled) {
  if (SoundCalls* s = gm_.sounds())
    s->set_sound_enabled(enabled);
  if (SaveManager* save = gm_.services->save_manager.get())
    save->set_sound_enabled(enabled);
}

void LevelFlow::set_gradient_type(const std::string& type) {
  show_gradient_type(type);
  if (SaveManager* save = gm_.services->save_manager.get())
    save->set_gradient_type(type);
}

void LevelFlow::show_gradient_type(const std::string& type) {
  if (Grid* g = gm_.services->grid.get())
    g->set_gradient_type(type);
  redraw_barriers();
}

// Barriers are drawn differently over a full-screen background, so each is shown and redrawn.
void LevelFlow::redraw_barriers() {
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
    if (Polyomino* p = h.get(); p != nullptr && p->is_barrier()) {
      p->show();
      p->queue_redraw();
    }
  }
}

// The level number, a feed level's display name, or during the tutorial (level 0 reloaded by a
// reset included) the tutorial's look.
void LevelFlow::show_level_label() {
  const LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  if (gm_.is_tutorial_mode())
    level_label_ = GameManager::TUTORIAL_LABEL;
  else if (lm->feed_mode)
    level_label_ = lm->get_feed_display_name();
  else
    level_label_ = std::to_string(lm->get_current_level());
  HudCalls* h = gm_.hud();
  if (h == nullptr)
    return;
  if (gm_.is_tutorial_mode()) {
    h->set_tutorial_mode(true);
  } else if (lm->feed_mode) {
    h->update_level_display_text(level_label_);
    const FeedCalls* f = gm_.feed();
    h->update_feed_band_dot(f != nullptr ? f->get_level_band(lm->current_feed_id) : "");
  } else {
    h->update_level_display(lm->get_current_level());
    h->update_feed_band_dot("");
  }
}

void LevelFlow::update_ui_after_load() {
  show_level_label();
  update_ui_positions();
  update_ui_button_states();
}

void LevelFlow::update_ui_positions() {
  gm_.call_deferred([this] {
    if (HudCalls* h = gm_.hud())
      h->update_relative_positions();
  });
}

// The tutorial's look has no previous and next buttons.
void LevelFlow::update_ui_button_states() {
  HudCalls* h = gm_.hud();
  const LevelManager* lm = gm_.services->level_manager.get();
  if (h != nullptr && lm != nullptr && !gm_.is_tutorial_mode())
    h->update_button_states(lm->get_current_level());
}

void LevelFlow::_on_level_changed(int level) {
  if (!gm_.is_tutorial_mode())
    gm_.log_level_start(level);  // analytics_events.cpp
  gm_.move_history.clear();
  gm_.load_current_level();
  if (HintSystemCalls* h = gm_.hints()) {
    h->reset_for_new_level();
  } else {
    console::print("GameManager: ERROR - hint_manager is null!");
  }
  if (Grid* g = gm_.services->grid.get())
    g->reset_background_animation();
  gm_.stop_next_button_pulse();
  if (HudCalls* h = gm_.hud())
    h->hide_rating_row();
  show_level_label();
  update_ui_positions();
  // Whoever changed the level, the buttons follow the new one at once.
  refresh_buttons();
}

void LevelFlow::_on_level_unlocked(int level) {
  console::print(fmt::format("New level unlocked: {}", level));
}

void LevelFlow::refresh_buttons() {
  gm_.update_undo_button_visibility();
  gm_.update_reset_button_visibility();
  update_ui_button_states();
}

void LevelFlow::next_level() {
  LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  if (lm->feed_mode) {
    _feed_step(1);
    return;
  }
  gm_.abandon_tutorial();
  lm->next_level();
  refresh_buttons();
}

void LevelFlow::previous_level() {
  LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  if (lm->feed_mode) {
    _feed_step(-1);
    return;
  }
  // Level 0 has no level before it and is played only in the tutorial: leaving the tutorial
  // goes on at level 1, as next does.
  const bool leaving_tutorial = gm_.is_tutorial_mode();
  gm_.abandon_tutorial();
  if (leaving_tutorial)
    lm->set_level(1);
  else
    lm->previous_level();
  refresh_buttons();
}

void LevelFlow::reset_current_level() {
  LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  if (HudCalls* h = gm_.hud())
    h->hide_rating_row();
  lm->reset_level();
  refresh_buttons();
  gm_.restart_tutorial_hints();
}

void LevelFlow::start_new_game() {
  LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  gm_.abandon_tutorial();
  lm->reset_all_progress();
  show_level_label();  // level 1 of the campaign
  refresh_buttons();
  console::print("New game started!");
}

void LevelFlow::_on_level_selected_from_menu(int level) {
  LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  gm_.abandon_tutorial();
  if (lm->set_level(level))
    refresh_buttons();
}

void LevelFlow::_on_feed_level_chosen(const std::string& feed_id) {
  LevelManager* lm = gm_.services->level_manager.get();
  if (lm == nullptr)
    return;
  gm_.abandon_tutorial();
  // Without a feed client the id is its own title.
  const FeedCalls* f = gm_.feed();
  lm->enter_feed_level(feed_id, f != nullptr ? f->get_level_title(feed_id) : feed_id);
  refresh_buttons();
}

void LevelFlow::submit_difficulty_rating(const std::string& level_id, int rating) {
  SaveManager* save = gm_.services->save_manager.get();
  if (level_id.empty() || save == nullptr)
    return;
  // Stored, reported and queued; the feed client sends the queue when the scene has one.
  save->set_difficulty_rating(level_id, rating);
  gm_.log_difficulty_rated(level_id, rating);
  if (FeedCalls* f = gm_.feed())
    f->flush_pending_ratings(*save);
}

bool LevelFlow::handle_level_key(const std::string& key) {
  if (!gm_.services->level_manager.alive())
    return false;
  if (key == "N") {
    next_level();
  } else if (key == "P") {
    previous_level();
  } else if (key == "R") {
    reset_current_level();
  } else if (key == "F1") {
    start_new_game();
  } else if (key == "F2") {
    if (SaveManager* save = gm_.services->save_manager.get())
      save->fix_corrupted_save();
    gm_.load_current_level();
    gm_.move_history.clear();  // the board is built anew, as after a level change
    refresh_buttons();
    level_label_ =
        std::to_string(gm_.services->level_manager->get_current_level());  // also over a feed title
  } else {
    return false;
  }
  return true;
}

}  // namespace obb
