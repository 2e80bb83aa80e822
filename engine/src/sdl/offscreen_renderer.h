// Renders the logical view at its own size into memory with SDL's software renderer, whose
// pixels do not depend on the video driver or the GPU, and saves it as a PNG. Screenshots are
// therefore byte-stable on every machine.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/renderer.h"

namespace obb {

class SceneTree;

class OffscreenRenderer {
 public:
  OffscreenRenderer() = default;
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // The tree's current picture at the size of its view. False with `error` set when the image
  // cannot be made or written.
  bool save_png(const SceneTree& tree, const std::string& path, std::string& error);

 private:
  bool ensure_size(int width, int height, std::string& error);
  void release();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace obb
