/*
 * Prepares the HUD when it enters the tree and turns presses on its controls into controller
 * commands. Set-up has two stages: enter_tree shows and configures what the scene provides, then a
 * deferred call makes the menu and hint buttons, loads the icons and sets the first sizes and undo
 * state. Making the menu button also connects the scene's own buttons. Each press handler checks
 * the controller before using it, and most play a click first through play_click.
 */
#include "screens/hud.h"

#include "calls/sound_calls.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "progress/level_manager.h"
#include "screens/hud_looks.h"

namespace obb {

Hud::Hud(ControllerCalls* controller) : Control("UI"), game_manager(controller) {
  // The HUD covers the whole screen: where none of its controls is, touches reach the board.
  set_pointer_filter(PointerFilter::Ignore);
}

// This and the lookups below search by path on each call and keep no pointer, so a renamed
// container or button in the scene turns the result into nullptr. Callers must test it.
Control* Hud::top_nav_container() const {
  return get_node_as<Control>("TopNavContainer");
}
Control* Hud::bottom_button_container() const {
  return get_node_as<Control>("BottomButtonContainer");
}
Label* Hud::level_label() const {
  return get_node_as<Label>("TopNavContainer/LevelLabel");
}
Button* Hud::prev_button() const {
  return get_node_as<Button>("TopNavContainer/PrevButton");
}
Button* Hud::next_button() const {
  return get_node_as<Button>("TopNavContainer/NextButton");
}
Button* Hud::undo_button() const {
  return get_node_as<Button>("BottomButtonContainer/UndoButton");
}
Button* Hud::reset_button() const {
  return get_node_as<Button>("BottomButtonContainer/ResetButton");
}
Button* Hud::gradient_button() const {
  return get_node_as<Button>("TopRightContainer/GradientButton");
}
Button* Hud::sound_button() const {
  return get_node_as<Button>("TopRightContainer/SoundButton");
}

// Set-up that needs only the scene's nodes runs at once; the rest is deferred.
void Hud::enter_tree() {
  set_anchors_preset(LayoutPreset::FullRect);
  set_offsets(0.0, 0.0, 0.0, 0.0);
  if (tree() != nullptr)
    set_size(tree()->screen_size());
  call_deferred([this] { _update_layout(); });

  show();
  if (Control* top = top_nav_container())
    top->show();
  if (Label* label = level_label())
    label->hide();  // shown with the first level number
  // The bottom bar also gates the buttons in the other containers: without it, none of the six is
  // shown here and only the error is printed.
  if (Control* bottom = bottom_button_container()) {
    bottom->show();
    for (Button* b : {prev_button(), next_button(), undo_button(), reset_button(),
                      gradient_button(), sound_button()}) {
      if (b != nullptr)
        b->show();
    }
    // Writes SOUND or MUTE as text for now; initialize_icons later clears it if the icon loads.
    update_sound_button_icon();
  } else {
    console::print("ERROR: ButtonContainer not found!");
  }

  // The level label doubles as a button, so it must take pointer input itself and shows the hand
  // cursor.
  if (Label* label = level_label()) {
    label->set_pointer_filter(PointerFilter::Stop);
    label->set_focus_mode(FocusMode::None);
    label->set_cursor_shape(CursorShape::PointingHand);
    label->gui_input.connect(this, [this](const InputEvent& e) { _on_level_label_gui_input(e); });
  }
  register_dump_section();

  // The order matters: initialize_icons gives the menu button its icon only if create_menu_button
  // has already set the handle. The hint button loads its own icon. Undo starts with no moves to
  // take back.
  call_deferred([this] {
    create_menu_button();
    create_hint_button();
    initialize_icons();
    completion_.create_solved_label();
    update_sizing();
    update_undo_button_visibility(false);
  });
}

// The handle test keeps a second call from adding another button, and from connecting the scene's
// buttons twice, since that happens at the end of this method.
void Hud::create_menu_button() {
  if (menu_button.alive())
    return;
  auto button = std::make_unique<Button>("", "MenuButton");
  button->set_custom_minimum_size({80.0, 80.0});
  button->set_focus_mode(FocusMode::None);
  button->set_expand_icon(true);
  button->set_font_size(24);
  button->set_font_color(ButtonState::Normal, WHITE);
  button->set_font_color(ButtonState::Hover, {0.9, 0.9, 0.9, 1.0});
  button->set_font_color(ButtonState::Pressed, {0.6, 0.6, 0.6, 1.0});
  hud_looks::set_transparent(*button);
  // Must follow set_transparent, which also sets the pressed style and would wipe out this faint
  // white highlight.
  button->set_style(ButtonState::Pressed, FlatStyle{.bg_color = {1.0, 1.0, 1.0, 0.1},
                                                    .border_color = {0.0, 0.0, 0.0, 0.0},
                                                    .corner_radius = 8.0});
  auto row = std::make_unique<HBoxContainer>("TopLeftContainer");
  row->set_alignment(BoxAlignment::Begin);
  row->set_pointer_filter(PointerFilter::Ignore);
  auto* container = add_child(std::move(row));
  container->set_anchors_preset(LayoutPreset::TopLeft);
  // From 20 to 100 on both axes leaves an 80 pixel square, the button's minimum size, with a 20
  // pixel margin.
  container->set_offsets(20.0, 20.0, 100.0, 100.0);
  Button* menu = container->add_child(std::move(button));
  menu_button = menu;
  menu->pressed.connect(this, [this] { _on_menu_button_pressed(); });
  connect_scene_buttons();
}

// Pairs each button with its handler and an error text. A missing button is reported and skipped,
// so the others still get connected.
void Hud::connect_scene_buttons() {
  const struct {
    Button* button;
    void (Hud::*handler)();
    const char* missing;
  } buttons[] = {
      {prev_button(), &Hud::_on_prev_button_pressed, "ERROR: prev_button is null!"},
      {next_button(), &Hud::_on_next_button_pressed, "ERROR: next_button is null!"},
      {undo_button(), &Hud::_on_undo_button_pressed, "ERROR: undo_button is null!"},
      {reset_button(), &Hud::_on_reset_button_pressed, "ERROR: reset_button is null!"},
      {gradient_button(), &Hud::_on_gradient_button_pressed, "ERROR: gradient_button is null!"},
      {sound_button(), &Hud::_on_sound_button_pressed, "ERROR: sound_button is null!"},
  };
  for (const auto& b : buttons) {
    if (b.button == nullptr) {
      console::print(b.missing);
      continue;
    }
    // The handler is captured by value because the table is local and gone by the time a press
    // arrives.
    b.button->pressed.connect(this, [this, handler = b.handler] { (this->*handler)(); });
  }
}

void Hud::create_hint_button() {
  if (hint_button.alive())
    return;
  auto button = std::make_unique<Button>("", "HintButton");
  button->set_custom_minimum_size({80.0, 80.0});
  button->set_focus_mode(FocusMode::None);
  button->set_expand_icon(true);
  button->set_font_size(24);
  button->set_font_color(ButtonState::Normal, WHITE);
  if (ImageRef icon = load_image("icons/hint.svg"))
    button->set_icon(std::move(icon));
  else
    button->set_text("HINT");
  hud_looks::set_transparent(*button, 8.0);
  Button* hint = add_child(std::move(button));
  hint->set_anchors_preset(LayoutPreset::BottomRight);
  // The offsets count back from the bottom right corner: on a 720 by 1280 screen the button spans
  // x 620 to 700 and y 1180 to 1260.
  hint->set_offsets(-100.0, -100.0, -20.0, -20.0);
  hint_button = hint;
  hint->pressed.connect(this, [this] { _on_hint_button_pressed(); });
}

void Hud::play_click() const {
  if (game_manager == nullptr)
    return;
  if (SoundCalls* s = game_manager->sounds())
    s->play_button_click();
}

// Reacts to the left button going down; its release and all other events are ignored.
void Hud::_on_level_label_gui_input(const InputEvent& event) {
  const auto* press = std::get_if<PointerButtonEvent>(&event);
  if (press == nullptr || press->button != MouseButton::Left || !press->pressed)
    return;
  play_click();
  if (game_manager == nullptr)
    return;
  // In feed mode the label leads to the feed. Otherwise, or without a level manager, it leads to
  // level select.
  const LevelManager* lm = game_manager->levels();
  if (lm != nullptr && lm->feed_mode)
    game_manager->_on_feed_requested();
  else
    game_manager->_on_level_select_requested();
}

void Hud::_on_prev_button_pressed() {
  play_click();
  if (game_manager != nullptr)
    game_manager->previous_level();
}

void Hud::_on_next_button_pressed() {
  play_click();
  if (game_manager != nullptr)
    game_manager->next_level();
}

void Hud::_on_reset_button_pressed() {
  play_click();
  if (game_manager != nullptr)
    game_manager->reset_current_level();
}

// The one press handler here that plays no click itself.
void Hud::_on_undo_button_pressed() {
  if (game_manager != nullptr)
    game_manager->undo_last_move();
}

// The click sounds even without a board, but the background then stays as it is.
void Hud::_on_gradient_button_pressed() {
  play_click();
  if (game_manager != nullptr && game_manager->board() != nullptr)
    cycle_gradient_type();
}

// The flag flips first because the icon is chosen from it: going from true to false loads
// sound_off.svg.
void Hud::_on_sound_button_pressed() {
  sound_enabled = !sound_enabled;
  update_sound_button_icon_svg();
  if (game_manager != nullptr)
    game_manager->set_sound_enabled(sound_enabled);
  // The click comes last, so it already follows the new setting.
  play_click();
}

void Hud::_on_menu_button_pressed() {
  play_click();
  if (game_manager != nullptr)
    game_manager->show_main_menu();
}

// Without a hint system the press only clicks and no menu opens.
void Hud::_on_hint_button_pressed() {
  play_click();
  if (game_manager != nullptr && game_manager->hint_requests() != nullptr)
    show_hint_menu();
}

}  // namespace obb
