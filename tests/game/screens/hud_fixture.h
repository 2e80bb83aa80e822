// The real play scene with its HUD on a scene tree without a window: a campaign of small levels
// (each with its own difficulty), an optional save file, the packaged icons unless a test leaves
// them out, and a recording sound manager. Buttons are pressed by real pointer events at their
// centres.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "engine/console.h"
#include "engine/image.h"
#include "engine/scene_tree.h"
#include "engine/ui/label.h"
#include "file_roots.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"
#include "screens/hud.h"

namespace obb::test {

// Records the clicks, with the sound setting the settings file held at each.
class ClickLog : public Node, public SoundCalls {
 public:
  explicit ClickLog(GameManager** gm) : Node("SoundManager"), gm_(gm) {}
  std::vector<bool> clicks;  // the stored sound setting at each click
  void set_sound_enabled(bool /*enabled*/) override {}
  void play_piece_press() override {}
  void play_piece_hit() override {}
  void play_piece_merge() override {}
  void play_level_complete() override {}
  void play_celebration_burst() override {}
  void play_button_click() override {
    const Handle<SaveManager>& save = (*gm_)->services->save_manager;
    clicks.push_back(save.alive() && save->is_sound_enabled());
  }

 private:
  GameManager** gm_;
};

// Two movable pieces apart, with this difficulty.
inline std::string level_text(double difficulty) {
  return "{\"grid_size\": 8, \"difficulty\": " + std::to_string(difficulty) +
         ", \"polyominos\": [{\"poly_id\": 1, \"color\": [0, 0, 255], \"tiles\": [[0, 7]]},"
         " {\"poly_id\": 2, \"color\": [255, 0, 0], \"tiles\": [[7, 0]]}]}";
}

class HudFixture : public ::testing::Test {
 protected:
  // Starts the scene on levels of these difficulties; `save` the save file when not empty.
  void start(const std::vector<double>& difficulties, const std::string& save = "",
             const std::string& settings = "", bool with_icons = true) {
    if (with_icons) {
      std::filesystem::create_directory_symlink(
          std::filesystem::path(OBB_SOURCE_DIR) / "data/icons", roots.data_dir() / "icons");
    }
    for (std::size_t i = 0; i < difficulties.size(); ++i)
      roots.write_data("puzzles/level_" + std::to_string(i + 1) + ".json",
                       level_text(difficulties[i]));
    if (!save.empty())
      roots.write_user("game_save.json", save);
    if (!settings.empty())
      roots.write_user("settings.cfg", settings);
    tree.change_scene([this] {
      std::unique_ptr<Node> scene = make_play_scene();
      // The recording double stands in for the scene's own sound manager.
      if (Node* real = scene->find_child("SoundManager"))
        scene->remove_child(real);
      clicks = scene->emplace_child<ClickLog>(&gm);
      static_cast<GameManager&>(*scene).services->sound_manager = clicks;
      return scene;
    });
    frames(3);
    gm = dynamic_cast<GameManager*>(tree.current_scene());
    hud = dynamic_cast<Hud*>(gm->services->ui.get());
    ASSERT_NE(hud, nullptr);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i)
      tree.frame_at(static_cast<double>(++tick_) / 60.0);
  }
  void wait(double seconds) { frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9))); }

  // A press and release of the primary pointer at the centre of `control`.
  void tap(const Control& control) {
    const Vec2 at = control.global_position() + control.size() / 2.0;
    tree.push_input(PointerButtonEvent{MouseButton::Left, true, at});
    frames(1);
    tree.push_input(PointerButtonEvent{MouseButton::Left, false, at});
    frames(1);
  }

  static std::string icon_path(const Button* b) {
    return b != nullptr && b->icon() != nullptr ? b->icon()->path : "";
  }

  console::Capture console;
  FileRoots roots;
  SceneTree tree;
  GameManager* gm = nullptr;
  Hud* hud = nullptr;
  ClickLog* clicks = nullptr;

 private:
  std::int64_t tick_ = 0;
};

}  // namespace obb::test
