// The widgets around a solve on the real play scene: the rating row's prompt and looks for a
// stored rating and after a press, the difficulty stars, the next-button pulse and the band dot.
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "feed/band_color.h"
#include "hud_fixture.h"

namespace obb {
namespace {

using test::HudFixture;

// Chosen: filled in its colour with dark text; the others a 0.12 wash with white text.
void expect_rating_looks(const Hud& hud, int chosen) {
  // ASSERT_EQ returns from this helper but not from the test that called it. It is here to keep
  // the indexing below in range.
  ASSERT_EQ(hud.rating_buttons().size(), 5u);
  // Here i is the rating itself, 1 to 5, and i - 1 is its index. With chosen 0 no button matches,
  // so all five are expected in the wash look and unpressed.
  for (int i = 1; i <= 5; ++i) {
    const Button* b = hud.rating_buttons()[static_cast<std::size_t>(i - 1)].get();
    const Color c = RatingRow::RATING_COLORS[static_cast<std::size_t>(i - 1)];
    const FlatStyle& look = b->style(ButtonState::Normal);
    EXPECT_EQ(look.border_color, c) << i;
    const Color wash{c.r, c.g, c.b, 0.12};
    const Color dark{0.1, 0.1, 0.1, 1.0};
    const Color white{1.0, 1.0, 1.0, 1.0};
    EXPECT_EQ(look.bg_color, i == chosen ? c : wash) << i;
    EXPECT_EQ(b->font_color(ButtonState::Normal), i == chosen ? dark : white) << i;
    EXPECT_EQ(b->is_pressed(), i == chosen) << i;
  }
}

TEST_F(HudFixture, RatingRowForAStoredRatingAndAfterAPress) {
  start({1, 1, 1, 1},
        R"({"current_level": 4, "unlocked_levels": [1, 2, 3, 4],
            "difficulty_ratings": {"level_4": 4}})");
  // The rating is handed in by the caller and matches the 4 stored for level_4 in the save above.
  hud->show_rating_row("level_4", 4);
  wait(0.5);
  EXPECT_TRUE(hud->is_rating_row_shown());
  EXPECT_EQ(hud->rating_prompt(), "Your rating (tap to change)");
  expect_rating_looks(*hud, 4);
  // Pending layout is settled first, since the position and size are read directly afterwards.
  hud->rating_row()->flush_layout();
  // The gap runs from the top bar's bottom at 210 to the board's top at 320. Starting at 217
  // leaves 7 px above, and the same 7 px below for a row 96 px high: 7 + 96 + 7 = 110.
  EXPECT_DOUBLE_EQ(hud->rating_row()->global_position().y, 217.0);  // centred in the 110 px gap
  EXPECT_DOUBLE_EQ(hud->rating_row()->size().x, 688.0);

  // Index 4 is the button for rating 5. One press has to change the prompt, the looks and the
  // stored rating together.
  tap(*hud->rating_buttons()[4].get());
  EXPECT_EQ(hud->rating_prompt(), "Thanks!");
  expect_rating_looks(*hud, 5);
  EXPECT_EQ(gm->services->save_manager->get_difficulty_rating("level_4"), 5);
  tap(*hud->rating_buttons()[4].get());  // the chosen one again stays chosen
  expect_rating_looks(*hud, 5);

