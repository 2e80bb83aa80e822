/*
 * Builds the main menu once, hidden, and turns its button presses into signals. Three of the
 * buttons click, emit their request and then hide the menu; RESUME only clicks and hides, and NEW
 * GAME opens a confirmation that lives on the same layer. is_menu_open tells whether the menu is
 * in use, which is not the same as the root being visible, because the root is hidden while the
 * confirmation is up. ready has to run before the menu can be seen, and the controller from
 * initialize is needed for sounds and save data.
 */
#include "screens/menu_manager.h"

#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/spacer.h"
#include "progress/save_manager.h"
#include "screens/menu_look.h"
#include "screens/screen_layer.h"

namespace obb {

MenuManager::MenuManager() : Node("MenuManager") {}

// Only stores the pointer, so it may come before or after ready; the handlers read it at the
// moment of a press.
void MenuManager::initialize(ScreenOwner* controller) {
  game_manager = controller;
}

void MenuManager::ready() {
  build();
}

void MenuManager::exit_tree() {
  // Root and dialog are siblings on the layer, so freeing one does not free the other. Either may
  // be null, the dialog whenever no confirmation is open.
  for (Control* overlay : {root_.get(), dialog_.get()}) {
    if (overlay != nullptr)
      overlay->queue_free();
  }
}

// Built once, hidden, for the screen size of this moment: a later change of size leaves the box
// where it was.
void MenuManager::build() {
  CanvasLayer* layer = screen_layer(*this, LAYER_NAME, LAYER);
  // Kept so the confirmation can later be added to the same layer.
  layer_ = layer;
  const Vec2 screen = tree() != nullptr ? tree()->screen_size() : Vec2{720.0, 1280.0};

  auto* root = layer->emplace_child<Control>("MainMenu");
  root_ = root;
  root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  root->set_pointer_filter(PointerFilter::Ignore);
  root->hide();

  auto* dim = root->emplace_child<ColorRect>(MENU_DIM, "Dim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  const double width = CONTENT_WIDTH_SHARE * screen.x;
  auto* box = root->emplace_child<Control>("ContentContainer");
  content_container = box;
  box->set_pointer_filter(PointerFilter::Ignore);
  // Centres a box of fixed height. On a 720 by 1280 screen the width is 612, so the box sits at x
  // = (720 - 612) / 2 = 54 and y = (1280 - 900) / 2 = 190.
  box->set_position({(screen.x - width) / 2.0, (screen.y - CONTENT_HEIGHT) / 2.0});
  box->set_size({width, CONTENT_HEIGHT});

  // Added before the column, so the panel is drawn behind the buttons.
  auto* panel = box->emplace_child<Panel>(
      FlatStyle{.bg_color = {0.1, 0.1, 0.1, 0.5}, .corner_radius = 10}, "Panel");
  panel->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  auto* column = box->emplace_child<VBoxContainer>("Buttons");
  column->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  column->set_separation(20);
  column->emplace_child<Spacer>(Vec2{0, 40});
  auto* title = column->emplace_child<Label>("MENU", "Title");
  title->set_font_size(48);
  title->set_font_color(WHITE);
  title->set_h_align(HAlign::Center);
  column->emplace_child<Spacer>(Vec2{0, 20});

  tutorial_button = add_menu_button(*column, "HOW TO PLAY", "TutorialButton");
  // The request goes out while the menu is still open, and hide_menu follows. A listener that
  // opened the menu again during the emit would see it closed straight afterwards. The next two
  // buttons keep the same order.
  tutorial_button->pressed.connect(this, [this] {
    play_click();
    tutorial_requested.emit();
    hide_menu();
  });
  level_select_button = add_menu_button(*column, "LEVEL SELECT", "LevelSelectButton");
  level_select_button->pressed.connect(this, [this] {
    play_click();
    level_select_requested.emit();
    hide_menu();
  });
  feed_button = add_menu_button(*column, "PUZZLE FEED", "FeedButton");
  feed_button->pressed.connect(this, [this] {
    play_click();
    feed_requested.emit();
    hide_menu();
  });
  new_game_button = add_menu_button(*column, "NEW GAME", "NewGameButton");
  // No hide_menu here: is_menu_open has to stay true until the confirmation ends, and its handlers
  // then close the menu.
  new_game_button->pressed.connect(this, [this] {
    play_click();
    show_new_game_confirmation();
  });
  resume_button = add_menu_button(*column, "RESUME", "ResumeButton");
  resume_button->pressed.connect(this, [this] {
    play_click();
    hide_menu();
  });
}

// Ownership passes to the column; the returned pointer is what the caller stores in a handle.
Button* MenuManager::add_menu_button(Control& column, const std::string& text,
                                     const std::string& name) {
  return column.add_child(create_menu_button(text, name));
}

// Without a controller or a sound object the press simply stays silent.
void MenuManager::play_click() const {
  if (game_manager == nullptr)
    return;
  if (SoundCalls* s = game_manager->sounds())
    s->play_button_click();
}

void MenuManager::show_menu() {
  if (Control* root = root_.get())
    root->show();
  is_menu_open = true;
  // The lock on LEVEL SELECT is worked out at each opening, so progress made since the last one
  // shows.
  update_buttons();
}

// Also called when the root is already hidden behind the confirmation; then it is the flag that
// matters.
void MenuManager::hide_menu() {
  if (Control* root = root_.get())
    root->hide();
  is_menu_open = false;
}

// LEVEL SELECT leads somewhere only once a second level is unlocked.
void MenuManager::update_buttons() {
  // Without save data the button keeps whatever state it had.
  Button* button = level_select_button.get();
  const SaveManager* save = game_manager != nullptr ? game_manager->get_save_manager() : nullptr;
  if (button == nullptr || save == nullptr)
    return;
  button->set_disabled(!save->campaign(0).offers_level_select());
}

// Goes by what is on screen: while the confirmation is open the root is hidden, so "confirm" is
// listed without "main_menu", although is_menu_open is still true.
std::vector<std::string> MenuManager::open_overlays() const {
  std::vector<std::string> open;
  if (const Control* root = root_.get(); root != nullptr && root->is_visible())
    open.emplace_back("main_menu");
  if (new_game_dialog_open())
    open.emplace_back("confirm");
  return open;
}

// The confirmation first, as its CANCEL would; else the menu itself.
bool MenuManager::close_top_overlay() {
  // The dialog must be tested first, since is_menu_open is true beneath it. One call closes both,
  // as the root is already invisible, and new_game_requested is not emitted.
  if (new_game_dialog_open()) {
    close_new_game_dialog();
    hide_menu();
    return true;
  }
  if (!is_menu_open)
    return false;
  hide_menu();
  return true;
}

}  // namespace obb
