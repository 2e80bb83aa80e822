#include "palette.h"

#include <array>

namespace obb::levels {
namespace {

// Ordered so that any run of consecutive entries mixes warm and cool hues.
constexpr std::array<puzzle::Rgb, 12> PALETTE{{
    {231, 76, 60},    // tomato red
    {52, 152, 219},   // sky blue
    {241, 196, 15},   // sunflower
    {155, 89, 182},   // amethyst
    {46, 204, 113},   // emerald
    {230, 126, 34},   // carrot orange
    {26, 188, 156},   // turquoise
    {236, 100, 165},  // rose pink
    {149, 196, 58},   // lime
    {93, 109, 230},   // indigo
    {250, 160, 120},  // peach
    {72, 201, 230},   // cyan
}};

}  // namespace

std::vector<puzzle::Rgb> level_colours(int count, int rotation) {
  std::vector<puzzle::Rgb> out;
  const int size = static_cast<int>(PALETTE.size());
  for (int i = 0; i < count; ++i) {
    out.push_back(PALETTE[static_cast<std::size_t>(((rotation % size) + i * 5) % size)]);
  }
  return out;
}

}  // namespace obb::levels
