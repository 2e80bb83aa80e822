// Button states, presses, toggles, content that lets presses through, and keyboard focus.
#include <memory>

#include <cmath>

#include "engine/font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace obb {
namespace {

// Drives one button with pointer and key events and checks its draw state, signals, focus and
// size. The constructor adds the button, connects both signals to the fixture's records and runs a
// frame, so the layout is settled before the first event. Counts add up within a test: a later
// expectation includes the earlier taps.
class ButtonTest : public test::UiTest {
 protected:
  ButtonTest() {
    button = add(std::make_unique<Button>("PLAY"));
    button->set_position({100, 100});
    button->set_custom_minimum_size({200, 100});
    button->pressed.connect([this] { ++presses; });
    button->toggled.connect([this](bool on) { toggles.push_back(on); });
    frame();
  }

  // The button starts at 100, 100 and is at least 200 x 100, so this point lies within it.
  static constexpr Vec2 INSIDE{150, 150};
  static constexpr Vec2 OUTSIDE{500, 500};
  Button* button = nullptr;
  int presses = 0;
  std::vector<bool> toggles;
};

TEST_F(ButtonTest, StatesFollowThePointer) {
  EXPECT_EQ(button->draw_state(), ButtonState::Normal);
  hover(INSIDE);
  EXPECT_EQ(button->draw_state(), ButtonState::Hover);
  press(INSIDE);
  EXPECT_EQ(button->draw_state(), ButtonState::Pressed);
  move(INSIDE, OUTSIDE);
  EXPECT_EQ(button->draw_state(), ButtonState::Normal);  // held, but the pointer is outside
  move(OUTSIDE, INSIDE);
  EXPECT_EQ(button->draw_state(), ButtonState::Pressed);
  release(INSIDE);
  EXPECT_EQ(button->draw_state(), ButtonState::Hover);
  // The pointer still rests on the button: Disabled wins over Hover.
  button->set_disabled(true);
  EXPECT_EQ(button->draw_state(), ButtonState::Disabled);
}

TEST_F(ButtonTest, APressCountsOnlyWhenReleasedOverTheButton) {
  tap(INSIDE);
  EXPECT_EQ(presses, 1);
  press(INSIDE);
  move(INSIDE, OUTSIDE);
  release(OUTSIDE);
  // Still 1, from the tap above: leaving before the release cancels the press.
  EXPECT_EQ(presses, 1);
  press(OUTSIDE);  // a press elsewhere released over the button is not one either
  move(OUTSIDE, INSIDE);
  release(INSIDE);
  EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, ADisabledButtonTakesThePressButDoesNothing) {
  button->set_disabled(true);
  tap(INSIDE);
  EXPECT_EQ(presses, 0);
  button->set_disabled(false);
  tap(INSIDE);
  EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, ToggleModeFlipsOnPressAndCanBeSetWithoutSignals) {
  button->set_toggle_mode(true);
  tap(INSIDE);
  tap(INSIDE);
  // Each tap flips the state, on and then off, and also counts as an ordinary press.
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
  EXPECT_EQ(presses, 2);

  button->set_pressed_no_signal(true);
  EXPECT_TRUE(button->is_pressed());
  EXPECT_EQ(button->draw_state(), ButtonState::Pressed);
  EXPECT_EQ(toggles.size(), 2u);
  // Unlike the silent setter, this emits toggled, but not pressed: a third toggle, still two
  // presses.
  button->set_pressed(false);
  EXPECT_EQ(toggles, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(presses, 2);
}

TEST_F(ButtonTest, PressesOnTheContentCountForTheButton) {
  button->set_text("");
  auto* column = button->add_child(std::make_unique<VBoxContainer>());
  column->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* row = column->add_child(std::make_unique<HBoxContainer>());
  row->add_child(std::make_unique<Label>("7"));
  row->add_child(std::make_unique<Label>("✓"));
  frame();
  // Five pixels in from the button's corner, where the column and its row begin. The button must
  // react although its children lie on top.
  hover({105, 105});
  EXPECT_TRUE(button->is_hovered());
  tap({105, 105});
  EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, StylesAndFontColoursFallBackToNormal) {
  const FlatStyle transparent{.bg_color = {0, 0, 0, 0}, .corner_radius = 8};
  const FlatStyle hover_look{.bg_color = {0.4, 0.4, 0.4, 0.9}};
  // All states get the transparent style first and Hover is then replaced, so Focus still reads
  // the common one.
  button->set_all_styles(transparent);
  button->set_style(ButtonState::Hover, hover_look);
  button->set_font_color(ButtonState::Normal, {1, 0, 0, 1});
  button->set_font_color(ButtonState::Pressed, {0.6, 0.6, 0.6, 1});
  EXPECT_EQ(button->style(ButtonState::Focus), transparent);
  EXPECT_EQ(button->style(ButtonState::Hover), hover_look);
  // Hover was given no colour, so it takes Normal's red, while Pressed keeps its own.
  EXPECT_EQ(button->font_color(ButtonState::Hover), (Color{1, 0, 0, 1}));
  EXPECT_EQ(button->font_color(ButtonState::Pressed), (Color{0.6, 0.6, 0.6, 1}));
}

TEST_F(ButtonTest, AFocusedButtonIsPressedWithSpaceUnlessItTakesNoFocus) {
  tap(INSIDE);
  EXPECT_TRUE(button->has_focus());
  // The key goes to the tree, not to the button, so it arrives through the focus the tap gave. The
  // tap is press 1, the key press 2.
  tree.push_input(KeyEvent{"Space", true});
  frame();
  EXPECT_EQ(presses, 2);

  // This also drops the focus already held. The next tap still counts, as press 3, but takes no
  // focus, so Space adds nothing.
  button->set_focus_mode(FocusMode::None);
  EXPECT_FALSE(button->has_focus());
  tap(INSIDE);
  tree.push_input(KeyEvent{"Space", true});
  frame();
  EXPECT_EQ(presses, 3);
}

TEST_F(ButtonTest, MinimumSizeFitsTheTextInsideTheStyleMargins) {
  auto* fit = add(std::make_unique<Button>("HOW TO PLAY"));
  fit->set_font_size(40);
  fit->set_all_styles(FlatStyle{.border_width = 2, .content_margin = 10});
  frame();
  const Vec2 min = fit->combined_minimum_size();
  // The 20 is the content margin of 10 on both sides; the border of 2 adds nothing to it.
  EXPECT_EQ(min.x, std::ceil(text_width("HOW TO PLAY", 40)) + 20);
  EXPECT_EQ(min.y, line_height(40) + 20);
  EXPECT_EQ(fit->size(), min);
}

}  // namespace
}  // namespace obb
