// The main menu in the real play scene: LEVEL SELECT enablement from the unlocked levels, each
// button's announcement and the controller's answer, the new-game confirmation's two paths, and
// the layout fixed when the menu was built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/ui/label.h"
#include "screens_fixture.h"

namespace obb {
namespace {

using test::ScreensTest;

// A save text and whether LEVEL SELECT must be disabled when the menu opens with it.
struct EnablementCase {
  const char* save;
  bool disabled;
};

class MenuEnablementTest : public ScreensTest,
                           public ::testing::WithParamInterface<EnablementCase> {};

TEST_P(MenuEnablementTest, LevelSelectNeedsASecondUnlockedLevel) {
  // The save goes in before the scene starts, and the button is read after the menu has opened,
  // because its state is set at opening.
  start(3, GetParam().save);
  gm->show_main_menu();
  EXPECT_TRUE(menu->is_menu_open);
  EXPECT_EQ(menu->level_select_button->is_disabled(), GetParam().disabled);
}

// One unlocked level leaves nothing to choose from, so the button is disabled; from two on it is
// enabled. The third row is still on level 1, so the number of unlocked levels decides and not the
// current one.
INSTANTIATE_TEST_SUITE_P(
    Saves, MenuEnablementTest,
    ::testing::Values(EnablementCase{"", true},
                      EnablementCase{R"({"current_level": 1, "unlocked_levels": [1]})", true},
                      EnablementCase{R"({"current_level": 1, "unlocked_levels": [1, 2]})", false},
                      EnablementCase{R"({"current_level": 3, "unlocked_levels": [1, 2, 3]})",
                                     false}));

TEST_F(ScreensTest, LevelSelectIsEnabledAtTheNextOpeningAfterAnUnlock) {
  start(3);
  gm->show_main_menu();
  ASSERT_TRUE(menu->level_select_button->is_disabled());
  tap(*menu->resume_button.get());
  EXPECT_FALSE(menu->is_menu_open);
  levels().complete_level();  // level 1 done: level 2 unlocked
  EXPECT_TRUE(menu->level_select_button->is_disabled()) << "restyled only when it opens";
  // Opening by key must refresh the button just as show_main_menu() does.
  key("M");
  EXPECT_TRUE(menu->is_menu_open);
  EXPECT_FALSE(menu->level_select_button->is_disabled());
}

TEST_F(ScreensTest, EachButtonClicksAnnouncesAndCloses) {
  start(3, R"({"current_level": 1, "unlocked_levels": [1, 2]})");
  std::vector<std::string> heard;
  // These listeners are added beside the controller's own connections, so the real answers still
  // happen and can be checked at the end.
  menu->tutorial_requested.connect([&] { heard.push_back("tutorial"); });
  menu->level_select_requested.connect([&] { heard.push_back("level_select"); });
  menu->feed_requested.connect([&] { heard.push_back("feed"); });
  // LEVEL SELECT last: the screen it opens lies over the menu.
  for (Button* button : {menu->tutorial_button.get(), menu->feed_button.get(),
                         menu->resume_button.get(), menu->level_select_button.get()}) {
    // Each button closes the menu, so it has to be opened again for the next one.
    gm->show_main_menu();
    tap(*button);
    EXPECT_FALSE(menu->is_menu_open) << button->text();
  }
  // Four buttons were pressed but three announcements heard: resume just closes the menu, though
  // it clicks like the others.
  EXPECT_EQ(heard, (std::vector<std::string>{"tutorial", "feed", "level_select"}));
  EXPECT_EQ(sounds().count("click"), 4);
  // The controller's answers: the level select screen opens; the feed calendar, missing from
  // this scene, is reported.
  EXPECT_TRUE(select->level_select_shown());
  EXPECT_TRUE(console.contains("ERROR: feed_browser is null!"));
}

TEST_F(ScreensTest, CancelReturnsToTheGameWithProgressKept) {
  start(3, R"({"current_level": 2, "completed_levels": [1], "unlocked_levels": [1, 2]})");
  gm->show_main_menu();
  tap(*menu->new_game_button.get());
  Control* dialog = new_game_dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->is_visible_in_tree());
  EXPECT_FALSE(menu->content_container->is_visible_in_tree()) << "the menu hides under it";
  // While the dialog is up the menu still counts as open, with just its content hidden.
  EXPECT_TRUE(menu->is_menu_open);

