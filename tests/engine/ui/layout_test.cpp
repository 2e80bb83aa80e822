// Placement by anchors and offsets, the containers, and when layout runs.
#include <memory>
#include <vector>

#include "engine/canvas_layer.h"
#include "engine/font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/spacer.h"
#include "ui_fixture.h"

namespace obb {
namespace {

using test::view_rect;

class Layout : public test::UiTest {};

// Makes a child for the containers. The minimum size is what they must grant it; the flags say,
// for width and height apart, whether it fills its room, shrinks or expands.
std::unique_ptr<Control> sized(Vec2 min, int h_flags = SIZE_FILL, int v_flags = SIZE_FILL) {
  auto c = std::make_unique<Control>();
  c->set_custom_minimum_size(min);
  c->set_h_size_flags(h_flags);
  c->set_v_size_flags(v_flags);
  return c;
}

TEST_F(Layout, AnchorsAndOffsetsPlaceControlsInTheView) {
  struct Case {
    LayoutPreset preset;
    double left, top, right, bottom;
    Rect2 expected;
  };
  // Offsets count from the anchor. BottomRight is anchored at (720, 1280), so -100 gives 620 and
  // 1180, and -20 - -100 gives a size of 80. CenterTop starts from x 360: 360 - 60 = 300.
  const std::vector<Case> cases = {
      {LayoutPreset::TopLeft, 20, 20, 100, 100, {{20, 20}, {80, 80}}},
      {LayoutPreset::BottomRight, -100, -100, -20, -20, {{620, 1180}, {80, 80}}},
      {LayoutPreset::FullRect, 0, 0, 0, 0, {{0, 0}, {720, 1280}}},
      {LayoutPreset::CenterTop, -60, 10, 60, 40, {{300, 10}, {120, 30}}},
      {LayoutPreset::BottomWide, 16, -96, -16, 0, {{16, 1184}, {688, 96}}},
  };
  for (const Case& c : cases) {
    auto* control = add(std::make_unique<Control>());
    control->set_anchors_preset(c.preset);
    control->set_offsets(c.left, c.top, c.right, c.bottom);
    frame();
    EXPECT_EQ(view_rect(*control), c.expected) << static_cast<int>(c.preset);
  }
}

TEST_F(Layout, ChildAnchorsFollowTheParentControlAndTheViewSize) {
  auto* hud = add(std::make_unique<Control>("UI"));
  hud->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* label = hud->add_child(std::make_unique<Control>());
  label->set_position({200, 110});
  label->set_size({320, 100});
  auto* dot = label->add_child(std::make_unique<Control>());
  dot->set_anchors_preset(LayoutPreset::CenterTop);
  dot->set_offsets(-9, -24, 9, -6);
  frame();
  // The anchor is the middle of the label's top edge, (200 + 320 / 2, 110) = (360, 110); the
  // offsets -9 and -24 lead to (351, 86).
  EXPECT_EQ(view_rect(*dot), (Rect2{{351, 86}, {18, 18}}));

  tree.set_screen_size({900, 1600});
  frame();
  EXPECT_EQ(hud->size(), (Vec2{900, 1600}));
  EXPECT_EQ(view_rect(*dot), (Rect2{{351, 86}, {18, 18}}));  // the label keeps its place
}

TEST_F(Layout, SizeNeverFallsBelowTheMinimum) {
  auto* c = add(std::make_unique<Control>());
  c->set_custom_minimum_size({80, 80});
  c->set_size({10, 200});
  frame();
  // Width and height are held to the minimum apart: 10 is raised to 80, while 200 stays.
  EXPECT_EQ(c->size(), (Vec2{80, 200}));
}

TEST_F(Layout, ColumnStacksChildrenAndSharesSpareHeightByRatio) {
  auto* column = add(std::make_unique<VBoxContainer>());
  column->set_separation(20);
  column->set_size({600, 900});
  column->add_child(Spacer::expanding());
  auto* fixed = column->add_child(sized({100, 110}));
  auto* centred = column->add_child(sized({300, 50}, SIZE_SHRINK_CENTER));
  auto* twice = column->add_child(Spacer::expanding());
  twice->set_stretch_ratio(2);
  frame();
  // 900 - 110 - 50 - 3 * 20 = 680 spare: 1/3 and 2/3 of it, in whole pixels.
  EXPECT_EQ(view_rect(*fixed), (Rect2{{0, 247}, {600, 110}}));
  // The first spacer's share of 226.67 is rounded to 227, so the fixed child starts at 227 + 20 =
  // 247 and this one at 247 + 110 + 20 = 377. Shrunk to its 300, it is centred at (600 - 300) / 2
  // = 150.
  EXPECT_EQ(view_rect(*centred), (Rect2{{150, 377}, {300, 50}}));
  // The last child must end exactly at the column's edge, so rounding may neither lose nor add a
  // pixel.
  EXPECT_EQ(twice->position().y + twice->size().y, 900);
  // 110 + 50 + 3 * 20 = 220: the spacers add no height, but the gaps beside them count.
  EXPECT_EQ(column->combined_minimum_size(), (Vec2{300, 220}));
}

TEST_F(Layout, RowWithoutExpandersIsAlignedAndHiddenChildrenTakeNoRoom) {
  auto* row = add(std::make_unique<HBoxContainer>());
  row->set_size({500, 120});
  row->set_separation(40);
  auto* cancel = row->add_child(sized({100, 120}));
  auto* hidden = row->add_child(sized({70, 120}));
  auto* confirm = row->add_child(sized({100, 120}));
  hidden->hide();
  struct Case {
    BoxAlignment align;
    double first_x;
  };
  // The visible pair needs 100 + 40 + 100 = 240, which leaves 260 of the 500: half of it in front
  // for Center, all of it for End.
  for (const Case& c : {Case{BoxAlignment::Begin, 0}, Case{BoxAlignment::Center, 130},
                        Case{BoxAlignment::End, 260}}) {
    row->set_alignment(c.align);
    frame();
    EXPECT_EQ(cancel->position().x, c.first_x);
    EXPECT_EQ(confirm->position().x, c.first_x + 140);
  }
  hidden->show();
  frame();
  // Shown again, the third child brings back its own 70 and a second gap: 100 + 70 + 100 + 2 * 40.
  EXPECT_EQ(row->combined_minimum_size().x, 350);
}

TEST_F(Layout, AChildLeftOutOfTheContainerCoversItAndTakesNoRoom) {
  auto* row = add(std::make_unique<VBoxContainer>());
  row->set_separation(6);
  row->set_position({16, 100});
  auto* band = row->add_child(std::make_unique<Control>("Background"));
  band->set_placed_by_container(false);
  band->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* prompt = row->add_child(sized({300, 30}));
  row->add_child(sized({688, 52}));
  frame();
  EXPECT_EQ(prompt->position().y, 0);
  // The widest child gives 688 and the two rows 30 + 6 + 52 = 88; the band adds neither height nor
  // a gap.
  EXPECT_EQ(row->size(), (Vec2{688, 88}));
  EXPECT_EQ(view_rect(*band), (Rect2{{16, 100}, {688, 88}}));
}

TEST_F(Layout, GridFillsRowsOfColumnsAndSharesWidthAmongExpandingColumns) {
  auto* grid = add(std::make_unique<GridContainer>());
  grid->set_columns(6);
  grid->set_h_separation(15);
  grid->set_v_separation(15);
  std::vector<Control*> cells;
  for (int i = 0; i < 14; ++i)
    cells.push_back(grid->add_child(sized({89, 89})));
  frame();
  // Fourteen cells in six columns make three rows: 6 * 89 + 5 * 15 = 609 wide and 3 * 89 + 2 * 15
  // high. Cell 7 is then column 1 of row 1, at 89 + 15 = 104.
  EXPECT_EQ(grid->combined_minimum_size(), (Vec2{609, 89 * 3 + 30}));
  EXPECT_EQ(view_rect(*cells[7]), (Rect2{{104, 104}, {89, 89}}));
  EXPECT_EQ(view_rect(*cells[12]), (Rect2{{0, 208}, {89, 89}}));

  auto* wide = add(std::make_unique<GridContainer>());
  wide->set_columns(2);
  wide->set_size({300, 10});
  wide->add_child(sized({50, 10}));
  auto* grows = wide->add_child(sized({50, 10}, SIZE_EXPAND_FILL));
  frame();
  // No separation was set, so the default of 4 applies: 50 + 4 = 54, and the growing column gets
  // the remaining 246.
  EXPECT_EQ(view_rect(*grows).position.x - wide->global_position().x, 54);
  EXPECT_EQ(grows->size().x, 246);
}

TEST_F(Layout, CenterContainerKeepsChildrenAtMinimumSizeInTheMiddle) {
  auto* centre = add(std::make_unique<CenterContainer>());
  centre->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* box = centre->add_child(sized({612, 1023}));
  frame();
  // (1280 - 1023) / 2 is 128.5, and the half pixel is dropped.
  EXPECT_EQ(view_rect(*box), (Rect2{{54, 128}, {612, 1023}}));
}

TEST_F(Layout, WrappedLabelGrowsTallerInANarrowColumn) {
  auto* column = add(std::make_unique<VBoxContainer>());
  column->set_size({300, 10});
  auto* label = column->add_child(std::make_unique<Label>(
      "Are you sure you want to start a new game?\nThis will reset all progress."));
  label->set_font_size(36);
  label->set_word_wrap(true);
  auto* below = column->add_child(sized({10, 10}));
  frame();
  const std::size_t lines = label->lines().size();
  // The text has one line break of its own, so four lines or more mean that wrapping took place.
  EXPECT_GE(lines, 4u);
  EXPECT_EQ(label->size().x, 300);
  EXPECT_DOUBLE_EQ(label->size().y, static_cast<double>(lines) * line_height(36));
  EXPECT_DOUBLE_EQ(below->position().y, label->size().y + 4);
}

// Counts how often it lays out its children.
class CountingBox : public VBoxContainer {
 public:
  int passes = 0;

