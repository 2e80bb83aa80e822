// Reads level files and turns them into piece records for the board. Stateless.
#pragma once

#include <string>
#include <vector>

#include "engine/json.h"
#include "obb/types.h"

namespace obb {

// One piece as the board builds it.
struct PieceRecord {
  std::vector<Cell> tiles;  // board cells (y down), in file order after the flip
  Color color{1.0, 1.0, 1.0, 1.0};
  std::string piece_type = "MOVABLE";
  int poly_id = -1;
};

class LevelLoader {
 public:
  static constexpr int DEFAULT_GRID_SIZE = 8;
  // A file with a size outside this range is refused as unreadable: an empty board divides by
  // zero in the fit, a huge one makes cells of no pixels and endless loops.
  static constexpr int MIN_GRID_SIZE = 1;
  static constexpr int MAX_GRID_SIZE = 64;
  // Cell coordinates are held within this distance of the board, far off any board.
  static constexpr int MAX_CELL_COORD = 1 << 20;
  static constexpr Color BARRIER_COLOR{190.0 / 255.0, 190.0 / 255.0, 190.0 / 255.0, 1.0};

  // The file's top-level object; an empty object on any failure (with a console line).
  static Json load_level_from_json(const std::string& path);
  // Barrier groups first, then the other pieces in file order.
  static std::vector<PieceRecord> convert_level_to_polyominoes(const Json& level);
  static std::vector<PieceRecord> group_contiguous_barriers(const std::vector<PieceRecord>& pieces);
  static std::vector<std::vector<Cell>> find_connected_components(const std::vector<Cell>& cells);
  static int get_grid_size_from_level(const Json& level);
  static double get_difficulty_from_level(const Json& level);
};

}  // namespace obb
