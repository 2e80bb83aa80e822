// Pictures of long runs of unchanged items. Re-submitting every triangle of a board of thousands
// of pieces each frame is itself the cost on a software rasterizer; a run that stood still for a
// frame is painted once into a picture, and from then on that one texture is drawn in its place
// until one of its items changes.
//
// A run holds only fully opaque triangles, so each pixel of its box is either untouched or exactly
// the colour the run leaves there. The run is painted in the window itself, where the frame is
// drawn (any other target maps pixels by another projection and moves interpolated colours by a
// step here and there), once over black and once over white: a pixel that reads the same both
// times is the run's, the others stay transparent. Blending the picture over what lies below
// then gives the very pixels that drawing the run would.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace obb {

class LayerCache {
 public:
  explicit LayerCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // A run is known by the build numbers of its items in draw order.
  using Builds = std::vector<std::uint64_t>;

  // The picture kept for the run, covering `box` of the window; nullptr when there is none.
  SDL_Texture* find(const Builds& builds, SDL_Rect& box);
  // Whether the run should be painted now: it looked the same on the last frame (so items that
  // change every frame never cost a picture) and there is room for one more.
  bool wants(const Builds& builds);
  // Keeps the picture of the run: the window's pixels of `box` read over black and over white.
  SDL_Texture* keep(const Builds& builds, const SDL_Rect& box, const std::vector<Uint32>& on_black,
                    const std::vector<Uint32>& on_white);
  // After a frame: drops the pictures it did not use.
  void end_frame();

 private:
  struct Layer {
    Builds builds;
    SDL_Rect box{};
    SDL_Texture* texture = nullptr;
    bool used = false;
  };

  SDL_Renderer* renderer_;
  std::vector<Layer> layers_;
  std::vector<Builds> seen_;      // the runs of the last frame that had no picture
  std::vector<Builds> seen_now_;  // and those of this frame
  std::vector<Uint32> pixels_;    // scratch for a picture
};

}  // namespace obb
