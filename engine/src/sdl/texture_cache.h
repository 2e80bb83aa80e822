// The GPU textures of one renderer: images by identity, rendered text lines by text and size.
// Text lines not drawn for a while are dropped, so animated sizes do not pile up.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/draw_list.h"

namespace obb {

class TextureCache {
 public:
  struct TextLine {
    SDL_Texture* texture = nullptr;  // white glyphs on transparent; nullptr for nothing to draw
    int width = 0;
    int height = 0;
  };

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  SDL_Texture* image(const ImageRef& image);
  TextLine text(const std::string& line, int pixel_size);
  // Once per rendered frame: forgets dead images and text unused for a while.
  void end_frame();

 private:
  struct ImageEntry {
    std::weak_ptr<const Image> image;
    SDL_Texture* texture = nullptr;
  };
  struct TextEntry {
    TextLine line;
    std::uint64_t last_used = 0;
  };

  SDL_Renderer* renderer_;
  std::map<const Image*, ImageEntry> images_;
  std::map<std::pair<std::string, int>, TextEntry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace obb
