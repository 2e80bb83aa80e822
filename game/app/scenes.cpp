#include "app/scenes.h"

#include "analytics/analytics_manager.h"
#include "audio/sound_manager.h"
#include "board/grid.h"
#include "calls/system_factories.h"
#include "engine/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "feed/feed_browser.h"
#include "feed/feed_manager.h"
#include "gameplay/game_manager.h"
#include "hints/hint_manager.h"
#include "progress/level_manager.h"
#include "screens/hud.h"
#include "screens/level_select_manager.h"
#include "screens/menu_manager.h"
#include "title/splash_controller.h"

namespace obb {

namespace {

using ServicesPtr = std::shared_ptr<Services>;

// A controller with the services of its scene, the run's analytics object among them.
std::unique_ptr<GameManager> make_controller(bool dev_keys) {
  auto services = std::make_shared<Services>();
  services->analytics = run_analytics();
  auto controller = std::make_unique<GameManager>(std::move(services));
  controller->dev_keys = dev_keys;
  return controller;
}

// The board and the sound player, which both scenes have.
void add_common_children(GameManager& controller) {
  Grid* grid = controller.emplace_child<Grid>();
  grid->set_owner(&controller);
  controller.services->grid = grid;
  controller.services->sound_manager = controller.emplace_child<SoundManager>();
}

}  // namespace

void register_system_factories() {
  SystemFactories::set("MenuManager", [](const ServicesPtr& s) {
    auto menu = std::make_unique<MenuManager>();
    s->menu_manager = menu.get();
    return menu;
  });
  SystemFactories::set("LevelSelectManager", [](const ServicesPtr& s) {
    auto select = std::make_unique<LevelSelectManager>();
    s->level_select_manager = select.get();
    return select;
  });
  register_hint_factory();
}

void register_hint_factory() {
  SystemFactories::set("HintManager", [](const ServicesPtr& s) {
    auto hints = std::make_unique<HintManager>(s);
    s->hint_manager = hints.get();
    s->hint_requests = hints.get();
    return hints;
  });
}

std::unique_ptr<Node> make_title_scene(bool dev_keys) {
  std::unique_ptr<GameManager> controller = make_controller(dev_keys);
  controller->is_splash_screen = true;
  add_common_children(*controller);
  controller->services->splash_controller =
      controller->emplace_child<SplashController>(controller->splash_host());
  return controller;
}

namespace {

constexpr double SCENE_BUTTON_SIZE = 80.0;

// A square icon button of the HUD; the HUD gives it its icon and looks.
Button* add_scene_button(Node& parent, const std::string& name) {
  auto* b = parent.emplace_child<Button>("", name);
  b->set_custom_minimum_size({SCENE_BUTTON_SIZE, SCENE_BUTTON_SIZE});
  b->set_focus_mode(FocusMode::None);
  b->set_expand_icon(true);
  b->set_font_size(22);
  b->set_v_size_flags(SIZE_SHRINK_CENTER);
  return b;
}

// A row of the HUD that lets the pointer through where it has no button.
HBoxContainer* add_bar(Node& parent, const std::string& name, double separation) {
  auto* bar = parent.emplace_child<HBoxContainer>(name);
  bar->set_pointer_filter(PointerFilter::Ignore);
  bar->set_alignment(BoxAlignment::Center);
  bar->set_separation(separation);
  return bar;
}

// The HUD with its bars: the level label between the previous and next buttons above the board,
// undo and reset below it, and the two setting buttons in the top-right corner, level with the
// menu button the HUD puts in the top-left one.
std::unique_ptr<Hud> make_hud(ControllerCalls& controller) {
  auto hud = std::make_unique<Hud>(&controller);

  HBoxContainer* top = add_bar(*hud, "TopNavContainer", 36.0);
  top->set_anchors_preset(LayoutPreset::TopLeft);
  add_scene_button(*top, "PrevButton");
  auto* label = top->emplace_child<Label>("", "LevelLabel");
  label->set_centered();
  label->set_custom_minimum_size({220.0, 0.0});
  label->set_shadow({0.0, 0.0, 0.0, 0.35}, {0.0, 3.0});
  add_scene_button(*top, "NextButton");

  HBoxContainer* bottom = add_bar(*hud, "BottomButtonContainer", 120.0);
  bottom->set_anchor(Side::Left, 0.0);
  bottom->set_anchor(Side::Right, 1.0);
  add_scene_button(*bottom, "UndoButton");
  add_scene_button(*bottom, "ResetButton");

  HBoxContainer* settings = add_bar(*hud, "TopRightContainer", 20.0);
  settings->set_alignment(BoxAlignment::End);
  settings->set_anchors_preset(LayoutPreset::TopRight);
  settings->set_offsets(-200.0, 20.0, -20.0, 100.0);
  add_scene_button(*settings, "GradientButton");
  add_scene_button(*settings, "SoundButton");
  return hud;
}

}  // namespace

std::unique_ptr<Node> make_play_scene(bool dev_keys) {
  std::unique_ptr<GameManager> controller = make_controller(dev_keys);
  add_common_children(*controller);
  controller->services->level_manager = controller->emplace_child<LevelManager>();
  controller->services->set_ui(controller->add_child(make_hud(controller->controls())));
  return controller;
}

// The global objects are made once, for the whole run, under the tree's root.
std::unique_ptr<Node> make_first_scene(bool dev_keys) {
  GameManager::set_play_scene_factory([dev_keys] { return make_play_scene(dev_keys); });
  SceneTree* tree = SceneTree::current();
  Node* root = tree != nullptr ? tree->root() : nullptr;
  if (root != nullptr && !run_analytics().alive())
    run_analytics() = root->emplace_child<AnalyticsManager>();
  return make_title_scene(dev_keys);
}

void register_feed_systems() {
  SystemFactories::set("FeedManager", [](const ServicesPtr& s) {
    auto feed = std::make_unique<FeedManager>();
    s->feed_manager = feed.get();
    s->feed_client = feed.get();
    return feed;
  });
  SystemFactories::set("FeedBrowser", [](const ServicesPtr& s) {
    auto browser = std::make_unique<FeedBrowser>(s);
    s->feed_browser = browser.get();
    return browser;
  });
}

}  // namespace obb
