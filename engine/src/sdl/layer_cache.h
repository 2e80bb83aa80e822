// Pictures of long runs of unchanged items, kept in render-target textures of the window's size.
// Re-submitting every triangle of a board of thousands of pieces each frame is itself the cost on
// a software rasterizer; a run that stood still for a frame is drawn once into a texture, and
// from then on that one texture is drawn in its place until one of its items changes.
//
// A run holds only fully opaque triangles, so each texel is either untouched (alpha 0) or exactly
// the colour the run left there (alpha 1), and blending the texture over what lies below gives
// the very pixels that drawing the run itself would. OpenGL maps a texture's pixels by another
// projection than the window's, which moves interpolated colours by a step here and there; there
// the whole frame is drawn into a picture of its own (`frame`), copied to the window at the end,
// so that the runs and everything around them are drawn alike.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace obb {

class LayerCache {
 public:
  explicit LayerCache(SDL_Renderer* renderer);
  ~LayerCache();
  LayerCache(const LayerCache&) = delete;
  LayerCache& operator=(const LayerCache&) = delete;

  // What to do with a run, known by the build numbers of its items in draw order.
  struct Use {
    SDL_Texture* texture = nullptr;  // nullptr: draw the run itself
    bool fill = false;               // the run must be drawn into `texture` first
  };
  Use use(const std::vector<std::uint64_t>& builds);
  // Before a frame: follows the output's size (the pictures of another size are dropped).
  void begin_frame();
  // After a frame: drops the pictures it did not use.
  void end_frame();
  // The picture the whole frame is drawn into, on OpenGL; nullptr elsewhere (or without memory).
  SDL_Texture* frame() const { return frame_; }

 private:
  void drop_all();
  SDL_Texture* make_texture() const;  // of the output's size, sampled 1:1

  struct Layer {
    std::vector<std::uint64_t> builds;
    SDL_Texture* texture = nullptr;
    bool used = false;
  };

  SDL_Renderer* renderer_;
  bool opengl_ = false;
  SDL_Texture* frame_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<Layer> layers_;
  // The runs of the last frame and of this one that have no picture: a run gets one once it is
  // seen the same on two frames in a row, so items that change every frame never cost a texture.
  std::vector<std::vector<std::uint64_t>> seen_;
  std::vector<std::vector<std::uint64_t>> seen_now_;
};

}  // namespace obb
