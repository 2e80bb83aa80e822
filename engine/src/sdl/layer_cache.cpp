/*
 * Keeps pictures of runs from frame to frame. A lookup marks its picture as used and a miss is
 * noted; the end of the frame drops unmarked pictures and keeps the misses to compare with the
 * next frame.
 */
#include "layer_cache.h"

#include <algorithm>

namespace obb {

namespace {
// More pictures than this are not worth their memory.
constexpr std::size_t MAX_LAYERS = 3;
}  // namespace

LayerCache::~LayerCache() {
  for (Layer& layer : layers_)
    SDL_DestroyTexture(layer.texture);
}

SDL_Texture* LayerCache::find(const Builds& builds, SDL_Rect& box) {
  for (Layer& layer : layers_) {
    if (!layer.used && layer.builds == builds) {
      layer.used = true;
      box = layer.box;
      return layer.texture;
    }
  }
  return nullptr;
}

bool LayerCache::wants(const Builds& builds) {
  if (layers_.size() < MAX_LAYERS && std::find(seen_.begin(), seen_.end(), builds) != seen_.end())
    return true;
  seen_now_.push_back(builds);
  return false;
}

SDL_Texture* LayerCache::keep(const Builds& builds, const SDL_Rect& box,
                              const std::vector<Uint32>& on_black,
                              const std::vector<Uint32>& on_white) {
  pixels_.resize(on_black.size());
  for (std::size_t k = 0; k < on_black.size(); ++k) {
    const Uint32 colour = on_black[k] & 0x00ffffffu;
    // An untouched pixel reads 0x000000 and then 0xffffff, so it is stored as 0, fully
    // transparent; one painted 0x336699 reads the same both times and is stored as 0xff336699.
    pixels_[k] = colour == (on_white[k] & 0x00ffffffu) ? colour | 0xff000000u : 0u;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, box.w, box.h);
  if (texture == nullptr)
    return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  if (SDL_UpdateTexture(texture, nullptr, pixels_.data(), box.w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Entered as used, or end_frame would destroy the texture in the very frame that made it.
  layers_.push_back({builds, box, texture, true});
  return texture;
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
  // This frame's misses become the ones wants() searches next, so a run must miss on two
  // consecutive frames to be painted.
  seen_.swap(seen_now_);
  seen_now_.clear();
}

}  // namespace obb
