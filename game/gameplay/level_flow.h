// The controller's level flow: moving from level to level in the campaign and among feed puzzles,
// the screens the HUD and the menus open and their choices, the settings the HUD changes, the
// ratings, and the keyboard's commands. It answers the screens (ControllerCalls for the HUD,
// ScreenOwner for the main menu and the level select screen). The controller owns one and
// forwards its level operations to it; the board itself is rebuilt by the controller.
//   level_flow.cpp  the level manager's events, previous, next, reset, new game, the menus'
//                   choices, the settings, the ratings and the level keys
//   feed_flow.cpp   opening the calendar, and previous and next among feed puzzles
//   menu_flow.cpp   the menus' subscriptions, Escape's closing of the overlays, the `screens` dump
//   keyboard.cpp    the keyboard commands
#pragma once

#include <string>
#include <vector>

#include "calls/controller_calls.h"
#include "calls/screen_owner.h"
#include "engine/input_event.h"

namespace obb {

class GameManager;

class LevelFlow : public ControllerCalls, public ScreenOwner {
 public:
  explicit LevelFlow(GameManager& controller);

  // The text of the level label: the level number, or a feed level's display name.
  const std::string& level_label() const { return level_label_; }

  // --- What the screens ask (ControllerCalls, ScreenOwner) ---
  void previous_level() override;
  void next_level() override;
  void reset_current_level() override;
  void undo_last_move() override;
  void show_main_menu() override;
  void _on_level_select_requested() override;
  void _on_feed_requested() override;
  void set_gradient_type(const std::string& type) override;
  void set_sound_enabled(bool enabled) override;
  void submit_difficulty_rating(const std::string& level_id, int rating) override;
  Grid* board() const override;
  LevelManager* levels() const override;
  SoundCalls* sounds() const override;
  HintCalls* hint_requests() const override;
  HintSystemCalls* hint_labels() const override;
  bool completion_running() const override;
  bool tutorial_running() const override;
  SaveManager* get_save_manager() const override;
  LevelManager* get_level_manager() const override;

  // --- Levels (level_flow.cpp) ---
  // Subscribes to the level manager's events and adds the level's dump sections.
  void connect_level_manager();
  void show_gradient_type(const std::string& type);
  // Barriers are drawn differently over a full-screen background, so each is shown and redrawn.
  void redraw_barriers();
  void show_level_label();
  void update_ui_after_load();
  // The HUD's bars around the board, at the end of the frame.
  void update_ui_positions();
  // The HUD's navigation buttons for the current level.
  void update_ui_button_states();
  // The undo and reset buttons and the HUD's button states, after the level or its history
  // changed.
  void refresh_buttons();
  void _on_level_changed(int level);
  void _on_level_unlocked(int level);
  void start_new_game();
  void _on_level_selected_from_menu(int level);
  void _on_feed_level_chosen(const std::string& feed_id);
  // N, P, R, F1 and F2; false for other keys and in a scene without a level manager.
  bool handle_level_key(const std::string& key);

  // --- Feed puzzles (feed_flow.cpp) ---
  void _feed_step(int step);

  // --- Menus (menu_flow.cpp) ---
  // Subscribes to the menus' choices and registers the `screens` dump section.
  void connect_menu_systems();
  void _on_new_game_requested();
  // Escape: closes the topmost open overlay (a dialog as its CANCEL does, then the main menu, the
  // level select screen, the feed calendar); false when none was open.
  bool close_top_overlay();
  // The open overlays of every screen, bottom first, as the dump's `screens` lists them.
  std::vector<std::string> open_overlays() const;

  // --- Keys (keyboard.cpp) ---
  // Returns true when the key was one of the game's commands.
  bool handle_key(const KeyEvent& key);
  void toggle_debug_rendering();
  void toggle_inset_rendering();

 private:
  GameManager& gm_;
  std::string level_label_;
};

}  // namespace obb
