// The draw routine of a piece: a movable piece as one coloured body with a bevelled rim along its
// inset outline (or cell by cell while an effect runs), a barrier as a border in the board's line
// colour. Built for one redraw from the piece's fields; Polyomino::draw runs it.
#pragma once

#include <optional>
#include <vector>

#include "board/masking.h"
#include "engine/canvas.h"
#include "obb/types.h"
#include "pieces/bevel.h"
#include "pieces/cell_set.h"
#include "pieces/outline.h"

namespace obb {

class Grid;
class Polyomino;

class PieceDrawing {
 public:
  PieceDrawing(const Polyomino& piece, Canvas& canvas);

  // The whole routine: transform, body, rim, debug marks.
  void draw();

  int get_dynamic_bevel_layers() const;
  Color get_light_edge_color() const;
  Color get_dark_edge_color() const;
  // Centre of the cells' bounding box in the local frame; (0, 0) without tiles.
  Vec2 get_visual_center_local() const;
  // The whole-piece transform of a movable piece (identity when it changes nothing).
  Transform2D whole_piece_transform() const;

  void draw_inset_polyomino(Color c, double d);
  void draw_unified_polyomino(Color c);
  void draw_individual_tiles(Color c);
  void draw_individual_tiles_with_inset(Color c, double d);
  void draw_tile_connections(Color c, double d);
  void draw_interior_vertex_fills(Color c, double d);
  void draw_tile_with_bevel(Rect2 r, Color k, std::optional<double> light_angle = std::nullopt,
                            std::optional<Vec2> global_center = std::nullopt,
                            double bevel_scale = 1.0);
  void draw_pseudo_3d_outline(const OutlinePath& ring);
  void draw_debug_info();
  void draw_barrier_polyomino(Color c);
  void draw_selective_barrier_border(const std::vector<OutlinePath>& paths, double thickness,
                                     Color color);
  void draw_shared_edge_masks(const std::vector<OutlinePath>& paths, double thickness);

  TileShape shape() const;
  BevelStyle bevel_style() const;
  // Top-left corner of a cell in the local frame.
  Vec2 cell_origin(Cell t) const;
  // A cell's square inset by `inset`, widened again by `join` on each side that meets another
  // cell of the piece.
  Rect2 inset_cell(Cell t, double inset, double join) const;

 private:
  bool has_tile(Cell c) const;
  std::optional<BoardFrame> board_frame() const;
  // The segments of every ring (paths of at least 3 points), in the owner's frame.
  std::vector<BorderSegment> ring_segments(const std::vector<OutlinePath>& paths) const;
  // Room in the draw list for the cells and the rim along `paths`.
  void reserve_for(const std::vector<OutlinePath>& paths);
  void draw_outline_rings(const std::vector<OutlinePath>& paths);

  const Polyomino& piece_;
  Canvas& canvas_;
  const Grid* grid_;
  CellSet cells_;
};

}  // namespace obb
