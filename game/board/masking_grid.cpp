// The board's masking duties: which cells the barriers cover, and the black lines the masking
// overlay draws over the border along them in the playfield mode.
#include "board/board_owner.h"
#include "board/grid.h"

namespace obb {

std::vector<Cell> Grid::get_barrier_positions() const {
  if (const BoardOwner* o = owner())
    return o->get_barrier_cells();
  return {};
}

void Grid::_draw_barrier_edge_masks_on_node(Canvas& target,
                                            std::span<const Cell> barrier_cells) const {
  draw_barrier_edge_masks(target, board_frame(), barrier_cells, grid_line_width);
}

void Grid::draw_masking_overlay(Canvas& target) const {
  if (Background::is_full_screen_type(gradient_type))
    return;  // the selective border and the barriers' own outlines do the job
  const std::vector<Cell> barriers = get_barrier_positions();
  if (!barriers.empty())
    _draw_barrier_edge_masks_on_node(target, barriers);
}

}  // namespace obb
