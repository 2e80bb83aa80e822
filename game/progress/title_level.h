// The title level as the title sequence reads it, with its own defaults: a 30 x 30 board, the
// level colour [100, 100, 100] for letters without a colour of their own, cells taken as board
// cells without a flip, and barriers neither grouped nor greyed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "progress/level_loader.h"

namespace obb {

struct TitleLevel {
  static constexpr int DEFAULT_GRID_SIZE = 30;
  static constexpr puzzle::Rgb DEFAULT_COLOR{100, 100, 100};
  static constexpr const char* PATH = "puzzles/splash_level.json";

  int grid_size = DEFAULT_GRID_SIZE;
  std::vector<PieceRecord> pieces;  // in file order; pieces without cells are left out
};

// nullopt when the file cannot be read (with the loader's console line).
std::optional<TitleLevel> load_title_level(const std::string& path = TitleLevel::PATH);

}  // namespace obb
