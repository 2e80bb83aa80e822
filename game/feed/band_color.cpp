/*
 * Maps a band's text to its colour by exact, case-sensitive comparison, with grey as the fallback.
 */
#include "feed/band_color.h"

namespace obb {

Color band_color_for(std::string_view band) {
  if (band == "easy")
    return {0.15, 0.85, 0.3, 1.0};
  if (band == "medium")
    return {1.0, 0.82, 0.05, 1.0};
  if (band == "hard")
    return {1.0, 0.22, 0.2, 1.0};
  return {0.7, 0.7, 0.7, 1.0};
}

}  // namespace obb
