// What a label draws: aligned lines, the shadow under the text, and its minimum size.
#include <cmath>
#include <memory>

#include "draw_commands.h"
#include "engine/font.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace obb {
namespace {

class LabelTest : public test::UiTest {
 protected:
  std::vector<draw::Text> texts(const Label& label) {
    return test::commands_of<draw::Text>(label.draw_list());
  }
};

TEST_F(LabelTest, LinesAreAlignedInTheBoxAndTheShadowIsDrawnFirst) {
  auto* label = add(std::make_unique<Label>("Solved!\nWell done"));
  label->set_font_size(28);
  label->set_size({400, 200});
  label->set_centered();
  label->set_shadow({0, 0, 0, 1}, {2, 2});
  frame();
  const std::vector<draw::Text> drawn = texts(*label);
  // Two lines, each drawn once as shadow and once as text: entries 0 and 1 are the shadows, 2 and
  // 3 the text above them.
  ASSERT_EQ(drawn.size(), 4u);
  const double step = line_height(28);
  const double top = (200 - 2 * step) / 2;
  // The line's position is rounded to whole pixels first and the shadow offset added afterwards,
  // so shadow and text stay exactly 2 pixels apart.
  const double first_x = std::round((400 - text_width("Solved!", 28)) / 2);
  EXPECT_EQ(drawn[0].text, "Solved!");
  EXPECT_EQ(drawn[0].color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(drawn[0].position, (Vec2{first_x + 2, std::round(top + font_ascent(28)) + 2}));
  EXPECT_EQ(drawn[2].text, "Solved!");
  EXPECT_EQ(drawn[2].color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(drawn[2].position, (Vec2{first_x, std::round(top + font_ascent(28))}));
  EXPECT_EQ(drawn[3].position.y, std::round(top + step + font_ascent(28)));

  label->set_h_align(HAlign::Right);
  label->set_v_align(VAlign::Bottom);
  label->set_shadow({0, 0, 0, 0}, {2, 2});  // transparent: no shadow
  frame();
  const std::vector<draw::Text> right = texts(*label);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[1].position.x, std::round(400 - text_width("Well done", 28)));
  // With two lines set against the bottom, the second starts one line height above the box's lower
  // edge at 200.
  EXPECT_EQ(right[1].position.y, std::round(200 - step + font_ascent(28)));
}

TEST_F(LabelTest, MinimumSizeIsTheTextsAndOneLineWhenEmpty) {
  auto* label = add(std::make_unique<Label>("PUZZLE FEED"));
  label->set_font_size(36);
  frame();
  // No size was set, so the label takes its minimum: the width rounded up to a whole pixel, and
  // one line's height.
  EXPECT_EQ(label->size(), (Vec2{std::ceil(text_width("PUZZLE FEED", 36)), line_height(36)}));
  label->set_text("");
  frame();
  // An empty text still keeps one line of height, though it draws nothing.
  EXPECT_EQ(label->combined_minimum_size(), (Vec2{0, line_height(36)}));
  EXPECT_TRUE(texts(*label).empty());
}

}  // namespace
}  // namespace obb
