// Reads level files and turns them into piece records for the board. Stateless. The text is parsed
// by puzzle's level file parser, the one reader of the format; this class applies the game's rules
// to the typed result: the board size check, the colour fallback, grey barriers and their grouping.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "obb/types.h"
#include "puzzle/level_file.h"
#include "puzzle/piece_type.h"

namespace obb {

// One piece as the board builds it.
struct PieceRecord {
  std::vector<Cell> tiles;  // board cells (y down), in file order after the flip
  Color color{1.0, 1.0, 1.0, 1.0};
  puzzle::PieceType piece_type;
  int poly_id = -1;
};

class LevelLoader {
 public:
  static constexpr int DEFAULT_GRID_SIZE = puzzle::DEFAULT_GRID_SIZE;
  // A file with a size outside this range is refused as unreadable: an empty board divides by
  // zero in the fit, a huge one makes cells of no pixels and endless loops.
  static constexpr int MIN_GRID_SIZE = puzzle::MIN_GRID_SIZE;
  static constexpr int MAX_GRID_SIZE = puzzle::MAX_GRID_SIZE;
  static constexpr Color BARRIER_COLOR{190.0 / 255.0, 190.0 / 255.0, 190.0 / 255.0, 1.0};

  // The parsed file; nullopt on any failure (with a console line), a level too big for its board
  // among them (puzzle::level_size_problem, with `default_size` for a file without grid_size).
  // Rows are flipped unless `flip` is off (the title level stores board cells).
  static std::optional<puzzle::LevelFile> load_level_from_json(
      const std::string& path, bool flip = true, int default_size = DEFAULT_GRID_SIZE);
  // Barrier groups first, then the other pieces in file order.
  static std::vector<PieceRecord> convert_level_to_polyominoes(const puzzle::LevelFile& level);
  static std::vector<PieceRecord> group_contiguous_barriers(const std::vector<PieceRecord>& pieces);
  static std::vector<std::vector<Cell>> find_connected_components(const std::vector<Cell>& cells);
  static int get_grid_size_from_level(const puzzle::LevelFile& level);
  static double get_difficulty_from_level(const puzzle::LevelFile& level);
};

// A level file colour as the game draws it.
inline Color color_from_rgb(const puzzle::Rgb& c) {
  return Color::from_bytes(c.r, c.g, c.b);
}

}  // namespace obb
