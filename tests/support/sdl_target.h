// An SDL renderer for a test to draw into, by the backend's name: "software", SDL's software
// renderer on a surface (the screenshots); "opengl", its OpenGL renderer in a hidden window of
// the offscreen video driver (the game's renderer); or "x11", the game's renderer in a shown
// window of an X server, as the desktop game draws. "x11" opens only where OBB_TEST_X11 is set
// (the tests registered to run under xvfb-run), so that a test run on a desktop opens no
// windows. SDL is initialised for it and shut down after.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace obb::test {

class SdlTarget {
 public:
  SdlTarget() = default;
  ~SdlTarget() { close(); }
  SdlTarget(const SdlTarget&) = delete;
  SdlTarget& operator=(const SdlTarget&) = delete;

  // "" when the target is ready, else why not: a test skips OpenGL where it cannot be had.
  std::string open(const std::string& backend, int width, int height) {
    const bool x11 = backend == "x11";
    gl_ = backend == "opengl" || x11;
    if (x11 && std::getenv("OBB_TEST_X11") == nullptr)
      return "the x11 case runs under xvfb-run, with OBB_TEST_X11 set";
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver leaves allocations behind when SDL unloads it, which LeakSanitizer reports
    // against the test; the normal build runs these cases.
    if (gl_)
      return "OpenGL is not checked under AddressSanitizer";
#endif
    if (gl_)
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      return SDL_GetError();
    initialised_ = true;
    width_ = width;
    height_ = height;
    if (gl_) {
      window_ =
          SDL_CreateWindow("test", 0, 0, width, height, x11 ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
      if (window_ != nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (renderer_ == nullptr)
        return std::string(x11 ? "no OpenGL window on X: " : "no OpenGL offscreen: ") +
               SDL_GetError();
    } else {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (surface_ != nullptr)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
      if (renderer_ == nullptr)
        return SDL_GetError();
    }
    return "";
  }

  // Destroys what close() does not keep alive: the renderer's users must be gone first.
  void close() {
    if (renderer_)
      SDL_DestroyRenderer(renderer_);
    if (surface_)
      SDL_FreeSurface(surface_);
    if (window_)
      SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
    if (gl_)
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initialised_)
      SDL_Quit();
    initialised_ = false;
  }

  SDL_Renderer* renderer() const {
    return renderer_;
  }
  int width() const {
    return width_;
  }
  int height() const {
    return height_;
  }

  // The target's pixels, ARGB8888 row by row; empty when they cannot be read.
  std::vector<Uint32> pixels() const {
    std::vector<Uint32> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             width_ * 4) != 0)
      out.clear();
    return out;
  }

 private:
  bool gl_ = false;
  bool initialised_ = false;
  int width_ = 0;
  int height_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace obb::test
