// engine/src/text: the pixels of a loaded image as the SDL backends hold them: an RGBA surface,
// freed with the image. Only the backends see this type; the rest of the program knows images by
// size and path.
#pragma once

#include <SDL.h>

namespace obb {

struct ImagePixels {
  explicit ImagePixels(SDL_Surface* rgba) : surface(rgba) {}
  ~ImagePixels() { SDL_FreeSurface(surface); }
  ImagePixels(const ImagePixels&) = delete;
  ImagePixels& operator=(const ImagePixels&) = delete;

  SDL_Surface* surface;  // never null
};

}  // namespace obb
