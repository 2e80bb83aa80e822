// The keys of the menus in the real play scene: M opens the main menu; Escape closes the topmost
// open overlay (the new-game confirmation as its CANCEL does, then the menu, then the level select
// screen) and quits only when nothing is open. The dump lists the open overlays bottom first.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/dump.h"
#include "screens_fixture.h"

namespace obb {
namespace {

using test::ScreensTest;

// A HUD whose hint menu is open, as far as the controller sees it.
class HudWithHintMenu : public Node, public OverlayCalls {
 public:
  HudWithHintMenu() : Node("UI") {}
  bool hint_menu_open = true;
  std::vector<std::string> open_overlays() const override {
    return hint_menu_open ? std::vector<std::string>{"hint_menu"} : std::vector<std::string>{};
  }
  bool close_top_overlay() override { return std::exchange(hint_menu_open, false); }
};

nlohmann::json screens_dump() {
  return DumpRegistry::build()["screens"];
}

TEST_F(ScreensTest, EscapeClosesTheMenuThenTheLevelSelectThenQuits) {
  start(3, R"({"current_level": 1, "unlocked_levels": [1, 2]})");
  EXPECT_EQ(screens_dump(), nlohmann::json::array());
  gm->_on_level_select_requested();
  key("M");
  EXPECT_EQ(screens_dump(), (nlohmann::json{"main_menu", "level_select"}));

  key("Escape");
  EXPECT_FALSE(menu->is_menu_open);
  EXPECT_TRUE(select->level_select_shown());
  EXPECT_FALSE(tree_.is_quit_requested());
  key("Escape");
  EXPECT_FALSE(select->level_select_shown());
  EXPECT_FALSE(tree_.is_quit_requested());
  EXPECT_EQ(screens_dump(), nlohmann::json::array());
  key("Escape");
  EXPECT_TRUE(tree_.is_quit_requested());
}

TEST_F(ScreensTest, EscapeInTheConfirmationCancelsIt) {
  start(3, R"({"current_level": 2, "unlocked_levels": [1, 2]})");
  key("M");
  tap(*menu->new_game_button.get());
  EXPECT_EQ(screens_dump(), (nlohmann::json{"confirm"}));
  key("Escape");
  EXPECT_EQ(new_game_dialog(), nullptr);
  EXPECT_FALSE(menu->is_menu_open);
  EXPECT_FALSE(tree_.is_quit_requested());
  EXPECT_EQ(levels().get_current_level(), 2) << "no new game";
  EXPECT_EQ(screens_dump(), nlohmann::json::array());
}

TEST_F(ScreensTest, EscapeClosesTheHudsHintMenuBeforeTheScreensBelow) {
  start(3, R"({"current_level": 1, "unlocked_levels": [1, 2]})");
  auto* hud = gm->emplace_child<HudWithHintMenu>();
  gm->services->ui_overlays = hud;
  gm->_on_level_select_requested();
  EXPECT_EQ(screens_dump(), (nlohmann::json{"level_select", "hint_menu"}));
  key("Escape");
  EXPECT_FALSE(hud->hint_menu_open);
  EXPECT_TRUE(select->level_select_shown());
  key("Escape");
  EXPECT_FALSE(select->level_select_shown());
  EXPECT_FALSE(tree_.is_quit_requested());
}

TEST_F(ScreensTest, TheMenuStopsTouchesToTheBoard) {
  start(1);
  key("M");
  Polyomino* piece = gm->get_polyomino_at_grid_pos({0, 7});
  ASSERT_NE(piece, nullptr);
  const Vec2 at = gm->services->grid->grid_to_world({0, 7});
  tree_.push_input(TouchEvent{0, true, at});
  tree_.push_input(PointerButtonEvent{MouseButton::Left, true, at});
  frames(1);
  EXPECT_FALSE(piece->is_selected);
}

}  // namespace
}  // namespace obb
