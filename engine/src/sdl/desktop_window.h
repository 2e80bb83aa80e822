// The desktop backend: a resizable, high-DPI aware SDL window showing the logical view between
// bars. Interactively it waits for the next event or timer whenever the scene stands still,
// presents only frames that changed, and a slowly moving background only a few times a second
// while nothing else moves; under a script it runs on the virtual clock at 60 frames a
// second, so a scripted demo looks like the headless run it replays, and presents only the
// frames that changed something.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/logical_view.h"
#include "engine/renderer.h"
#include "engine/script_runner.h"
#include "event_translator.h"
#include "offscreen_renderer.h"
#include "system_cursor.h"

namespace obb {

class DesktopWindow : public ScriptHost {
 public:
  // `layer_cache`: the renderer keeps pictures of long runs of unchanged items.
  DesktopWindow(SceneTree& tree, bool layer_cache) : tree_(tree), layer_cache_(layer_cache) {}
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Opens the window (size in window points); false with `error` set when there is no display.
  bool open(int width, int height, std::string& error);
  // The interactive loop, until the game quits or the window is closed.
  void run();

  SceneTree& tree() override { return tree_; }
  void run_frame() override;
  bool screenshot(const std::string& path, std::string& error) override;
  // How many frames the window has presented.
  std::uint64_t presents() const { return presents_; }

 private:
  void refit();
  void present();
  void handle(const SDL_Event& event, bool& dirty);
  void wait_for_work(bool& dirty);
  void pace(std::uint64_t frame_start);

  SceneTree& tree_;
  bool layer_cache_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  LogicalView view_;
  int window_w_ = 0;
  int window_h_ = 0;
  EventTranslator translator_;
  OffscreenRenderer offscreen_;
  SystemCursor cursor_;
  std::uint64_t presents_ = 0;
  bool script_dirty_ = true;  // a scripted run's next frame is presented even if nothing changed
};

}  // namespace obb
