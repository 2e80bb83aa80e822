// Compares a PNG a test has just written with a committed golden image. Software rendering is
// byte-stable on one machine; a small per-channel tolerance absorbs rounding differences between
// library builds. Set OBB_UPDATE_GOLDEN=1 to write the new image over the golden one instead.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace obb::test {

// "" when the images match, or what differs.
inline std::string compare_with_golden(const std::string& actual_path,
                                       const std::string& golden_path, int tolerance = 2) {
  const char* update = std::getenv("OBB_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden_path).parent_path());
    std::filesystem::copy_file(actual_path, golden_path,
                               std::filesystem::copy_options::overwrite_existing);
    return "";
  }
  SDL_Surface* loaded_actual = IMG_Load(actual_path.c_str());
  SDL_Surface* loaded_golden = IMG_Load(golden_path.c_str());
  std::string problem;
  if (loaded_actual == nullptr || loaded_golden == nullptr) {
    problem = "cannot load " + (loaded_actual ? golden_path : actual_path) +
              " (OBB_UPDATE_GOLDEN=1 writes the golden image)";
  }
  SDL_Surface* actual = nullptr;
  SDL_Surface* golden = nullptr;
  if (problem.empty()) {
    actual = SDL_ConvertSurfaceFormat(loaded_actual, SDL_PIXELFORMAT_RGBA32, 0);
    golden = SDL_ConvertSurfaceFormat(loaded_golden, SDL_PIXELFORMAT_RGBA32, 0);
    if (actual->w != golden->w || actual->h != golden->h) {
      problem = "size " + std::to_string(actual->w) + "x" + std::to_string(actual->h) +
                " differs from the golden " + std::to_string(golden->w) + "x" +
                std::to_string(golden->h);
    }
  }
  if (problem.empty()) {
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < actual->h; ++y) {
      const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
      const auto* g = static_cast<const Uint8*>(golden->pixels) + y * golden->pitch;
      for (int i = 0; i < actual->w * 4; ++i) {
        const int d = std::abs(static_cast<int>(a[i]) - static_cast<int>(g[i]));
        if (d > tolerance)
          ++differing;
        worst = std::max(worst, d);
      }
    }
    if (differing > 0) {
      problem = std::to_string(differing) + " channel values differ from " + golden_path +
                " by more than " + std::to_string(tolerance) + " (worst " + std::to_string(worst) +
                ")";
    }
  }
  SDL_FreeSurface(actual);
  SDL_FreeSurface(golden);
  SDL_FreeSurface(loaded_actual);
  SDL_FreeSurface(loaded_golden);
  return problem;
}

}  // namespace obb::test
