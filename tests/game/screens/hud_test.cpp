// The HUD on the real play scene: button states by level and mode, the background cycle, the
// order of the sound toggle's click, the worked layout on 720 x 1280 and the text fallbacks
// without icons.
#include <gtest/gtest.h>

#include <optional>

#include "board/grid.h"
#include "engine/canvas_layer.h"
#include "engine/ui/label.h"
#include "hud_fixture.h"

namespace obb {
namespace {

using test::HudFixture;

// One row of the button table: the save to start from, whether a feed level is opened after the
// start, and the enabled states then expected. An empty save means that no save file is written.
struct StateCase {
  // Used as the test's name suffix, so it must be unique in the table and hold nothing but
  // letters, digits and underscores.
  const char* name;
  std::string save;
  bool feed;
  bool prev_enabled;
  bool next_enabled;
};

// HudFixture already derives from ::testing::Test, so the parameter interface is added beside it.
// TEST_P bodies then have both the play scene and GetParam().
class HudButtonStates : public HudFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(HudButtonStates, FollowTheLevelAndTheMode) {
  const StateCase& c = GetParam();
  start({1, 1, 1}, c.save);
  if (c.feed) {
    // The level's file must be in the user folder before the level is chosen by its id.
    roots.write_user("levels/2024-03-01-easy.json", test::level_text(2));
    gm->_on_feed_level_chosen("2024-03-01-easy");
    frames(2);
  }
  const Button* prev = hud->prev_button();
  const Button* next = hud->next_button();
  // A button that cannot be used stays on screen, disabled and with a grey icon. The checks below
  // cover both signs, so the icon cannot fall out of step with the state.
  ASSERT_TRUE(prev->is_visible() && next->is_visible());
  EXPECT_EQ(!prev->is_disabled(), c.prev_enabled);
  EXPECT_EQ(!next->is_disabled(), c.next_enabled);
  EXPECT_EQ(icon_path(prev), c.prev_enabled ? "icons/nav_prev.svg" : "icons/nav_prev_gray.svg");
  EXPECT_EQ(icon_path(next), c.next_enabled ? "icons/nav_next.svg" : "icons/nav_next_gray.svg");
}

// Previous needs a level before the current one. Next needs the current level completed and
// another after it: at level 3 of 3 it stays disabled although everything is completed. The feed
// row has no save at all and still expects both enabled, so those campaign rules do not apply
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudButtonStates,
    ::testing::Values(
        StateCase{"LevelOneUncompleted", "", false, false, false},
        StateCase{"LevelOneCompleted",
                  R"({"current_level": 1, "completed_levels": [1], "unlocked_levels": [1, 2]})",
                  false, false, true},
        StateCase{"MiddleLevelUncompleted",
                  R"({"current_level": 2, "completed_levels": [1], "unlocked_levels": [1, 2]})",
                  false, true, false},
        StateCase{"LastLevelCompleted",
                  R"({"current_level": 3, "completed_levels": [1, 2, 3],
                      "unlocked_levels": [1, 2, 3]})",
                  false, true, false},
        StateCase{"FeedLevel", "", true, true, true}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(HudFixture, UndoAndResetFollowTheHistory) {
  start({1});
  // A fresh level has an empty history, so undo and reset both start grey.
  EXPECT_TRUE(hud->undo_button()->is_disabled());
  EXPECT_EQ(icon_path(hud->undo_button()), "icons/nav_undo_gray.svg");
  EXPECT_EQ(icon_path(hud->reset_button()), "icons/nav_reset_gray.svg");
  // Adds a single history entry without moving a piece. The two updates after it then refresh the
  // buttons from the history.
  gm->save_game_state();
  gm->update_undo_button_visibility();
  gm->update_reset_button_visibility();
  EXPECT_FALSE(hud->undo_button()->is_disabled());
  EXPECT_EQ(icon_path(hud->undo_button()), "icons/nav_undo.svg");
  EXPECT_EQ(icon_path(hud->reset_button()), "icons/nav_reset.svg");
  // Undo makes no click; reset does.
  tap(*hud->undo_button());
  EXPECT_TRUE(clicks->clicks.empty());
  // The tap took back the one entry, and the button went grey again without an update call from
  // the test.
  EXPECT_EQ(gm->move_history.size(), 0);
  EXPECT_TRUE(hud->undo_button()->is_disabled());
}

TEST_F(HudFixture, BackgroundCycleStartsAgainFromAnOutsideValue) {
  // "diagonal" is a stored value that the button's cycle does not contain. It is kept at the
  // start, and the first press leads to the beginning of the cycle.
  start({1}, "", "[graphics]\ngradient_type=\"diagonal\"\n");
  ASSERT_EQ(gm->services->grid->gradient_type, "diagonal");
  const char* expected[][2] = {{"background", "icons/linear_gradient.svg"},
                               {"mesh", "icons/mesh_gradient.svg"},
                               {"solid", "icons/solid_color.svg"},
                               {"background", "icons/linear_gradient.svg"}};
  // The order is background, mesh, solid and then background again, so the fourth press proves the
  // wrap. Each pass compares the grid, the stored setting and the icon, which must change
  // together.
  for (const auto& [type, icon] : expected) {
    tap(*hud->gradient_button());
    EXPECT_EQ(gm->services->grid->gradient_type, type);
    EXPECT_EQ(gm->services->save_manager->get_gradient_type(), type);
    EXPECT_EQ(icon_path(hud->gradient_button()), icon);
  }
  EXPECT_EQ(clicks->clicks.size(), 4u);
}

TEST_F(HudFixture, SoundToggleSwitchesBeforeItClicks) {
  start({1});
  ASSERT_TRUE(hud->sound_enabled);
  EXPECT_EQ(icon_path(hud->sound_button()), "icons/sound_on.svg");
  tap(*hud->sound_button());
  tap(*hud->sound_button());
  // The first click already hears the new silent setting, the second the audible one.
  EXPECT_EQ(clicks->clicks, (std::vector<bool>{false, true}));
  EXPECT_TRUE(hud->sound_enabled);
  EXPECT_EQ(icon_path(hud->sound_button()), "icons/sound_on.svg");
}

TEST_F(HudFixture, StoredSoundSettingShowsAtStart) {
  // No button is pressed, so the flag and the icon must both come from the settings file at start.
  start({1}, "", "[audio]\nsound_enabled=false\n");
  EXPECT_FALSE(hud->sound_enabled);
  EXPECT_EQ(icon_path(hud->sound_button()), "icons/sound_off.svg");
}

TEST_F(HudFixture, WorkedLayoutOnAPortraitScreen) {
  start({1});
  hud->flush_layout();
  // Gives left, top, right and bottom in global pixels.
  const auto edges = [](const Control* c) {
    const Vec2 p = c->global_position();
    return std::vector<double>{p.x, p.y, p.x + c->size().x, p.y + c->size().y};
  };
  // The top bar is placed from the board's top, so that is pinned down first: the bar ends 110 px
  // above it, 320 - 110 = 210, and is 100 px high, hence its top at 110.
  ASSERT_DOUBLE_EQ(gm->services->grid->grid_offset.y, 320.0);
  EXPECT_DOUBLE_EQ(edges(hud->top_nav_container())[1], 110.0);
  EXPECT_DOUBLE_EQ(edges(hud->top_nav_container())[3], 210.0);
  EXPECT_DOUBLE_EQ(edges(hud->bottom_button_container())[1], 1028.0);
  EXPECT_DOUBLE_EQ(edges(hud->bottom_button_container())[3], 1108.0);
  // The menu button is an 80 px square 20 px from the top left corner. The hint button mirrors it
  // at the bottom right: 720 - 20 = 700 and 1280 - 20 = 1260.
  EXPECT_EQ(edges(hud->menu_button.get()), (std::vector<double>{20, 20, 100, 100}));
  EXPECT_EQ(edges(hud->hint_button.get()), (std::vector<double>{620, 1180, 700, 1260}));
  EXPECT_DOUBLE_EQ(hud->top_bar_bottom(), 210.0);
  EXPECT_EQ(hud->top_bar_edge(), std::optional<double>(210.0)) << "as the hint labels see it";
}

TEST_F(HudFixture, TouchesOutsideTheControlsReachTheBoard) {
  start({1});
  const Vec2 cell = gm->services->grid->grid_to_world({0, 0});
  tree.push_input(TouchEvent{0, true, cell});
  tree.push_input(PointerButtonEvent{MouseButton::Left, true, cell});
  frames(1);
  ASSERT_TRUE(gm->selected_polyomino().alive());
  // level_text() puts poly_id 1 at [0, 7], yet the press at cell (0, 0) finds it. Play levels are
  // flipped in y when loaded: 7 - 7 = 0.
  EXPECT_EQ(gm->selected_polyomino()->poly_id, 1);
}

TEST_F(HudFixture, LevelLabelShowsTheNumberAndTutorialMode) {
  start({1, 1}, R"({"current_level": 2, "completed_levels": [1], "unlocked_levels": [1, 2]})");
  const Label* label = hud->level_label();
  EXPECT_TRUE(label->is_visible());
  EXPECT_EQ(label->text(), "2");
  EXPECT_EQ(label->font_size(), 70);
  // Tutorial mode replaces the number, hides the previous button and takes the stars away.
  // Switching it off must bring the number and the buttons back without reloading the level.
  hud->set_tutorial_mode(true);
  EXPECT_EQ(label->text(), "Tutorial");
  EXPECT_FALSE(hud->prev_button()->is_visible());
  EXPECT_TRUE(hud->shown_stars().empty());
  hud->set_tutorial_mode(false);
  EXPECT_EQ(label->text(), "2");
  EXPECT_TRUE(hud->next_button()->is_visible());
}

TEST_F(HudFixture, LevelLabelOpensTheLevelSelectOrTheCalendar) {
  start({1});
  // A press on the label asks for the level select in the campaign and for the calendar on a feed
  // level. This scene has neither screen, so the error printed shows which of the two was asked
  // for.
  tap(*hud->level_label());
  EXPECT_TRUE(console.contains("ERROR: level_select_manager is null!"));
  roots.write_user("levels/2024-03-01-easy.json", test::level_text(2));
  gm->_on_feed_level_chosen("2024-03-01-easy");
  frames(2);
  tap(*hud->level_label());
  EXPECT_TRUE(console.contains("ERROR: feed_browser is null!"));
  // Both presses click, even though nothing could be opened.
  EXPECT_EQ(clicks->clicks.size(), 2u);
}

TEST_F(HudFixture, HintMenuWithoutAHintSystem) {
  start({1});
  // The button opens nothing without a hint manager, but still clicks.
  tap(*hud->hint_button.get());
  EXPECT_FALSE(hud->is_hint_menu_open());
  EXPECT_EQ(clicks->clicks.size(), 1u);
  // Called directly, this opens the menu even without a hint manager, which the button refuses to
  // do.
  hud->show_hint_menu();
  frames(1);
  ASSERT_TRUE(hud->is_hint_menu_open());
  auto* layer = dynamic_cast<CanvasLayer*>(gm->find_child("HintMenuLayer"));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->layer(), 101);
  EXPECT_EQ(hud->get_hint_status_text(), "Hint system not available");

  // The dialog blocks the board behind it, beside its box too; CANCEL frees its layer at the end
  // of the frame.
  const Vec2 cell{45.0, 360.0};  // the left edge of cell (0, 0), left of the dialog's box
  tree.push_input(PointerButtonEvent{MouseButton::Left, true, cell});
  tree.push_input(PointerButtonEvent{MouseButton::Left, false, cell});
  frames(1);
  // Without the dialog a press on this cell would select the piece there, since it lies at (0, 0)
  // after loading.
  EXPECT_FALSE(gm->selected_polyomino().alive());
  auto* cancel = dynamic_cast<Button*>(
      layer->get_node("HintMenu/Center/ContentContainer/Column/CancelButton"));
  ASSERT_NE(cancel, nullptr);
  tap(*cancel);
  // tap() runs two frames, so by now the layer queued for freeing is gone as well.
  EXPECT_FALSE(hud->is_hint_menu_open());
  EXPECT_EQ(gm->find_child("HintMenuLayer"), nullptr);
  EXPECT_EQ(clicks->clicks.size(), 1u);  // the dialog's buttons play no click
}

}  // namespace
}  // namespace obb
