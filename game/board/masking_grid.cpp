// The board's masking duties: which cells the barriers cover, and the black lines the masking
// overlay draws over the border along them in the playfield mode.
#include "board/grid.h"
#include "pieces/piece_owner.h"
#include "pieces/polyomino.h"

namespace obb {

std::vector<Cell> Grid::get_barrier_positions() const {
  std::vector<Cell> cells;
  const auto* owner = dynamic_cast<const PieceOwner*>(parent());
  if (owner == nullptr)
    return cells;
  for (const Handle<Polyomino>& h : owner->get_all_polyominoes()) {
    const Polyomino* p = h.get();
    if (p == nullptr || p->is_queued_for_deletion() || !p->is_barrier())
      continue;
    const auto& tiles = p->get_absolute_tile_positions();
    cells.insert(cells.end(), tiles.begin(), tiles.end());
  }
  return cells;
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
