/*
 * Builds a hidden full-screen overlay once and refills its grid with level buttons at each
 * opening. ready makes the frame and initialize supplies the controller; buttons can be made only
 * when both are there. The level manager reached through the controller decides how many buttons
 * exist and how each one looks. A press checks the lock again, emits level_selected and then hides
 * the overlay. The widgets are held through handles, which are tested before use because the nodes
 * can be gone.
 */
#include "screens/level_select_manager.h"

#include <cmath>

#include "engine/canvas_layer.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spacer.h"
#include "progress/level_manager.h"
#include "screens/level_button_look.h"
#include "screens/screen_layer.h"

namespace obb {

namespace {
// Outside a scene tree there is no screen to ask, so a 720 by 1280 portrait size stands in.
Vec2 screen_of(const Node& node) {
  return node.tree() != nullptr ? node.tree()->screen_size() : Vec2{720.0, 1280.0};
}
}  // namespace

LevelSelectManager::LevelSelectManager() : Node("LevelSelectManager") {}

// Before ready there is no grid yet, so the call only stores the controller and prints a message;
// the buttons then come with the first show_level_select.
void LevelSelectManager::initialize(ScreenOwner* controller) {
  game_manager = controller;
  create_level_buttons();
}

void LevelSelectManager::ready() {
  build_frame();
}

// The root is a child of the layer and not of this node, so it has to be freed explicitly or it
// would outlive the manager.
void LevelSelectManager::exit_tree() {
  if (Control* root = root_.get())
    root->queue_free();
}

// Built once, hidden, for the screen size of this moment; only the button side follows later
// changes of width, at the next opening.
void LevelSelectManager::build_frame() {
  CanvasLayer* layer = screen_layer(*this, LAYER_NAME, LAYER);
  const Vec2 screen = screen_of(*this);

  auto* root = layer->emplace_child<Control>("LevelSelect");
  root_ = root;
  root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  // The full-screen root itself does not take pointer input; it only holds the parts of the
  // screen.
  root->set_pointer_filter(PointerFilter::Ignore);
  root->hide();
  auto* dim = root->emplace_child<ColorRect>(Color{0.0, 0.0, 0.0, 0.8}, "Dim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  auto* center = root->emplace_child<CenterContainer>("Center");
  center->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* box = center->emplace_child<Control>("ContentBox");
  box->set_custom_minimum_size({0.85 * screen.x, 0.8 * screen.y});
  box->set_pointer_filter(PointerFilter::Ignore);

  auto* column = box->emplace_child<VBoxContainer>("Column");
  column->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  column->set_separation(30);
  // The two expanding spacers share the spare height above and below the middle row, which keeps
  // title and grid vertically centred.
  column->add_child(Spacer::expanding("TopSpacer"));
  auto* middle = column->emplace_child<CenterContainer>("MiddleRow");
  middle->set_h_size_flags(SIZE_FILL);
  column->add_child(Spacer::expanding("BottomSpacer"));

  auto* inner = middle->emplace_child<VBoxContainer>("TitleAndGrid");
  inner->set_separation(30);
  auto* title = inner->emplace_child<Label>("SELECT LEVEL", "Title");
  title->set_font_size(36);
  title->set_font_color({1.0, 1.0, 1.0, 1.0});
  title->set_h_align(HAlign::Center);
  title_label = title;

  auto* scroll = inner->emplace_child<ScrollContainer>("Scroll");
  scroll_ = scroll;
  scroll->set_custom_minimum_size({0.85 * screen.x, 0.6 * screen.y});
  scroll->set_h_size_flags(SIZE_EXPAND_FILL);
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  // Zero width and zero alpha together leave no visible scroll bar; the area still scrolls.
  scroll->set_scroll_bar_width(0.0);
  scroll->set_scroll_bar_color({1.0, 1.0, 1.0, 0.0});

  auto* grid = scroll->emplace_child<GridContainer>("LevelGrid");
  grid->set_columns(COLUMNS);
  grid->set_h_size_flags(SIZE_FILL);
  grid->set_h_separation(GAP);
  grid->set_v_separation(GAP);
  level_grid = grid;
}

// Takes the five gaps off the row's share of the width, divides by six and rounds down so the row
// cannot exceed its share. For a width of 720: 0.85 * 720 = 612, less 75 is 537, over 6 is 89.5,
// so the side is 89 and the row takes 6 * 89 + 75 = 609.
int LevelSelectManager::button_side(double screen_width) {
  return static_cast<int>(
      std::floor((ROW_WIDTH_SHARE * screen_width - GAP * (COLUMNS - 1)) / COLUMNS));
}

// Rebuilds the whole list, so pointers to earlier buttons must not be kept across a call. Without
// a controller or grid the old buttons stay; without a level manager they are removed and the list
// stays empty.
void LevelSelectManager::create_level_buttons() {
  GridContainer* grid = level_grid.get();
  if (game_manager == nullptr || grid == nullptr) {
    console::print("Cannot create level buttons - missing game_manager or level_grid");
    return;
  }
  // queue_free puts off the deletion, so the old buttons may outlast this loop for a moment.
  // Clearing the list at once makes sure that later updates reach only the new ones.
  for (const Handle<Button>& old : level_buttons) {
    if (Button* b = old.get())
      b->queue_free();
  }
  level_buttons.clear();
  const LevelManager* lm = game_manager->get_level_manager();
  if (lm == nullptr)
    return;
  const double side = button_side(screen_of(*this).x);
  // Levels count from 1 and are appended in order, which gives the rule that entry i is level i +
  // 1. update_all_level_buttons depends on it.
  for (int level = 1; level <= lm->get_max_level(); ++level) {
    auto* button = grid->emplace_child<Button>("", "LevelButton" + std::to_string(level));
    button->set_custom_minimum_size({side, side});
    button->set_focus_mode(FocusMode::None);
    update_level_button_style(*button, level);
    // The level is captured by value, so each button keeps its own number after the loop moves on.
    button->pressed.connect(this, [this, level] { _on_level_button_pressed(level); });
    level_buttons.emplace_back(button);
  }
}

// Sets the disabled flag, the style and the content from one reading of the level's state, so the
// three agree. Without a level manager the button is left as it was.
void LevelSelectManager::update_level_button_style(Button& button, int level) {
  const LevelManager* lm = game_manager != nullptr ? game_manager->get_level_manager() : nullptr;
  if (lm == nullptr)
    return;
  const bool unlocked = lm->is_level_unlocked(level);
  const bool completed = lm->is_level_completed(level);
  button.set_disabled(!unlocked);
  button.set_text("");
  if (unlocked) {
    style_level_button(button);
  } else {
    style_locked_level_button(button);
  }
  setup_button_content(button, level, unlocked, completed);
}

// A dead handle is skipped but keeps its place in the list, so the numbers of the buttons after it
// do not shift.
void LevelSelectManager::update_all_level_buttons() {
  for (std::size_t i = 0; i < level_buttons.size(); ++i) {
    if (Button* b = level_buttons[i].get())
      update_level_button_style(*b, static_cast<int>(i) + 1);
  }
}

void LevelSelectManager::show_level_select() {
  if (Control* root = root_.get())
    root->show();
  if (game_manager != nullptr) {
    // Rebuilding at each opening picks up a changed level count and screen width, since
    // button_side is worked out afresh.
    create_level_buttons();
  } else {
    console::print("ERROR: No game_manager in LevelSelectManager");
  }
  update_all_level_buttons();
}

void LevelSelectManager::hide_level_select() {
  if (Control* root = root_.get())
    root->hide();
}

bool LevelSelectManager::level_select_shown() const {
  const Control* root = root_.get();
  return root != nullptr && root->is_visible();
}

// The lock is read again at the press, because the button's disabled flag only reflects the last
// time it was styled.
void LevelSelectManager::_on_level_button_pressed(int level) {
  const LevelManager* lm = game_manager != nullptr ? game_manager->get_level_manager() : nullptr;
  if (lm == nullptr || !lm->is_level_unlocked(level))
    return;
  // The signal goes out before the hiding, so a listener that runs during the emit still finds
  // level_select_shown true.
  level_selected.emit(level);
  hide_level_select();
}

std::vector<std::string> LevelSelectManager::open_overlays() const {
  if (level_select_shown())
    return {"level_select"};
  return {};
}

// False means nothing was open and the caller may offer the request to something else. Closing
// this way emits no level_selected.
bool LevelSelectManager::close_top_overlay() {
  if (!level_select_shown())
    return false;
  hide_level_select();
  return true;
}

}  // namespace obb
