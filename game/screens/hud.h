// The heads-up display "UI" of the play scene: a full-screen control above the board holding the
// level label, the navigation, undo, reset, background, sound, menu and hint buttons, the hint
// menu, and the widgets around a solve (solved text, rating row, next-button pulse, band dot,
// difficulty stars, tutorial text). The play scene provides the bars and their buttons; the HUD
// makes the menu and hint buttons and the widgets itself. It reaches the controller, its parent,
// through ControllerCalls; every system it reads there may be absent. Each duty has its own file:
//   hud.cpp            set-up, the scene's controls, the button presses
//   hud_icons.cpp      icons, greyed icons, text fallbacks and the transparent looks
//   hud_states.cpp     enabled states, the level label, tutorial mode, the background cycle
//   hud_layout.cpp     sizing and the bars around the board
//   hint_menu.cpp      the hint menu dialog
//   solved_text.cpp    the "Solved!" text
//   rating_row.cpp     the difficulty rating row
//   hud_widgets.cpp    the next-button pulse, the band dot and the tutorial text
//   difficulty_stars.cpp  the star row above the level label
//   hud_dump.cpp       the HUD's section of the automation dump
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calls/controller_calls.h"
#include "calls/hud_calls.h"
#include "calls/overlay_calls.h"
#include "engine/draw_list.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"

namespace obb {

class BoxContainer;
class HBoxContainer;
class Label;
class VBoxContainer;

class Hud : public Control, public HudCalls, public OverlayCalls {
 public:
  static constexpr int RATING_COUNT = 5;
  static constexpr std::array<const char*, RATING_COUNT> RATING_LABELS{"Trivial", "Easy", "Medium",
                                                                       "Hard", "Brutal"};
  static constexpr std::array<Color, RATING_COUNT> RATING_COLORS{
      Color{0.55, 0.85, 0.55, 1.0}, Color{0.72, 0.85, 0.5, 1.0}, Color{0.9, 0.82, 0.45, 1.0},
      Color{0.9, 0.66, 0.45, 1.0}, Color{0.9, 0.5, 0.5, 1.0}};
  static constexpr int WIDGET_LAYER_ORDER = 5;
  static constexpr int HINT_MENU_LAYER = 101;
  static constexpr double DEFAULT_SCREEN_WIDTH = 720.0;
  static constexpr int STAR_SIZE = 24;

  Hud();

  // --- Fields ---
  ControllerCalls* game_manager = nullptr;
  bool sound_enabled = true;
  Handle<Button> menu_button;
  Handle<Button> hint_button;
  Handle<Label> solved_label;
  Handle<VBoxContainer> rating_row;
  std::vector<Handle<Button>> rating_buttons;
  std::string rating_level_id;

  // --- The scene's controls (nullptr when the scene lacks one) ---
  Control* top_nav_container() const;
  Control* bottom_button_container() const;
  Label* level_label() const;
  Button* prev_button() const;
  Button* next_button() const;
  Button* undo_button() const;
  Button* reset_button() const;
  Button* gradient_button() const;
  Button* sound_button() const;

  // --- Set-up (hud.cpp) ---
  void enter_tree() override;
  void create_menu_button();
  void create_hint_button();

  // --- Icons (hud_icons.cpp) ---
  void initialize_icons();
  void setup_button_icons();
  void update_sound_button_icon();
  void update_sound_button_icon_svg() override;
  void update_gradient_button_icon(const std::string& gradient_type) override;

  // --- States (hud_states.cpp) ---
  void update_button_states(int level) override;
  void update_undo_button_visibility(bool has_moves) override;
  void update_reset_button_visibility(bool has_moves) override;
  void update_level_display(int level) override;
  void update_level_display_text(const std::string& text) override;
  void set_tutorial_mode(bool enabled) override;
  void set_sound_enabled_shown(bool enabled) override { sound_enabled = enabled; }
  void cycle_gradient_type();

  // --- Presses (hud.cpp) ---
  void _on_level_label_gui_input(const InputEvent& event);
  void _on_prev_button_pressed();
  void _on_next_button_pressed();
  void _on_reset_button_pressed();
  void _on_undo_button_pressed();
  void _on_gradient_button_pressed();
  void _on_sound_button_pressed();
  void _on_menu_button_pressed();
  void _on_hint_button_pressed();

  // --- Layout (hud_layout.cpp) ---
  void update_sizing();
  void _update_layout() override;
  void update_relative_positions() override;
  // The lower edge of the top bar (its y plus its height); 0 without one.
  double top_bar_bottom() const;

  // --- Hint menu (hint_menu.cpp) ---
  void show_hint_menu();
  std::string get_hint_status_text() const;
  void _on_hint_type_selected(int hint_type);
  void _on_hint_menu_cancel();
  // Frees the dialog's layer at the end of the frame.
  void close_hint_menu();
  bool is_hint_menu_open() const { return hint_menu_.alive(); }
  // The hint menu as an overlay of the play area: Escape closes it as its CANCEL does.
  std::vector<std::string> open_overlays() const override;
  bool close_top_overlay() override;

  // --- Completion widgets (solved_text.cpp, rating_row.cpp, hud_widgets.cpp) ---
  void show_solved_text() override;
  void update_level_completion_status() override;
  void show_rating_row(const std::string& level_id, int rating) override;
  void hide_rating_row() override;
  void _on_rating_pressed(int rating);
  void animate_next_button_pulse() override;
  void stop_next_button_pulse() override;
  void update_feed_band_dot(const std::string& band) override;
  void show_tutorial_completion() override;

  // --- Difficulty stars (difficulty_stars.cpp) ---
  void update_difficulty_stars(int level);
  void show_difficulty_stars();
  void hide_difficulty_stars();

  // What the dump shows (hud_dump.cpp): the texts of the HUD's widgets.
  bool is_rating_row_shown() const;
  int chosen_rating() const;
  std::string rating_prompt() const;
  std::string solved_text_shown() const;
  std::vector<std::string> shown_stars() const;
  std::string shown_band() const;
  std::string tutorial_text() const;

 private:
  // A button's normal icon and the one it shows while disabled.
  struct ButtonIcons {
    ImageRef normal;
    ImageRef greyed;
  };

  void connect_scene_buttons();
  void play_click() const;
  void create_solved_label();
  void create_rating_row();
  void _style_rating_buttons(int chosen);
  // Enabled with the normal icon, or disabled with the greyed one (an icon never loaded leaves
  // the current one in place).
  static void show_enabled(Button& button, const ButtonIcons& icons, bool enabled);
  static void show_history_button(Button* b, const char* icon_path, const ButtonIcons& icons,
                                  bool has_moves);
  void register_dump_section();

  ButtonIcons prev_icons_;
  ButtonIcons next_icons_;
  ButtonIcons undo_icons_;
  ButtonIcons reset_icons_;
  Handle<Tween> pulse_;
  Handle<Tween> solved_fade_;
  Handle<Node> hint_menu_;
  Handle<Label> rating_prompt_;
  Handle<Control> band_dot_;
  Handle<HBoxContainer> stars_container_;
  std::vector<std::string> star_kinds_;
  std::string band_;
  Handle<Node> tutorial_label_;
  std::string tutorial_text_;
};

}  // namespace obb
