/*
 * Loads image files into one RGBA pixel layout and keeps every result, failures included, for the
 * rest of the run. load_image settles the cache key first, and only a miss resolves the path and
 * reads the file.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <tuple>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/image_pixels.h"

namespace obb {

namespace {

bool ends_with_svg(std::string_view path) {
  if (path.size() < 4)
    return false;
  const std::string_view ext = path.substr(path.size() - 4);
  return SDL_strncasecmp(ext.data(), ".svg", 4) == 0;
}

SDL_Surface* read_surface(const std::string& file, bool svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (rw == nullptr)
    return nullptr;
  // Neither call closes the stream (the 0 tells IMG_Load_RW so), which leaves that to the line
  // below, on success and failure alike.
  SDL_Surface* loaded = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (loaded == nullptr)
    return nullptr;
  // One pixel layout for every image, whatever the file held.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

}  // namespace

ImageRef load_image(std::string_view path, int width, int height) {
  const bool svg = ends_with_svg(path);
  if (!svg)
    width = height = 0;  // raster images are scaled when drawn, so one copy serves all
  // The size is part of the key because an SVG is rasterised for each size asked for. A PNG asked
  // for at 32x32 and 64x64 has the key size 0x0 both times and is loaded once.
  static std::map<std::tuple<std::string, int, int>, ImageRef> cache;
  const auto key = std::make_tuple(std::string(path), width, height);
  if (auto it = cache.find(key); it != cache.end())
    return it->second;

  const std::string file = files::resolve(path);
  SDL_Surface* surface = file.empty() ? nullptr : read_surface(file, svg, width, height);
  if (surface == nullptr) {
    console::print("Image: cannot load '" + std::string(path) + "': " +
                   (file.empty() ? std::string("path refused") : std::string(IMG_GetError())));
    cache[key] = nullptr;  // packaged data does not change while running: say it once
    return nullptr;
  }
  auto image = std::make_shared<Image>();
  image->path = std::string(path);
  image->width = surface->w;
  image->height = surface->h;
  image->pixels = std::make_shared<const ImagePixels>(surface);
  cache[key] = image;
  return image;
}

}  // namespace obb
