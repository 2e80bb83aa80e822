// The main menu of the play scene: a full-screen overlay on its own drawing layer with five large
// buttons (HOW TO PLAY, LEVEL SELECT, PUZZLE FEED, NEW GAME after a confirmation, RESUME). It acts
// on nothing itself: it announces the choice (MenuCalls' signals) and the controller carries it
// out. The confirmation is in new_game_dialog.cpp.
#pragma once

#include <string>
#include <vector>

#include "calls/menu_calls.h"
#include "calls/overlay_calls.h"
#include "calls/screen_owner.h"
#include "engine/node.h"
#include "engine/ui/button.h"

namespace obb {

class CanvasLayer;

class MenuManager : public Node, public MenuCalls {
 public:
  static constexpr const char* LAYER_NAME = "MenuLayer";
  static constexpr int LAYER = 99;
  static constexpr double CONTENT_HEIGHT = 900.0;
  static constexpr double CONTENT_WIDTH_SHARE = 0.85;
  static constexpr double DIALOG_WIDTH = 900.0;
  static constexpr double DIALOG_HEIGHT = 450.0;
  // The confirmation keeps this much room to the screen's sides on a narrow screen.
  static constexpr double DIALOG_SIDE_MARGIN = 30.0;

  MenuManager();

  // The controller that owns the menu (its parent), set by initialize.
  ScreenOwner* game_manager = nullptr;
  bool is_menu_open = false;
  Handle<Button> tutorial_button;
  Handle<Button> level_select_button;
  Handle<Button> feed_button;
  Handle<Button> new_game_button;
  Handle<Button> resume_button;
  Handle<Control> content_container;

  void initialize(ScreenOwner* controller) override;
  void ready() override;
  // The overlay lives on the layer beside the menu and goes with the menu.
  void exit_tree() override;

  void show_menu() override;
  void hide_menu() override;
  bool menu_open() const override { return is_menu_open; }
  void update_buttons();

  // The new-game confirmation (new_game_dialog.cpp).
  void show_new_game_confirmation();
  void _on_cancel_new_game();
  void _on_confirm_new_game();
  bool new_game_dialog_open() const;

  std::vector<std::string> open_overlays() const override;
  bool close_top_overlay() override;

 private:
  void build();
  Button* add_menu_button(Control& column, const std::string& text, const std::string& name);
  void play_click() const;
  void close_new_game_dialog();

  Handle<CanvasLayer> layer_;
  Handle<Control> root_;
  Handle<Control> dialog_;
};

}  // namespace obb
