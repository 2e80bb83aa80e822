#include "layer_cache.h"

#include <algorithm>
#include <cstring>

namespace obb {

namespace {
// More pictures than this are not worth their memory (a window's worth of pixels each).
constexpr std::size_t MAX_LAYERS = 3;
}  // namespace

LayerCache::LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr)
    opengl_ = std::strncmp(info.name, "opengl", 6) == 0;
}

LayerCache::~LayerCache() {
  drop_all();
}

void LayerCache::drop_all() {
  for (Layer& layer : layers_)
    SDL_DestroyTexture(layer.texture);
  layers_.clear();
  if (frame_ != nullptr)
    SDL_DestroyTexture(frame_);
  frame_ = nullptr;
}

SDL_Texture* LayerCache::make_texture() const {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (texture != nullptr)
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

void LayerCache::begin_frame() {
  SDL_SetRenderTarget(renderer_, nullptr);
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
    w = h = 0;
  if (w != width_ || h != height_) {
    drop_all();
    width_ = w;
    height_ = h;
  }
  if (opengl_ && frame_ == nullptr && w > 0 && h > 0) {
    frame_ = make_texture();
    if (frame_ != nullptr)
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  }
}

LayerCache::Use LayerCache::use(const std::vector<std::uint64_t>& builds) {
  if (width_ <= 0 || height_ <= 0)
    return {};
  for (Layer& layer : layers_) {
    if (!layer.used && layer.builds == builds) {
      layer.used = true;
      return {layer.texture, false};
    }
  }
  const bool seen_before = std::find(seen_.begin(), seen_.end(), builds) != seen_.end();
  if (!seen_before || layers_.size() >= MAX_LAYERS) {
    seen_now_.push_back(builds);
    return {};
  }
  SDL_Texture* texture = make_texture();
  if (texture == nullptr)
    return {};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  layers_.push_back({builds, texture, true});
  return {texture, true};
}

void LayerCache::end_frame() {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (it->used) {
      it->used = false;
      ++it;
    } else {
      SDL_DestroyTexture(it->texture);
      it = layers_.erase(it);
    }
  }
  seen_.swap(seen_now_);
  seen_now_.clear();
}

}  // namespace obb