  hud->hide_rating_row();
  EXPECT_FALSE(hud->is_rating_row_shown());
  // Hiding also forgets which level the row was rating.
  EXPECT_EQ(hud->rating_level_id(), "");
}

TEST_F(HudFixture, UnratedLevelAsksTheQuestion) {
  start({1});
  // Rating 0 means not yet rated: the prompt asks instead of thanking, and no button is filled.
  hud->show_rating_row("level_1", 0);
  EXPECT_EQ(hud->rating_prompt(), "How hard was that?");
  expect_rating_looks(*hud, 0);
}

TEST_F(HudFixture, StarsFollowTheDifficulty) {
  // Level 2 is the completed one of the three, which is why its case expects yellow stars and the
  // others white.
  start({2.5, 3.0, 5.5},
        R"({"current_level": 1, "completed_levels": [2], "unlocked_levels": [1, 2, 3]})");
  using Stars = std::vector<std::string>;
  // Difficulty 2.5 gives two full stars and a half, padded with empty ones to five. 5.5 gives five
  // full stars and a half, six in all, so five is the least number shown and not a limit.
  const struct {
    int level;
    Stars stars;
    const char* first_icon;
  } cases[] = {
      {1, {"full", "full", "half", "empty", "empty"}, "icons/star_white.png"},
      {2, {"full", "full", "full", "empty", "empty"}, "icons/star_yellow.png"},
      {3, {"full", "full", "full", "full", "full", "half"}, "icons/star_white.png"},
  };
  for (const auto& c : cases) {
    hud->update_difficulty_stars(c.level);
    EXPECT_EQ(hud->shown_stars(), c.stars) << c.level;
    const Node* row = hud->level_label()->find_child("StarsContainer");
    // No frame has run since the update, so the stars of the previous case must already have left
    // the container. Stars that stayed until the end of the frame would make the count too high.
    ASSERT_EQ(row->child_count(), c.stars.size());
    const auto* first = dynamic_cast<const TextureRect*>(row->child(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->texture()->path, c.first_icon) << c.level;

    // Once laid out, the stars stand centred on the label, just above it.
    wait(0.1);
    const Label* label = hud->level_label();
    const auto* last = dynamic_cast<const Control*>(row->child(row->child_count() - 1));
    // The centre is taken from the outer edges of the first and last star, so it holds for five
    // stars as well as six.
    const double left = first->global_position().x;
    const double right = last->global_position().x + last->size().x;
    const double label_centre = label->global_position().x + label->size().x / 2.0;
    EXPECT_NEAR((left + right) / 2.0, label_centre, 0.5) << c.level;
    const auto* strip = dynamic_cast<const Control*>(row);
    // The strip's bottom edge meets the label's top edge, to within half a pixel.
    EXPECT_NEAR(strip->global_position().y + strip->size().y, label->global_position().y, 0.5)
        << c.level;
  }
}

TEST_F(HudFixture, PulseSwingsAndStopsAtNormalSize) {
  start({1});
  Button* next = hud->next_button();
  hud->animate_next_button_pulse();
  // Half a swing takes 0.6 s, or 36 frames at 60 per second. The scale is near 1.5 after 0.6 s,
  // near 0.9 after 1.2 s and near 1.5 again after 1.8 s, which shows that the pulse repeats.
  wait(0.6);
  EXPECT_NEAR(next->scale().x, 1.5, 0.03);
  // With the pivot in the middle the button grows evenly on all sides. A pivot at the corner would
  // make it drift as it swings.
  EXPECT_EQ(next->pivot_offset(), next->size() / 2.0);
  wait(0.6);
  EXPECT_NEAR(next->scale().x, 0.9, 0.03);
  wait(0.6);
  EXPECT_NEAR(next->scale().x, 1.5, 0.03);
  // The pulse is stopped near its largest size, so the button has to come all the way back to
  // exactly 1.0.
  hud->stop_next_button_pulse();
  wait(0.3);
  EXPECT_EQ(next->scale(), (Vec2{1.0, 1.0}));
}

TEST_F(HudFixture, UndoDuringThePulseStopsIt) {
  start({1});
  // Puts an entry into the history, so that the undo below has a move to take back.
  gm->save_game_state();
  hud->animate_next_button_pulse();
  // Half of the first swing has passed, so the button is away from its normal size when the undo
  // arrives.
  wait(0.3);
  gm->undo_last_move();
  wait(0.3);
  EXPECT_EQ(hud->next_button()->scale(), (Vec2{1.0, 1.0}));
}

TEST_F(HudFixture, BandDotShowsTheBandAndHidesOnACampaignLevel) {
  start({1});
  hud->update_feed_band_dot("medium");
  const auto* dot = dynamic_cast<const Panel*>(hud->level_label()->find_child("BandDot"));
  // The same pointer is read again after the dot is cleared, so the dot must be hidden and not
  // freed.
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->is_visible());
  EXPECT_EQ(dot->style().bg_color, band_color_for("medium"));
  EXPECT_EQ(dot->style().corner_radius, 9.0);
  EXPECT_EQ(hud->shown_band(), "medium");
  gm->next_level();  // a campaign navigation: the level change clears the dot
  hud->update_feed_band_dot("");
  EXPECT_FALSE(dot->is_visible());
  EXPECT_EQ(hud->shown_band(), "");
}

TEST_F(HudFixture, SolvedTextFadesInAndOutAboveTheBoard) {
  start({1});
  hud->show_solved_text();
  const Label* label = hud->solved_label();
  // 320 - 115 = 205.
  EXPECT_DOUBLE_EQ(label->position().y, 205.0);  // 115 px above the board's top at 320
  EXPECT_EQ(hud->solved_text_shown(), "Solved!");
  // By 0.5 s the fade in is complete. The next wait brings the total to 3.1 s, by which time the
  // fade out must have ended and the text counts as not shown.
  wait(0.5);
  EXPECT_NEAR(label->opacity(), 1.0, 1e-9);
  wait(2.6);
  EXPECT_EQ(hud->solved_text_shown(), "");
}

}  // namespace
}  // namespace obb
