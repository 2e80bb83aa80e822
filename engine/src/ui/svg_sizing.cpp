/*
 * Chooses the image to draw for a given size, loading an SVG again when its pixel size differs.
 */
#include "svg_sizing.h"

#include <cmath>
#include <string_view>

#include "engine/image.h"

namespace obb {

namespace {

bool is_svg(std::string_view path) {
  if (path.size() < 4)
    return false;
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".svg";
}

}  // namespace

ImageRef image_at_size(const ImageRef& image, Vec2 size) {
  if (!image || !is_svg(image->path))
    return image;
  const int w = static_cast<int>(std::lround(size.x));
  const int h = static_cast<int>(std::lround(size.y));
  // The comparison uses the rounded size, so 23.6 by 24.4 matches a 24 by 24 image and loads
  // nothing.
  if (w <= 0 || h <= 0 || (w == image->width && h == image->height))
    return image;
  ImageRef sized = load_image(image->path, w, h);
  return sized ? sized : image;
}

}  // namespace obb
