// engine/src/text: images from the packaged data: SVG rasterized at the size it is shown at, PNG as
// stored. The pixels stay in memory; each renderer makes its own texture from them on first use.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/draw_list.h"

namespace obb {

// The backend's copy of the pixels (RGBA, straight alpha).
struct ImagePixels;

struct Image {
  std::string path;  // as asked for ("icons/undo.svg")
  int width = 0;
  int height = 0;
  std::shared_ptr<const ImagePixels> pixels;  // never null in a loaded image

  Vec2 size() const { return {static_cast<double>(width), static_cast<double>(height)}; }
};

// Loads `path` (relative to the data root) once per size and keeps it. An SVG is rasterized at
// width x height pixels (0 for either keeps the drawing's own size or aspect); other formats
// ignore the size. A path that cannot be loaded gives an empty ImageRef ("none", so callers fall
// back to text) and a console line.
ImageRef load_image(std::string_view path, int width = 0, int height = 0);

}  // namespace obb
