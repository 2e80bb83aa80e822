// Sizing, and the bars around the board wherever the screen fitting put it: the top bar ends 110
// pixels above the board, the bottom bar sits 40 % of the way into the room below it.
#include "board/grid.h"
#include "engine/scene_tree.h"
#include "engine/ui/label.h"
#include "screens/hud.h"

namespace obb {

namespace {
// Measured from the board's top edge up to the bar's top edge, not its lower one.
constexpr double TOP_BAR_ABOVE_BOARD = 210.0;
constexpr double TOP_BAR_HEIGHT = 100.0;
constexpr double BOTTOM_BAR_SHARE = 0.4;
constexpr double BOTTOM_BAR_LIFT = 60.0;
constexpr double BOTTOM_BAR_HEIGHT = 80.0;
}  // namespace

void Hud::update_sizing() {
  if (Label* label = level_label())
    label->set_font_size(70);
  for (Button* b : {prev_button(), next_button()}) {
    if (b != nullptr)
      b->set_custom_minimum_size({80.0, 80.0});
  }
  if (Control* top = top_nav_container()) {
    // Without a tree there is no screen to measure, so the default width stands in.
    const double width = tree() != nullptr ? tree()->screen_size().x : DEFAULT_SCREEN_WIDTH;
    top->set_size({width, TOP_BAR_HEIGHT});
  }
}

// Deferred, so the bars are placed after the current call has finished.
void Hud::_update_layout() {
  call_deferred([this] { update_relative_positions(); });
}

// Needs both a board and a tree, and otherwise leaves the bars where they are. With the board from
// y 300 to 900 on a 1280 high screen, 380 pixels remain below: the bottom bar starts at 900 + 152
// - 60 = 992 and ends at 1072, and the top bar spans 90 to 190.
void Hud::update_relative_positions() {
  const Grid* board = game_manager != nullptr ? game_manager->board() : nullptr;
  if (board == nullptr || tree() == nullptr)
    return;
  const double top = board->grid_offset.y;
  const double bottom = top + board->grid_size * board->cell_size;
  const double below = tree()->screen_size().y - bottom;
  if (Control* bar = bottom_button_container()) {
    const double upper = bottom + BOTTOM_BAR_SHARE * below - BOTTOM_BAR_LIFT;
    bar->set_offset(Side::Top, upper);
    bar->set_offset(Side::Bottom, upper + BOTTOM_BAR_HEIGHT);
  }
  if (Control* bar = top_nav_container()) {
    bar->set_offset(Side::Top, top - TOP_BAR_ABOVE_BOARD);
    bar->set_offset(Side::Bottom, top - TOP_BAR_ABOVE_BOARD + TOP_BAR_HEIGHT);
  }
  // The same vertical offsets as in create_hint_button; the button keeps to the screen corner, not
  // the board.
  if (Button* hint = hint_button.get()) {
    hint->set_offset(Side::Top, -100.0);
    hint->set_offset(Side::Bottom, -20.0);
  }
}

// An empty result tells a missing bar apart from one whose lower edge is at 0, which
// top_bar_bottom alone cannot.
std::optional<double> Hud::top_bar_edge() const {
  if (top_nav_container() == nullptr)
    return std::nullopt;
  return top_bar_bottom();
}

double Hud::top_bar_bottom() const {
  const Control* bar = top_nav_container();
  return bar != nullptr ? bar->position().y + bar->size().y : 0.0;
}

}  // namespace obb
