/*
 * Draws a tree into an SDL surface through the same Renderer class as any SDL target, then encodes
 * and writes the result. The surface and its renderers are kept between calls and replaced only
 * when the view's size changes.
 */
#include "offscreen_renderer.h"

#include <cmath>

#include "engine/scene_tree.h"
#include "obb/atomic_write.h"
#include "png_bytes.h"

namespace obb {

OffscreenRenderer::~OffscreenRenderer() {
  release();
}

void OffscreenRenderer::release() {
  // From here the order runs from user to used: the SDL renderer draws into the surface, so the
  // surface is freed last.
  renderer_.reset();  // its textures belong to the SDL renderer below
  if (sdl_renderer_)
    SDL_DestroyRenderer(sdl_renderer_);
  if (surface_)
    SDL_FreeSurface(surface_);
  // Cleared so that a second release, as after a failed ensure_size followed by the destructor,
  // does nothing.
  sdl_renderer_ = nullptr;
  surface_ = nullptr;
}

bool OffscreenRenderer::ensure_size(int width, int height, std::string& error) {
  if (surface_ && surface_->w == width && surface_->h == height)
    return true;
  release();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_)
    sdl_renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!surface_ || !sdl_renderer_) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    release();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdl_renderer_);
  return true;
}

bool OffscreenRenderer::save_png(const SceneTree& tree, const std::string& path,
                                 std::string& error) {
  std::vector<RenderItem> items;
  tree.collect_render_items(items);
  const Vec2 view_size = tree.screen_size();
  const int width = static_cast<int>(std::lround(view_size.x));
  const int height = static_cast<int>(std::lround(view_size.y));
  if (!ensure_size(width, height, error))
    return false;
  renderer_->render(items, LogicalView::fit(width, height));
  // The surface is read directly below, so any draw commands SDL still holds in its queue must be
  // carried out first.
  SDL_RenderFlush(sdl_renderer_);
  // Opaque RGB: the view has no transparency, and a smaller file is quicker to compare.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
  if (rgb == nullptr) {
    error = std::string("cannot convert the image: ") + SDL_GetError();
    return false;
  }
  const std::optional<std::string> png = encode_png(rgb, error);
  // Freed before the result is looked at, so that a failed encoding does not leak the converted
  // copy.
  SDL_FreeSurface(rgb);
  if (!png)
    return false;
  if (const std::error_code code = write_file_atomically(path, *png)) {
    error = "cannot write '" + path + "': " + code.message();
    return false;
  }
  return true;
}

}  // namespace obb
