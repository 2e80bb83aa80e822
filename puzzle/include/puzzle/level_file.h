// Level files: reading their text into records and into the board the hints see, and writing them.
// Cells in a LevelFile are board cells (y downward); the text counts y upward unless `flip` is off
// (the title level stores board cells as they stand).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle {

struct Rgb {
  int r = 255;
  int g = 255;
  int b = 255;
  bool operator==(const Rgb&) const = default;
};

struct LevelPiece {
  std::vector<Cell> tiles;
  std::string piece_type = "MOVABLE";
  std::optional<int> poly_id;
  std::optional<Rgb> color;
  bool operator==(const LevelPiece&) const = default;
};

struct LevelFile {
  int grid_size = kDefaultGridSize;
  std::optional<double> difficulty;
  std::optional<Rgb> level_color;
  std::vector<LevelPiece> pieces;
  // "meta": {"rev": ...}, the content revision the feed publisher stamps; a number reads as its
  // text.
  std::optional<std::string> rev;
  bool operator==(const LevelFile&) const = default;
};

// Parses a level. Fails (with a reason in `error`) on text that is not a JSON object, on "{}" and
// on a grid_size outside 1..64. Tile entries with fewer than two usable numbers are skipped.
std::optional<LevelFile> parse_level_file(std::string_view text, std::string* error = nullptr,
                                          bool flip = true);

// The level as the hints see it: movable pieces that have a poly_id and cells, in file order (a
// repeated id replaces the earlier entry's cells in its place), and all barrier cells as one list.
Board hint_board(const LevelFile& level);

// parse_level_file + hint_board.
std::optional<Board> read_level_board(std::string_view text, std::string* error = nullptr);

// The level as JSON text, one piece per line; the same level always gives the same bytes.
std::string write_level_file(const LevelFile& level, bool flip = true);

}  // namespace obb::puzzle
