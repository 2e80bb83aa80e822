// The web backend: the game on the page's canvas, driven by the browser's animation frames. It
// starts the scene once the saved data has been read from the browser's store, presents only
// frames that changed, and never ends: a quit request (Escape with nothing open) would leave a
// dead page, so it is ignored.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/logical_view.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"
#include "event_translator.h"
#include "system_cursor.h"

namespace obb {

class WebPage {
 public:
  explicit WebPage(SceneTree::SceneFactory first_scene) : first_scene_(std::move(first_scene)) {}
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // The page of this run, or nullptr before open().
  static WebPage* current();

  // Creates the canvas window and its renderer; false with `error` set when it cannot.
  bool open(std::string& error);
  // Hands the frames to the browser; never returns.
  [[noreturn]] void run();

  SceneTree& tree() { return tree_; }
  // Game pixels -> CSS pixels of the page (the canvas fills it from its top-left corner).
  Vec2 to_page(Vec2 game_point) const { return view_.to_window(game_point); }
  // The saved data is in the user folder: the scene may start.
  void user_dir_ready();

 private:
  static void animation_frame(void* page);
  void tick();
  void start_scene();
  void refit();
  void present();

  SceneTree::SceneFactory first_scene_;
  SceneTree tree_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  LogicalView view_;
  int window_w_ = 0;
  int window_h_ = 0;
  EventTranslator translator_;
  SystemCursor cursor_;
  bool user_dir_ready_ = false;
  bool started_ = false;
  bool dirty_ = true;
};

}  // namespace obb
