// Final draw order and what each item inherits from above.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"

namespace obb {
namespace {

// Draws one rectangle whose width identifies it in the collected list.
class Box : public CanvasItem {
 public:
  // The tag becomes the rectangle's width in draw(), so tests can tell items apart by number after
  // collection.
  Box(std::string name, int tag) : CanvasItem(std::move(name)), tag_(tag) {}
  void draw(Canvas& c) override { c.draw_rect({{0, 0}, {double(tag_), 1}}, {1, 1, 1, 1}); }

 private:
  int tag_;
};

// Works only for items whose first command is a filled rectangle: at(0) throws on an empty list
// and std::get throws on another command type. Tags must therefore be whole numbers drawn by Box.
int tag_of(const RenderItem& item) {
  return static_cast<int>(std::get<draw::FillRect>(item.list->commands.at(0)).rect.size.x);
}

// order() runs a frame before collecting, while item() collects the tree as it stands. A test that
// uses item() must call tree.frame() itself after its last change.
class RenderOrder : public ::testing::Test {
 protected:
  std::vector<int> order() {
    tree.frame(0.01);
    std::vector<RenderItem> items;
    tree.collect_render_items(items);
    std::vector<int> tags;
    for (const auto& i : items)
      tags.push_back(tag_of(i));
    return tags;
  }
  RenderItem item(int tag) {
    std::vector<RenderItem> items;
    tree.collect_render_items(items);
    for (const auto& i : items) {
      if (tag_of(i) == tag)
        return i;
    }
    // This failure does not stop the test, so the caller goes on with a default-made item.
    ADD_FAILURE() << "no item " << tag;
    return {};
  }
  SceneTree tree;
};

// Layer -1 comes first, then the items outside any layer, then layers 100, 100 and 101. MenuA and
// MenuB share a number, so creation order decides. Outside the layers the sums are Board 0, Mask
// 0, Piece 150, Raised 150 + 100 = 250 and Confetti 150 + 200 = 350, which gives 1, 3, 2, 5, 4.
TEST_F(RenderOrder, LayersThenCreationThenZThenTreeOrder) {
  Node* scene = tree.root()->emplace_child<Node>("Scene");
  auto* menu_a = scene->emplace_child<CanvasLayer>("MenuA", 100);
  auto* hint = scene->emplace_child<CanvasLayer>("HintMenu", 101);
  auto* menu_b = scene->emplace_child<CanvasLayer>("MenuB", 100);
  auto* low = scene->emplace_child<CanvasLayer>("Below", -1);
  scene->emplace_child<Box>("Board", 1);
  Box* piece = scene->emplace_child<Box>("Piece", 2);
  scene->emplace_child<Box>("Mask", 3);
  hint->emplace_child<Box>("HintBox", 10);
  menu_b->emplace_child<Box>("B", 20);
  menu_a->emplace_child<Box>("A", 30);
  low->emplace_child<Box>("Low", 40);
  piece->emplace_child<Box>("Confetti", 4)->set_z_index(200);
  Box* raised = piece->emplace_child<Box>("Raised", 5);
  raised->set_z_index(100);  // relative: 150 + 100
  // Set after the children's own indices on purpose: their sums must follow a later change of the
  // parent.
  piece->set_z_index(150);

  EXPECT_EQ(order(), (std::vector<int>{40, 1, 3, 2, 5, 4, 30, 20, 10}));
  raised->set_z_as_relative(false);  // 100 alone: below the piece at 150
  EXPECT_EQ(order(), (std::vector<int>{40, 1, 3, 5, 2, 4, 30, 20, 10}));
}

// A hidden parent leaves the child's own flag alone, so is_visible() stays true while
// is_visible_in_tree() turns false. Showing the parent brings back both boxes, but the layer keeps
// its own hidden state and box 3 stays out.
TEST_F(RenderOrder, HiddenItemsAndLayersAreLeftOutWithTheirChildren) {
  Box* parent = tree.root()->emplace_child<Box>("P", 1);
  Box* child = parent->emplace_child<Box>("C", 2);
  auto* layer = tree.root()->emplace_child<CanvasLayer>("L", 5);
  layer->emplace_child<Box>("InLayer", 3);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
  parent->hide();
  layer->set_visible(false);
  EXPECT_EQ(order(), std::vector<int>{});
  EXPECT_FALSE(child->is_visible_in_tree());
  EXPECT_TRUE(child->is_visible());
  parent->show();
  EXPECT_EQ(order(), (std::vector<int>{1, 2}));
}

// For the child, (1, 0) turns to (0, 1), moves by (10, 0) to (10, 1), scales to (20, 2) and moves
// by (100, 50) to (120, 52). Its colour is the parent's modulate times its own, so red is 1 * 0.5.
// The parent's red is 1 * 0 through its self modulate, which must not reach the child.
TEST_F(RenderOrder, TransformAndModulatePassDownToChildren) {
  Box* parent = tree.root()->emplace_child<Box>("P", 1);
  Node* plain = parent->emplace_child<Node>("Plain");  // passed through
  Box* child = plain->add_child(std::make_unique<Box>("C", 2));
  auto* layer = child->add_child(std::make_unique<CanvasLayer>("L", 1));
  layer->emplace_child<Box>("Fresh", 3);

  parent->set_position({100, 50});
  parent->set_scale({2, 2});
  parent->set_modulate({1, 0.5, 1, 0.5});
  parent->set_self_modulate({0, 1, 1, 1});  // the parent only
  child->set_position({10, 0});
  child->set_rotation(90);
  child->set_modulate({0.5, 1, 1, 1});
  tree.frame(0.01);

  EXPECT_EQ(item(1).modulate, Color(0, 0.5, 1, 0.5));
  EXPECT_EQ(item(2).modulate, Color(0.5, 0.5, 1, 0.5));
  const Vec2 p = item(2).transform.apply({1, 0});  // rotated 90 degrees, then scaled by 2
  EXPECT_NEAR(p.x, 120.0, 1e-9);
  EXPECT_NEAR(p.y, 52.0, 1e-9);
  const Vec2 back = child->to_local(p);
  EXPECT_NEAR(back.x, 1.0, 1e-9);
  EXPECT_NEAR(back.y, 0.0, 1e-9);
  EXPECT_EQ(item(3).modulate, Color(1, 1, 1, 1));  // a layer starts afresh
  EXPECT_TRUE(item(3).transform.is_identity());
}

// The first frame records once and the next two reuse that list. Two redraw requests before one
// frame are merged into a single recording, and the one remaining command shows that a new
// recording replaces the old commands instead of adding to them.
TEST_F(RenderOrder, DrawListIsRecordedOnlyWhenAsked) {
  struct Counting : CanvasItem {
    void draw(Canvas& c) override {
      ++draws;
      c.draw_circle({0, 0}, 1, {1, 1, 1, 1});
    }
    int draws = 0;
  };
  auto* c = tree.root()->emplace_child<Counting>();
  tree.frame(0.01);
  tree.frame(0.01);
  c->set_position({3, 3});  // moving needs no new recording
  tree.frame(0.01);
  EXPECT_EQ(c->draws, 1);
  c->queue_redraw();
  c->queue_redraw();
  tree.frame(0.01);
  EXPECT_EQ(c->draws, 2);
  EXPECT_EQ(c->draw_list().commands.size(), 1u);
}

}  // namespace
}  // namespace obb
