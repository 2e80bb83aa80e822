// The main menu's new-game confirmation: a dimmed full-screen dialog "NewGameDialog" on the menu's
// layer with the question and CANCEL / CONFIRM. Both end with the menu closed.
#include <algorithm>

#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "screens/menu_look.h"
#include "screens/menu_manager.h"

namespace obb {

void MenuManager::show_new_game_confirmation() {
  CanvasLayer* layer = layer_.get();
  if (layer == nullptr || new_game_dialog_open())
    return;
  // The menu stays open underneath, invisible, until the dialog ends.
  if (Control* root = root_.get())
    root->hide();

  const Vec2 screen = tree() != nullptr ? tree()->screen_size() : Vec2{720.0, 1280.0};
  auto* dialog = layer->emplace_child<Control>("NewGameDialog");
  dialog_ = dialog;
  dialog->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  dialog->set_pointer_filter(PointerFilter::Ignore);
  auto* dim = dialog->emplace_child<ColorRect>(MENU_DIM, "Dim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  // On a screen narrower than the dialog the column keeps to the screen, so the question wraps
  // instead of running off both edges.
  const double width = std::min(DIALOG_WIDTH, screen.x - 2.0 * DIALOG_SIDE_MARGIN);
  auto* column = dialog->emplace_child<VBoxContainer>("Column");
  column->set_separation(30);
  column->set_position({(screen.x - width) / 2.0, (screen.y - DIALOG_HEIGHT) / 2.0});
  column->set_size({width, DIALOG_HEIGHT});

  auto* title = column->emplace_child<Label>("NEW GAME", "Title");
  title->set_font_size(64);
  title->set_font_color(WHITE);
  title->set_h_align(HAlign::Center);
  auto* message = column->emplace_child<Label>(
      "Are you sure you want to start a new game?\nThis will reset all progress.", "Message");
  message->set_font_size(36);
  message->set_font_color(WHITE);
  message->set_h_align(HAlign::Center);
  message->set_word_wrap(true);

  auto* row = column->emplace_child<HBoxContainer>("Buttons");
  row->set_separation(40);
  row->set_alignment(BoxAlignment::Center);
  Button* cancel = row->add_child(create_menu_button("CANCEL", "CancelButton"));
  cancel->set_custom_minimum_size({300, 120});
  cancel->set_h_size_flags(SIZE_SHRINK_CENTER);
  cancel->pressed.connect(this, [this] { _on_cancel_new_game(); });
  Button* confirm = row->add_child(create_menu_button("CONFIRM", "ConfirmButton"));
  confirm->set_custom_minimum_size({300, 120});
  confirm->set_h_size_flags(SIZE_SHRINK_CENTER);
  confirm->pressed.connect(this, [this] { _on_confirm_new_game(); });
}

bool MenuManager::new_game_dialog_open() const {
  const Control* dialog = dialog_.get();
  return dialog != nullptr && !dialog->is_queued_for_deletion();
}

void MenuManager::close_new_game_dialog() {
  if (Control* dialog = dialog_.get())
    dialog->queue_free();  // at the end of the frame: its button is still in its press
  dialog_.reset();
}

void MenuManager::_on_cancel_new_game() {
  if (!new_game_dialog_open())
    return;
  play_click();
  close_new_game_dialog();
  hide_menu();
}

// Once: a second press in the same frame finds the dialog already closed.
void MenuManager::_on_confirm_new_game() {
  if (!new_game_dialog_open())
    return;
  play_click();
  close_new_game_dialog();
  new_game_requested.emit();
  hide_menu();
}

}  // namespace obb
