/*
 * Creates textures on first request and hands out the same ones until they are dropped. The cache
 * owns every texture it returns, so callers must not destroy them. An image entry lasts as long as
 * its image, a text entry until it has gone unused for long enough; end_frame advances the frame
 * count that measures this and does the clearing.
 */
#include "texture_cache.h"

#include <SDL_ttf.h>

#include "engine/font.h"
#include "engine/image.h"
#include "engine/image_pixels.h"

namespace obb {

namespace {
constexpr std::uint64_t TEXT_KEEP_FRAMES = 600;
}

TextureCache::~TextureCache() {
  for (auto& [key, entry] : images_)
    SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : texts_) {
    if (entry.line.texture)
      SDL_DestroyTexture(entry.line.texture);
  }
}

SDL_Texture* TextureCache::image(const ImageRef& image) {
  if (!image || !image->pixels)
    return nullptr;
  auto it = images_.find(image.get());
  if (it != images_.end()) {
    // Same address but a different (newer) image: the old one died and its slot was reused.
    if (it->second.image.lock() == image)
      return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    images_.erase(it);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, image->pixels->surface);
  if (texture == nullptr)
    return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // The entry's reference is weak, so the cache does not keep the image alive and end_frame can
  // notice its death.
  images_[image.get()] = {image, texture};
  return texture;
}

TextureCache::TextLine TextureCache::text(const std::string& line, int pixel_size) {
  auto key = std::make_pair(line, pixel_size);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.last_used = frame_;
    return it->second.line;
  }
  TextLine made;
  const Font* font = Font::get(pixel_size);
  if (font != nullptr && !line.empty()) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font->handle(), line.c_str(), {255, 255, 255, 255});
    if (surface != nullptr) {
      made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      made.width = surface->w;
      made.height = surface->h;
      SDL_FreeSurface(surface);
      if (made.texture) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // Empty lines and failures are stored too, with a null texture, so they are not rendered again
  // on each request.
  texts_[std::move(key)] = {made, frame_};
  return made;
}

void TextureCache::end_frame() {
  ++frame_;
  for (auto it = images_.begin(); it != images_.end();) {
    if (it->second.image.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A line last used in frame 10 goes when the count reaches 611.
    if (frame_ - it->second.last_used > TEXT_KEEP_FRAMES) {
      if (it->second.line.texture)
        SDL_DestroyTexture(it->second.line.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace obb
