/*
 * Converts between screen size, cells and points without keeping any state.
 */
#include "board/board_fit.h"

#include <cmath>

namespace obb {

std::optional<BoardFit> fit_board_to_screen(Vec2 screen, int grid_size, double margin) {
  if (grid_size < MIN_GRID_SIZE || grid_size > MAX_GRID_SIZE)
    return std::nullopt;
  BoardFit fit;
  // With a 720 x 1280 screen, margin 40 and 8 cells, this is 640 / 8 = 80, and the vertical offset
  // becomes (1280 - 640) / 2 = 320.
  fit.cell_size = round_half_away((screen.x - 2.0 * margin) / grid_size);
  fit.grid_offset.x = round_half_away(margin);
  fit.grid_offset.y = round_half_away((screen.y - grid_size * fit.cell_size) / 2.0);
  return fit;
}

Cell point_to_cell(Vec2 point, double cell_size, Vec2 grid_offset) {
  const double column = std::trunc((point.x - grid_offset.x) / cell_size);
  const double row = std::trunc((point.y - grid_offset.y) / cell_size);
  // Clamped before the integer conversion, so that no point (or zero cell size) is undefined.
  auto to_int = [](double v) {
    constexpr double LIMIT = 1 << 30;
    // fmin and fmax pick the number over a NaN, so 0 / 0 ends as the limit instead of reaching the
    // cast.
    return static_cast<int>(std::fmax(-LIMIT, std::fmin(LIMIT, v)));
  };
  return {to_int(column), to_int(row)};
}

Vec2 cell_to_center(Cell cell, double cell_size, Vec2 grid_offset) {
  return {cell.x * cell_size + grid_offset.x + cell_size / 2.0,
          cell.y * cell_size + grid_offset.y + cell_size / 2.0};
}

}  // namespace obb
