// The vertical scroll area: how far it scrolls, by wheel and by drag, and never sideways.
#include <memory>
#include <vector>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "ui_fixture.h"

namespace obb {
namespace {

class Scroll : public test::UiTest {
 protected:
  Scroll() {
    scroll = add(std::make_unique<ScrollContainer>());
    scroll->set_position({60, 200});
    scroll->set_custom_minimum_size({612, 768});
    scroll->set_scroll_bar_width(0);  // invisible, no room taken
    grid = scroll->add_child(std::make_unique<GridContainer>());
    grid->set_columns(6);
    grid->set_h_separation(15);
    grid->set_v_separation(15);
    grid->set_h_size_flags(SIZE_EXPAND_FILL);
    for (int i = 0; i < 60; ++i) {  // 10 rows of 89 + 9 gaps of 15 = 1025 px
      auto* b = grid->add_child(std::make_unique<Button>());
      b->set_custom_minimum_size({89, 89});
      auto* content = b->add_child(std::make_unique<HBoxContainer>());  // passes presses on
      content->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
      content->add_child(std::make_unique<Label>(std::to_string(i + 1)));
      buttons.push_back(b);
      b->pressed.connect([this] { ++presses; });
    }
    frame();
  }

  ScrollContainer* scroll = nullptr;
  GridContainer* grid = nullptr;
  int presses = 0;
  std::vector<Button*> buttons;
};

TEST_F(Scroll, ScrollsOnlyAsFarAsTheContentReachesAndNeverSideways) {
  EXPECT_EQ(grid->size(), (Vec2{612, 1025}));
  EXPECT_EQ(scroll->max_scroll(), 1025 - 768);
  for (int i = 0; i < 10; ++i)
    wheel({300, 500}, true);
  EXPECT_EQ(scroll->scroll_vertical(), 257);
  EXPECT_EQ(grid->global_position(), (Vec2{60, 200 - 257}));
  for (int i = 0; i < 10; ++i)
    wheel({300, 500}, false);
  EXPECT_EQ(scroll->scroll_vertical(), 0);
  scroll->set_scroll_vertical(-50);
  EXPECT_EQ(scroll->scroll_vertical(), 0);

  scroll->set_scroll_bar_width(10);  // a bar widens the area beside the content
  frame();
  EXPECT_EQ(grid->size().x, 609);
  EXPECT_EQ(scroll->size().x, 619);
}

TEST_F(Scroll, ADragScrollsAndTakesThePressAwayFromTheButtonUnderIt) {
  const Vec2 start{100, 600};
  press(start);
  move(start, {100, 595});  // within the threshold: still a press of the button
  move({100, 595}, {100, 500});
  move({100, 500}, {100, 400});
  EXPECT_EQ(buttons[18]->draw_state(), ButtonState::Normal);  // its press was taken away
  release({100, 400});
  EXPECT_EQ(scroll->scroll_vertical(), 200);
  EXPECT_EQ(presses, 0);

  press({100, 300});
  move({100, 300}, {100, 900});  // past the top: clamped
  release({100, 900});
  EXPECT_EQ(scroll->scroll_vertical(), 0);

  tap({100, 250});  // a tap is still a press of the button
  EXPECT_EQ(presses, 1);
}

TEST_F(Scroll, AScrollAskedForRightAfterBuildingAppliesOnceLaidOut) {
  auto* fresh = tree.root()->add_child(std::make_unique<ScrollContainer>());
  fresh->set_custom_minimum_size({100, 100});
  fresh->add_child(std::make_unique<Control>())->set_custom_minimum_size({100, 300});
  fresh->set_scroll_vertical(150);
  fresh->set_scroll_vertical(1000);  // and never past the end
  frame();
  EXPECT_EQ(fresh->scroll_vertical(), 200);
}

TEST_F(Scroll, WheelStepsOverAButtonReachTheScrollArea) {
  wheel({110, 210}, true);  // over button 1, which stops the pointer
  EXPECT_EQ(scroll->scroll_vertical(), ScrollContainer::WHEEL_STEP);
}

TEST_F(Scroll, ContentThatFitsDoesNotScroll) {
  scroll->set_custom_minimum_size({612, 1200});
  frame();
  EXPECT_FALSE(scroll->can_scroll());
  wheel({300, 500}, true);
  press({300, 500});
  move({300, 500}, {300, 300});
  release({300, 300});
  EXPECT_EQ(scroll->scroll_vertical(), 0);
  EXPECT_EQ(grid->size().y, 1200);  // the content is at least as tall as the area
}

}  // namespace
}  // namespace obb
