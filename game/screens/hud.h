// The heads-up display "UI" of the play scene: a full-screen control above the board holding the
// level label, the navigation, undo, reset, background, sound, menu and hint buttons, the hint
// menu, and the widgets around a solve (solved text, rating row, next-button pulse, band dot,
// difficulty stars, tutorial text). The play scene provides the bars and their buttons; the HUD
// makes the menu and hint buttons itself and owns the objects that make the rest, forwarding its
// operations to them. It reaches the controller, its parent, through ControllerCalls; every
// system it reads there may be absent. Each duty has its own file:
//   hud.cpp            set-up, the scene's controls, the button presses
//   hud_icons.cpp      icons, greyed icons, text fallbacks and the transparent looks
//   hud_states.cpp     enabled states, the level label, tutorial mode, the background cycle
//   hud_layout.cpp     sizing and the bars around the board
//   hud_widgets.cpp    the operations forwarded to the objects below
//   hud_dump.cpp       the HUD's section of the automation dump
// and the objects it owns:
//   hint_menu.h        HintMenu, the hint menu dialog
//   rating_row.h       RatingRow, the difficulty rating row
//   completion_widgets.h  CompletionWidgets: the solved text, the next-button pulse, the band
//                      dot and the tutorial text
//   difficulty_stars.h DifficultyStars, the star row above the level label
#pragma once

#include <string>
#include <vector>

#include "calls/controller_calls.h"
#include "calls/hud_calls.h"
#include "calls/overlay_calls.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "screens/completion_widgets.h"
#include "screens/difficulty_stars.h"
#include "screens/hint_menu.h"
#include "screens/rating_row.h"

namespace obb {

class Label;
class VBoxContainer;

class Hud : public Control, public HudCalls, public OverlayCalls {
 public:
  // The layer order of the widgets drawn above the HUD's other controls.
  static constexpr int WIDGET_LAYER_ORDER = 5;
  // The screen width the widgets assume without a view.
  static constexpr double DEFAULT_SCREEN_WIDTH = 720.0;

  // `controller`: the scene's controller, whose commands the buttons give.
  explicit Hud(ControllerCalls* controller);

  // --- Fields ---
  ControllerCalls* game_manager = nullptr;
  bool sound_enabled = true;
  Handle<Button> menu_button;
  Handle<Button> hint_button;
  // The completion widgets' controls, read through the objects that own them.
  Label* solved_label() const { return completion_.solved_label(); }
  VBoxContainer* rating_row() const { return rating_.row(); }
  const std::vector<Handle<Button>>& rating_buttons() const { return rating_.buttons(); }
  const std::string& rating_level_id() const { return rating_.level_id(); }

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
  std::optional<double> top_bar_edge() const override;
  // The lower edge of the top bar (its y plus its height); 0 without one.
  double top_bar_bottom() const;

  // --- Hint menu (HintMenu) ---
  void show_hint_menu();
  std::string get_hint_status_text() const;
  void _on_hint_type_selected(int hint_type);
  void _on_hint_menu_cancel();
  // Frees the dialog's layer at the end of the frame.
  void close_hint_menu();
  bool is_hint_menu_open() const { return hint_menu_.is_open(); }
  // The hint menu as an overlay of the play area: Escape closes it as its CANCEL does.
  std::vector<std::string> open_overlays() const override;
  bool close_top_overlay() override;

  // --- Completion widgets (CompletionWidgets, RatingRow) ---
  void show_solved_text() override;
  void update_level_completion_status() override;
  void show_rating_row(const std::string& level_id, int rating) override;
  void hide_rating_row() override;
  void _on_rating_pressed(int rating);
  void animate_next_button_pulse() override;
  void stop_next_button_pulse() override;
  void update_feed_band_dot(const std::string& band) override;
  void show_tutorial_completion() override;

  // --- Difficulty stars (DifficultyStars) ---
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
  HintMenu hint_menu_{*this};
  RatingRow rating_{*this};
  CompletionWidgets completion_{*this};
  DifficultyStars stars_{*this};
};

}  // namespace obb
