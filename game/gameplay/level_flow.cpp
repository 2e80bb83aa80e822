// Moving from level to level: the reaction to the level manager's level_changed, previous, next,
// reset and new game, the choices of the menus, the submission of ratings, the level keys, and
// following the level manager's events. The level manager
// decides whether a move is allowed and announces it; this file rebuilds the board around it.
// Systems a scene does not have (HUD, hints, feed, analytics, sound) are skipped.
#include <fmt/format.h>

#include "board/grid.h"
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb {

void GameManager::connect_level_manager() {
  LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  lm->level_changed.connect(this, [this](int level) { _on_level_changed(level); });
  lm->level_unlocked.connect(this, [this](int level) { _on_level_unlocked(level); });
  lm->level_completed.connect(this, [this] { _on_level_completed(); });
  register_level_dump_sections();
}

void GameManager::set_sound_enabled(bool enabled) {
  if (SoundCalls* s = sounds())
    s->set_sound_enabled(enabled);
  if (SaveManager* save = services->save_manager.get())
    save->set_sound_enabled(enabled);
}

void GameManager::set_gradient_type(const std::string& type) {
  show_gradient_type(type);
  if (SaveManager* save = services->save_manager.get())
    save->set_gradient_type(type);
}

void GameManager::show_gradient_type(const std::string& type) {
  if (Grid* g = services->grid.get())
    g->set_gradient_type(type);
  redraw_barriers();
}

// Barriers are drawn differently over a full-screen background, so each is shown and redrawn.
void GameManager::redraw_barriers() {
  for (const Handle<Polyomino>& h : polyominoes) {
    if (Polyomino* p = h.get(); p != nullptr && p->is_barrier()) {
      p->show();
      p->queue_redraw();
    }
  }
}

// The level number, a feed level's display name, or during the tutorial (level 0 reloaded by a
// reset included) the tutorial's look.
void GameManager::show_level_label() {
  const LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  if (is_tutorial_mode())
    level_label = TUTORIAL_LABEL;
  else if (lm->feed_mode)
    level_label = lm->get_feed_display_name();
  else
    level_label = std::to_string(lm->get_current_level());
  HudCalls* h = hud();
  if (h == nullptr)
    return;
  if (is_tutorial_mode()) {
    h->set_tutorial_mode(true);
  } else if (lm->feed_mode) {
    h->update_level_display_text(level_label);
    const FeedCalls* f = feed();
    h->update_feed_band_dot(f != nullptr ? f->get_level_band(lm->current_feed_id) : "");
  } else {
    h->update_level_display(lm->get_current_level());
    h->update_feed_band_dot("");
  }
}

void GameManager::update_ui_after_load() {
  show_level_label();
  update_ui_positions();
  update_ui_button_states();
}

void GameManager::update_ui_positions() {
  call_deferred([this] {
    if (HudCalls* h = hud())
      h->update_relative_positions();
  });
}

// The tutorial's look has no previous and next buttons.
void GameManager::update_ui_button_states() {
  HudCalls* h = hud();
  const LevelManager* lm = services->level_manager.get();
  if (h != nullptr && lm != nullptr && !is_tutorial_mode())
    h->update_button_states(lm->get_current_level());
}

void GameManager::_on_level_changed(int level) {
  if (!is_tutorial_mode())
    log_level_start(level);  // analytics_events.cpp
  move_history.clear();
  load_current_level();
  if (HintSystemCalls* h = hints()) {
    h->reset_for_new_level();
  } else {
    console::print("GameManager: ERROR - hint_manager is null!");
  }
  if (Grid* g = services->grid.get())
    g->reset_background_animation();
  stop_next_button_pulse();
  if (HudCalls* h = hud())
    h->hide_rating_row();
  show_level_label();
  update_ui_positions();
  // Whoever changed the level, the buttons follow the new one at once.
  refresh_buttons();
}

void GameManager::_on_level_unlocked(int level) {
  console::print(fmt::format("New level unlocked: {}", level));
}

void GameManager::refresh_buttons() {
  update_undo_button_visibility();
  update_reset_button_visibility();
  update_ui_button_states();
}

void GameManager::next_level() {
  LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  if (lm->feed_mode) {
    _feed_step(1);
    return;
  }
  abandon_tutorial();
  lm->next_level();
  refresh_buttons();
}

void GameManager::previous_level() {
  LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  if (lm->feed_mode) {
    _feed_step(-1);
    return;
  }
  // Level 0 has no level before it and is played only in the tutorial: leaving the tutorial
  // goes on at level 1, as next does.
  const bool leaving_tutorial = is_tutorial_mode();
  abandon_tutorial();
  if (leaving_tutorial)
    lm->set_level(1);
  else
    lm->previous_level();
  refresh_buttons();
}

void GameManager::reset_current_level() {
  LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  if (HudCalls* h = hud())
    h->hide_rating_row();
  lm->reset_level();
  refresh_buttons();
  restart_tutorial_hints();
}

void GameManager::start_new_game() {
  LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  abandon_tutorial();
  lm->reset_all_progress();
  show_level_label();  // level 1 of the campaign
  refresh_buttons();
  console::print("New game started!");
}

void GameManager::_on_level_selected_from_menu(int level) {
  LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  abandon_tutorial();
  if (lm->set_level(level))
    refresh_buttons();
}

void GameManager::_on_feed_level_chosen(const std::string& feed_id) {
  LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return;
  abandon_tutorial();
  // Without a feed client the id is its own title.
  const FeedCalls* f = feed();
  lm->enter_feed_level(feed_id, f != nullptr ? f->get_level_title(feed_id) : feed_id);
  refresh_buttons();
}

void GameManager::submit_difficulty_rating(const std::string& level_id, int rating) {
  SaveManager* save = services->save_manager.get();
  if (level_id.empty() || save == nullptr)
    return;
  // Stored, reported and queued; the feed client sends the queue when the scene has one.
  save->set_difficulty_rating(level_id, rating);
  log_difficulty_rated(level_id, rating);
  if (FeedCalls* f = feed())
    f->flush_pending_ratings(*save);
}

bool GameManager::handle_level_key(const std::string& key) {
  if (!services->level_manager.alive())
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
    if (SaveManager* save = services->save_manager.get())
      save->fix_corrupted_save();
    load_current_level();
    move_history.clear();  // the board is built anew, as after a level change
    refresh_buttons();
    level_label =
        std::to_string(services->level_manager->get_current_level());  // also over a feed title
  } else {
    return false;
  }
  return true;
}

}  // namespace obb
