// The level select screen in the real play scene: the looks of unlocked, completed and locked
// buttons, the button side for the screen width, the scroll area, and what a press does.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "screens/level_button_look.h"
#include "screens_fixture.h"

namespace obb {
namespace {

using test::ScreensTest;

// The texts of the labels inside a button, in order, joined by one space.
std::string content_text(const Button& button) {
  std::string text;
  // A button without this row gives an empty text, so the caller's comparison fails instead of the
  // loop running on a null row.
  const Node* row = button.get_node("Content/Row");
  for (Node* child : row != nullptr ? row->children() : std::vector<Node*>{}) {
    if (const auto* label = dynamic_cast<const Label*>(child))
      text += (text.empty() ? "" : " ") + label->text();
  }
  return text;
}

TEST_F(ScreensTest, ButtonsShowUnlockedCompletedAndLockedLevels) {
  // Covers the three looks at once: levels 1 and 2 completed, 3 unlocked, 4 to 8 locked.
  start(8, R"({"current_level": 3, "completed_levels": [1, 2], "unlocked_levels": [1, 2, 3]})");
  gm->_on_level_select_requested();
  frames(1);
  ASSERT_EQ(select->level_buttons.size(), 8u);
  const char* const expected[] = {"1 \u2713", "2 \u2713", "3", "4", "5", "6", "7", "8"};
  for (int level = 1; level <= 8; ++level) {
    const Button& b = *level_button(level);
    const bool locked = level > 3;
    EXPECT_EQ(b.name(), "LevelButton" + std::to_string(level));
    // The button's own text stays empty because the labels inside it carry the number and the
    // check mark.
    EXPECT_EQ(b.text(), "");
    EXPECT_EQ(content_text(b), expected[level - 1]);
    EXPECT_EQ(b.is_disabled(), locked) << level;
    // Locked buttons are not faded as a whole; their grey comes from the border and font colours
    // alone.
    EXPECT_DOUBLE_EQ(b.opacity(), 1.0);
    const FlatStyle& normal = b.style(ButtonState::Normal);
    EXPECT_DOUBLE_EQ(normal.corner_radius, 8);
    EXPECT_DOUBLE_EQ(normal.border_width, 2);
    const auto* number = dynamic_cast<const Label*>(b.get_node("Content/Row/Number"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->font_size(), 32);
    if (locked) {
      EXPECT_EQ(normal.bg_color.a, 0.0);
      EXPECT_EQ(normal.border_color, LEVEL_LOCKED_GREY);
      // A locked button is disabled and therefore drawn in its Disabled style. That style must
      // equal the normal one, or the locked look would not appear.
      EXPECT_EQ(b.style(ButtonState::Disabled), normal);
      EXPECT_EQ(number->font_color(), LEVEL_LOCKED_GREY);
    } else {
      EXPECT_EQ(normal.bg_color, (Color{0.3, 0.3, 0.3, 0.8}));
      EXPECT_EQ(b.style(ButtonState::Hover).bg_color, (Color{0.4, 0.4, 0.4, 0.9}));
      EXPECT_EQ(b.style(ButtonState::Pressed).bg_color, (Color{0.2, 0.2, 0.2, 0.9}));
      EXPECT_EQ(normal.border_color, (Color{1, 1, 1, 1}));
      EXPECT_EQ(number->font_color(), (Color{1, 1, 1, 1}));
    }
  }
}

// A screen width and the button side expected for it, in pixels.
struct SideCase {
  double width;
  int side;
};

class ButtonSideTest : public ScreensTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ButtonSideTest, SixButtonsAndFiveGapsFillMostOfTheWidth) {
  const SideCase c = GetParam();
  // Six buttons and five gaps of 15 px have to fit the scroll area. At 720 that is 6 * 89 + 75 =
  // 609 of the 612 px available, and at 90 it would be 615. At 540 it is 6 * 64 + 75 = 459, which
  // is 85 percent of the width, as 612 is of 720.
  EXPECT_EQ(LevelSelectManager::button_side(c.width), c.side);
  // Seven levels are the fewest that start a second row. The height keeps the screen at 9 to 16,
  // so 720 goes with 1280 and 540 with 960.
  start(7, "", {c.width, c.width * 16 / 9});
  gm->_on_level_select_requested();
  frames(1);
  const Button& first = *level_button(1);
  EXPECT_EQ(first.size(), Vec2(c.side, c.side));
  // Six to a row: the seventh starts the second row, one gap below.
  EXPECT_EQ(level_button(6)->global_position().y, first.global_position().y);
  EXPECT_EQ(level_button(7)->global_position().x, first.global_position().x);
  // Neighbours are one side and one gap apart in both directions: 89 + 15 = 104 px at width 720.
  EXPECT_EQ(level_button(7)->global_position().y, first.global_position().y + c.side + 15);
  EXPECT_EQ(level_button(2)->global_position().x, first.global_position().x + c.side + 15);
}

INSTANTIATE_TEST_SUITE_P(Widths, ButtonSideTest,
                         ::testing::Values(SideCase{720, 89}, SideCase{540, 64}));

TEST_F(ScreensTest, ANewWidthReachesTheButtonsAtTheNextOpening) {
  start(3);
  gm->_on_level_select_requested();
  frames(1);
  const Vec2 frame_size = select->scroll_area()->size();
  // The screen narrows after the first opening. The second request must size the buttons anew, 64
  // instead of 89, while the scroll area stays as it was.
  tree_.set_screen_size({540, 1280});
  gm->_on_level_select_requested();
  frames(1);
  EXPECT_EQ(level_button(1)->size(), Vec2(64, 64));
  EXPECT_EQ(select->scroll_area()->size(), frame_size) << "the frame keeps its first sizes";
}

TEST_F(ScreensTest, ManyLevelsScrollVerticallyWithoutAVisibleBar) {
  // Sixty levels make ten rows, 10 * 89 + 9 * 15 = 1025 px high. That is more than the 768 px of
  // the area, so there is something to scroll.
  start(60, R"({"current_level": 1, "unlocked_levels": [1, 2]})");
  gm->_on_level_select_requested();
  frames(1);
  ScrollContainer& scroll = *select->scroll_area();
  EXPECT_EQ(scroll.size(), Vec2(612, 768));
  EXPECT_TRUE(scroll.can_scroll());
  // The bar is hidden by zero width and zero alpha, while scrolling itself stays enabled as
  // checked above.
  EXPECT_EQ(scroll.scroll_bar_width(), 0);
  EXPECT_EQ(scroll.scroll_bar_color().a, 0);
  EXPECT_LE(select->level_grid->size().x, scroll.size().x) << "never wider than the area";
  // The title sits 30 px above the area; the pair is centred on the screen.
  const double top = select->title_label->global_position().y;
  const double bottom = scroll.global_position().y + scroll.size().y;
  // 640 is half of the 1280 px screen height; the tolerance of 1 leaves room for rounding.
  EXPECT_NEAR((top + bottom) / 2, 640, 1);
}

TEST_F(ScreensTest, AnUnlockedLevelIsPlayedALockedOneIgnored) {
  start(4, R"({"current_level": 1, "unlocked_levels": [1, 2, 3]})");
  gm->_on_level_select_requested();
  frames(1);
  // A locked level's button does nothing: the screen stays open and the current level stays 1.
  tap(*level_button(4));
  EXPECT_TRUE(select->level_select_shown());
  EXPECT_EQ(levels().get_current_level(), 1);

  // Level 3 can be picked straight from level 1, since being unlocked is what counts and not being
  // next in line.
  tap(*level_button(3));
  EXPECT_FALSE(select->level_select_shown());
  EXPECT_EQ(levels().get_current_level(), 3);
  EXPECT_EQ(gm->level_label(), "3");
  EXPECT_EQ(sounds().count("click"), 0) << "the level buttons make no click";
}

TEST_F(ScreensTest, WithoutTheScreenTheRequestIsReportedAndItsOverlayIsGone) {
  start(1);
  // queue_free() does not remove the node at once, so a frame has to run before the checks.
  gm->services->level_select_manager.node()->queue_free();
  frames(1);
  // The layer itself stays in the scene, but the overlay that the screen had put into it must go
  // with the screen. Left behind, it would have no owner to close it.
  EXPECT_EQ(gm->find_child(LevelSelectManager::LAYER_NAME)->child_count(), 0u);
  // The service handle now refers to a freed node. The request must notice that and report it
  // instead of calling into the screen.
  gm->_on_level_select_requested();
  EXPECT_TRUE(console.contains("ERROR: level_select_manager is null!"));
}

}  // namespace
}  // namespace obb