 protected:
  void layout_children() override {
    ++passes;
    VBoxContainer::layout_children();
  }
};

TEST_F(Layout, LayoutRunsAtTheEndOfTheFrameOfAChangeAndNotEveryFrame) {
  auto* box = add(std::make_unique<CountingBox>());
  auto* label = box->add_child(std::make_unique<Label>("short"));
  for (int i = 0; i < 5; ++i)
    frame();
  // The first frames may take several passes; only the count from here on matters.
  const int settled = box->passes;
  for (int i = 0; i < 10; ++i)
    frame();
  EXPECT_EQ(box->passes, settled);

  const double before = box->size().x;
  label->set_text("a much longer text than before");
  EXPECT_EQ(box->size().x, before);  // not yet: at the end of the frame
  frame();
  EXPECT_GT(box->size().x, before);
  EXPECT_GT(box->passes, settled);

  label->set_text("short");
  // Flushing from the label also resizes the box around it, without a frame.
  label->flush_layout();  // or at once, for code that reads sizes right after a change
  EXPECT_EQ(box->size().x, before);
}

TEST_F(Layout, ControlsOnACanvasLayerAreAnchoredToTheView) {
  auto* layer = tree.root()->add_child(std::make_unique<CanvasLayer>("MenuLayer", 99));
  auto* menu = layer->add_child(std::make_unique<Control>());
  menu->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  frame();
  EXPECT_EQ(view_rect(*menu), (Rect2{{0, 0}, {720, 1280}}));
}

}  // namespace
}  // namespace obb