  // CANCEL closes the dialog and the menu in one step. Removing the dialog alone would make the
  // menu's content show again.
  tap(*dynamic_cast<Control*>(dialog->get_node("Column/Buttons/CancelButton")));
  EXPECT_EQ(new_game_dialog(), nullptr);
  EXPECT_FALSE(menu->is_menu_open);
  EXPECT_FALSE(menu->content_container->is_visible_in_tree()) << "back in the game, not the menu";
  EXPECT_EQ(levels().get_current_level(), 2);
  EXPECT_EQ(save().get_unlocked_levels(), (std::vector<int>{1, 2}));
  // One click for NEW GAME and one for CANCEL.
  EXPECT_EQ(sounds().count("click"), 2);
}

TEST_F(ScreensTest, ConfirmStartsOneNewGame) {
  start(3, R"({"current_level": 2, "completed_levels": [1], "unlocked_levels": [1, 2]})");
  int requests = 0;
  // Counts the announcements, so that a second new game started by the double press would be
  // noticed.
  menu->new_game_requested.connect([&] { ++requests; });
  gm->show_main_menu();
  tap(*menu->new_game_button.get());
  auto* confirm =
      dynamic_cast<Button*>(new_game_dialog()->get_node("Column/Buttons/ConfirmButton"));
  ASSERT_NE(confirm, nullptr);
  // Two presses in one frame: the dialog is gone after the first.
  confirm->pressed.emit();
  // No frame runs between the two emits, so the button must outlive the first press. Ignoring the
  // second cannot be left to freeing the dialog at the end of the frame.
  confirm->pressed.emit();
  frames(1);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(new_game_dialog(), nullptr);
  EXPECT_FALSE(menu->is_menu_open);
  // A new game resets the whole progress: the current level returns to 1, level 1 alone is
  // unlocked and the completed list is empty.
  EXPECT_EQ(levels().get_current_level(), 1);
  EXPECT_EQ(save().get_unlocked_levels(), (std::vector<int>{1}));
  EXPECT_TRUE(save().get_completed_levels().empty());
  EXPECT_EQ(gm->level_label(), "1");
}

TEST_F(ScreensTest, TheMenuKeepsTheBoxOfItsFirstScreenSize) {
  start(1);
  const Control& box = *menu->content_container.get();
  gm->show_main_menu();
  frames(1);
  // The box is centred on 720 x 1280: (720 - 612) / 2 = 54 and (1280 - 900) / 2 = 190.
  EXPECT_EQ(box.global_position(), Vec2(54, 190));
  EXPECT_EQ(box.size(), Vec2(612, 900));
  // Every button fills the column and is at least 110 high.
  for (Button* button :
       {menu->tutorial_button.get(), menu->level_select_button.get(), menu->feed_button.get(),
        menu->new_game_button.get(), menu->resume_button.get()}) {
    EXPECT_EQ(button->size().x, 612) << button->text();
    EXPECT_GE(button->size().y, 110) << button->text();
  }
  // Centred again on the taller screen, the box would move to (1600 - 900) / 2 = 350. It must stay
  // at 190, where it was first built.
  tree_.set_screen_size({720, 1600});
  frames(1);
  EXPECT_EQ(box.global_position(), Vec2(54, 190));
}

TEST_F(ScreensTest, TheConfirmationKeepsItsQuestionOnANarrowScreen) {
  start(1);
  gm->show_main_menu();
  tap(*menu->new_game_button.get());
  frames(1);
  const auto* message = dynamic_cast<Label*>(new_game_dialog()->get_node("Column/Message"));
  ASSERT_NE(message, nullptr);
  // The whole label has to lie between the screen's left edge at 0 and its right edge at 720.
  EXPECT_GE(message->global_position().x, 0);
  EXPECT_LE(message->global_position().x + message->size().x, 720);
  // A label inside the screen could still hold a line too long for it, so each wrapped line is
  // measured at size 36 against the label's width.
  for (const std::string& line : message->lines())
    EXPECT_LE(text_width(line, 36), message->size().x) << line;
}

}  // namespace
}  // namespace obb
