// engine/src/sdl: the running program: picks the backend (a desktop window, or headless on the
// virtual clock), sets up the data and user folders, starts the first scene and runs the frame
// loop.
//
//   AppOptions options;           // usually from the command line
//   return App(options).run([] { return std::make_unique<TitleScene>(); });
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene_tree.h"

namespace obb {

struct AppOptions {
  std::string program_name = "app";  // how console lines and their hints name the program
  bool headless = false;
  std::string script_path;  // "" = no script
  std::optional<std::uint64_t> seed;
  std::string data_dir;  // the packaged data root
  std::string user_dir;  // the player's writable folder
  int window_width = 0;  // 0 = the backend's default (desktop 540x960, headless 720x1280)
  int window_height = 0;
  // The window keeps pictures of long runs of unchanged items (Renderer::set_layer_cache); off
  // only to compare the drawing without them (--no-layer-cache, a developer aid).
  bool layer_cache = true;
};

class App {
 public:
  static constexpr int DESKTOP_WIDTH = 540;
  static constexpr int DESKTOP_HEIGHT = 960;
  static constexpr int HEADLESS_WIDTH = 720;
  static constexpr int HEADLESS_HEIGHT = 1280;

  explicit App(AppOptions options);

  // Runs until the game quits, the window closes or the script ends; returns the exit code.
  int run(SceneTree::SceneFactory first_scene);

  // Whether this process runs headless: no window, no audio device, the virtual clock.
  static bool is_headless();

 private:
  void register_dump_sections(SceneTree& tree);

  AppOptions options_;
};

}  // namespace obb
