// Which control a pointer event reaches, across canvas layers, z order, filters and clipping,
// and what is left for the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spacer.h"
#include "ui_fixture.h"

namespace obb {
namespace {

// A scene node that logs the input no control took.
class Board : public Node {
 public:
  explicit Board(std::vector<std::string>& log) : Node("Board"), log_(log) {}
  bool unhandled_input(const InputEvent& event) override {
    // Indexed by the variant's alternative, so the entries must stand in the order in which
    // InputEvent lists its types; a reordered or added type needs the same change here.
    static const char* const KINDS[] = {"board touch", "board touch motion", "board pointer",
                                        "board motion", "board key"};
    log_.push_back(KINDS[event.index()]);
    return true;
  }

 private:
  std::vector<std::string>& log_;
};

// The board sits behind the GUI in these tests and writes to the same log as the controls, so one
// log shows both who took an event and in what order.
class HitTesting : public test::UiTest {
 protected:
  HitTesting() { tree.root()->add_child(std::make_unique<Board>(log)); }

  // A full-screen rect on a new layer that logs its presses under `name`.
  ColorRect* backdrop(int layer_number, const std::string& name) {
    // The layer is named after its control, as in MenuLayer for Menu, which makes it reachable by
    // a node path.
    auto* layer =
        tree.root()->add_child(std::make_unique<CanvasLayer>(name + "Layer", layer_number));
    return logging(layer->add_child(std::make_unique<ColorRect>(Color{0, 0, 0, 0.8}, name)), true);
  }
  // Records button events only. A tap also sends touch events, and leaving those out gives one
  // entry for the press and one for the release.
  template <class T>
  T* logging(T* control, bool full_screen = false) {
    if (full_screen)
      control->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    control->gui_input.connect(control, [this, control](const InputEvent& e) {
      if (std::holds_alternative<PointerButtonEvent>(e))
        log.push_back(control->name());
    });
    return control;
  }
  // Clears first, so the result holds this tap alone; it is a copy, which later taps do not
  // change.
  std::vector<std::string> tap_log(Vec2 at) {
    log.clear();
    tap(at);
    return log;
  }

  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(HitTesting, TheHighestLayerIsHitFirstAndStopsTheEvent) {
  ColorRect* menu = backdrop(99, "Menu");
  backdrop(100, "LevelSelect");
  frame();
  EXPECT_EQ(tap_log({360, 640}), (Log{"LevelSelect", "LevelSelect"}));  // press and release

  // The path climbs from Menu to MenuLayer and on to the root, then goes down into the other
  // layer.
  menu->get_node_as<ColorRect>("../../LevelSelectLayer/LevelSelect")->hide();
  frame();
  EXPECT_EQ(tap_log({360, 640}), (Log{"Menu", "Menu"}));
}

TEST_F(HitTesting, IgnoredControlsLetThePointerThroughToTheScene) {
  ColorRect* dim = backdrop(99, "Menu");
  dim->set_pointer_filter(PointerFilter::Ignore);
  frame();
  EXPECT_EQ(tap_log({360, 640}),
            (Log{"board touch", "board pointer", "board touch", "board pointer"}));
}

TEST_F(HitTesting, WithinALayerZIndexThenTreeOrderDecides) {
  auto* layer = tree.root()->add_child(std::make_unique<CanvasLayer>("HUD", 1));
  auto* low = logging(layer->add_child(std::make_unique<ColorRect>(Color{}, "Low")), true);
  auto* later = logging(layer->add_child(std::make_unique<ColorRect>(Color{}, "Later")), true);
  frame();
  EXPECT_EQ(tap_log({10, 10}).front(), "Later");
  low->set_z_index(5);
  frame();
  EXPECT_EQ(tap_log({10, 10}).front(), "Low");
  later->set_z_index(5);  // equal z: tree order again
  frame();
  EXPECT_EQ(tap_log({10, 10}).front(), "Later");
}

TEST_F(HitTesting, PassClimbsToTheParentAndStopEndsTheClimb) {
  auto* outer = logging(add(std::make_unique<Control>("Outer")), true);
  auto* middle = logging(outer->add_child(std::make_unique<Control>("Middle")), true);
  auto* inner = logging(middle->add_child(std::make_unique<Control>("Inner")), true);
  frame();
  EXPECT_EQ(tap_log({5, 5}), (Log{"Inner", "Inner"}));
  inner->set_pointer_filter(PointerFilter::Pass);
  middle->set_pointer_filter(PointerFilter::Pass);
  // The first three names are the press climbing from the innermost control outwards, the last
  // three the release.
  EXPECT_EQ(tap_log({5, 5}), (Log{"Inner", "Middle", "Outer", "Inner", "Middle", "Outer"}));
  middle->set_pointer_filter(PointerFilter::Ignore);  // skipped, and its child still counts
  EXPECT_EQ(tap_log({5, 5}), (Log{"Inner", "Outer", "Inner", "Outer"}));
  // Passing all the way up still keeps the event from the scene.
  outer->set_pointer_filter(PointerFilter::Pass);
  EXPECT_EQ(tap_log({5, 5}), (Log{"Inner", "Outer", "Inner", "Outer"}));
}

TEST_F(HitTesting, ATouchThatStartsOnTheSceneStaysWithTheScene) {
  auto* button_area = logging(add(std::make_unique<ColorRect>(Color{}, "Button")));
  button_area->set_position({0, 0});
  button_area->set_size({100, 100});
  frame();
  log.clear();
  // Press, move and release are sent apart, since tap would do both ends at one point; the drag
  // ends inside the button's 100 x 100 area.
  press({300, 300});
  move({300, 300}, {50, 50});
  release({50, 50});
  EXPECT_EQ(log, (Log{"board touch", "board pointer", "board touch motion", "board motion",
                      "board touch", "board pointer"}));

  log.clear();  // and one that starts on a control stays with the GUI, wherever it ends
  press({50, 50});
  move({50, 50}, {300, 300});
  release({300, 300});
  // The two entries are the press and the release; the motion is not a button event, so logging
  // leaves it out. The release comes to the button although it happens well outside it.
  EXPECT_EQ(log, (Log{"Button", "Button"}));
}

TEST_F(HitTesting, HiddenAndClippedAwayControlsAreNotHit) {
  auto* scroll = add(std::make_unique<ScrollContainer>());
  scroll->set_position({0, 100});
  scroll->set_size({720, 200});
  auto* content = scroll->add_child(std::make_unique<Control>("Content"));
  // With the content ignored, a point that misses the item falls to the scroll container, which
  // the checks below rely on.
  content->set_pointer_filter(PointerFilter::Ignore);
  auto* item = logging(content->add_child(std::make_unique<Control>("Item")));
  item->set_position({0, 250});  // below the visible part of the area
  item->set_size({720, 100});
  // A content height of 400 in an area of 200 leaves 200 pixels to scroll, just enough for the
  // scroll set below.
  content->set_custom_minimum_size({720, 400});
  frame();
  Gui& gui = Gui::of(tree);
  // Unclipped, the item would span y 350 to 450 and contain this point, but the area ends at y
  // 300.
  EXPECT_EQ(gui.control_at({10, 360}), nullptr);
  EXPECT_EQ(gui.control_at({10, 110}), scroll);
  scroll->set_scroll_vertical(200);
  frame();
  // Scrolled by 200, the item's top is at 100 + 250 - 200 = 150.
  EXPECT_EQ(gui.control_at({10, 160}), item);
  item->hide();
  EXPECT_EQ(gui.control_at({10, 160}), scroll);
}

TEST_F(HitTesting, ScaleAboutThePivotGrowsTheAreaThatIsHit) {
  auto* next = add(std::make_unique<Control>("NextButton"));
  next->set_position({100, 100});
  next->set_size({100, 100});
  Gui& gui = Gui::of(tree);
  EXPECT_EQ(gui.control_at({80, 80}), nullptr);
  // With the pivot in the middle, the centre stays at 150 and half the side grows from 50 to 75.
  next->set_pivot_offset(next->size() / 2.0);
  next->set_scale({1.5, 1.5});
  EXPECT_EQ(gui.control_at({80, 80}), next);  // 75..225 now
  EXPECT_EQ(gui.control_at({230, 230}), nullptr);
  EXPECT_EQ(next->position(), (Vec2{100, 100}));  // the layout rectangle stays
}

TEST_F(HitTesting, HoverFollowsThePointerAndGivesTheCursorShape) {
  auto* label_like = add(std::make_unique<Control>("LevelLabel"));
  label_like->set_size({100, 50});
  label_like->set_cursor_shape(CursorShape::PointingHand);
  int entered = 0;
  int exited = 0;
  label_like->pointer_entered.connect([&] { ++entered; });
  label_like->pointer_exited.connect([&] { ++exited; });
  Gui& gui = Gui::of(tree);
  // Both points lie inside the 100 x 50 control, so the second hover must not count as another
  // entry.
  hover({10, 10});
  hover({20, 20});
  EXPECT_EQ(gui.cursor_shape(), CursorShape::PointingHand);
  hover({300, 300});
  EXPECT_EQ(gui.cursor_shape(), CursorShape::Arrow);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exited, 1);
}

}  // namespace
}  // namespace obb
