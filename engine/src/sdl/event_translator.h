// Turns SDL events into the engine's input events and app notices. A real touch is followed by
// the matching primary-pointer event (finger 0 only); a mouse gives pointer events only. SDL's
// own touch-to-mouse emulation is switched off so that no touch arrives twice.
#pragma once

#include <SDL.h>

#include <map>

#include "engine/logical_view.h"

namespace obb {

class SceneTree;

class EventTranslator {
 public:
  struct Outcome {
    bool quit = false;     // the window was closed
    bool resized = false;  // the view must be fitted again
    bool exposed = false;  // the window needs presenting again
  };

  // Call before SDL_Init.
  static void configure_hints();

  // `view` maps window points to game pixels; `window_w` x `window_h` is the window in points.
  Outcome translate(const SDL_Event& event, const LogicalView& view, int window_w, int window_h,
                    SceneTree& tree);

 private:
  int finger_index(SDL_FingerID id, bool allocate);
  void window_event(const SDL_WindowEvent& event, SceneTree& tree, Outcome& outcome);

  std::map<SDL_FingerID, int> fingers_;
  Vec2 last_primary_;
  bool minimized_ = false;
};

}  // namespace obb
