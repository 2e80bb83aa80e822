// The real play scene with its main menu and level select screen, on a campaign of small level
// files and a save file written into temporary folders; taps go through the GUI router at the
// centre of a control, as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../gameplay/play_harness.h"
#include "app/scenes.h"
#include "engine/canvas_layer.h"
#include "engine/scene_tree.h"
#include "engine/ui/button.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"
#include "screens/level_select_manager.h"
#include "screens/menu_manager.h"

namespace obb::test {

class ScreensTest : public ::testing::Test {
 protected:
  // Two single cells far apart: a level that never solves itself.
  static std::string level_text() {
    return R"({"grid_size": 8, "polyominos": [{"poly_id": 0, "tiles": [[0, 0]]},)"
           R"( {"poly_id": 1, "tiles": [[7, 7]]}]})";
  }

  void start(int levels, const std::string& save_file = "", Vec2 screen = {720, 1280}) {
    for (int n = 1; n <= levels; ++n)
      roots.write_data("puzzles/level_" + std::to_string(n) + ".json", level_text());
    if (!save_file.empty())
      roots.write_user("game_save.json", save_file);
    register_system_factories();
    tree_.set_screen_size(screen);
    tree_.change_scene([] {
      std::unique_ptr<Node> scene = make_play_scene();
      // The recording sound double stands in for the scene's own sound manager.
      if (Node* real = scene->find_child("SoundManager"))
        scene->remove_child(real);
      static_cast<GameManager&>(*scene).services->sound_manager = scene->emplace_child<SoundLog>();
      return scene;
    });
    frames(2);
    gm = dynamic_cast<GameManager*>(tree_.current_scene());
    ASSERT_NE(gm, nullptr);
    menu = dynamic_cast<MenuManager*>(gm->services->menu_manager.get());
    select = dynamic_cast<LevelSelectManager*>(gm->services->level_select_manager.get());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(select, nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      tree_.frame_at(static_cast<double>(++tick_) / 60.0);
  }
  void key(const std::string& name) {
    tree_.push_input(KeyEvent{name, true});
    tree_.push_input(KeyEvent{name, false});
    frames(1);
  }
  // A finger down and up at the centre of the control, as laid out now.
  void tap(const Control& control) {
    const Vec2 at = control.global_position() + control.size() * 0.5;
    tree_.push_input(TouchEvent{0, true, at});
    tree_.push_input(PointerButtonEvent{MouseButton::Left, true, at});
    frames(1);
    tree_.push_input(TouchEvent{0, false, at});
    tree_.push_input(PointerButtonEvent{MouseButton::Left, false, at});
    frames(1);
  }
  SoundLog& sounds() const { return *dynamic_cast<SoundLog*>(gm->services->sound_manager.get()); }
  LevelManager& levels() const { return *gm->services->level_manager.get(); }
  SaveManager& save() const { return *gm->services->save_manager.get(); }
  Node* menu_layer() const { return gm->find_child(MenuManager::LAYER_NAME); }
  Control* new_game_dialog() const {
    return dynamic_cast<Control*>(menu_layer()->find_child("NewGameDialog"));
  }
  Button* level_button(int level) const {
    return select->level_buttons.at(static_cast<std::size_t>(level - 1)).get();
  }

  FileRoots roots;
  console::Capture console;
  SceneTree tree_;
  std::uint64_t tick_ = 0;
  GameManager* gm = nullptr;
  MenuManager* menu = nullptr;
  LevelSelectManager* select = nullptr;
};

}  // namespace obb::test
