// How an exploding piece is drawn instead of its body: in the shake stage the joined cells jitter
// (seeded from the clock at every redraw, the virtual clock in headless runs); in the burst stage
// each cell flies from the piece's centre and breaks into up to 64 fragments, seeded per cell so
// that every burst of the same cells looks the same.
#pragma once

#include <cstdint>

#include "engine/canvas.h"
#include "engine/random.h"
#include "obb/types.h"

namespace obb {

class PieceDrawing;
class Polyomino;

class ExplodeDrawing {
 public:
  ExplodeDrawing(const Polyomino& piece, PieceDrawing& drawing, Canvas& canvas);

  void draw(Color color);
  // One fragment of a cell: whole, or split into four quarters that fly apart and recurse.
  void _draw_recursive_explode(Rect2 r, int depth, Color color, double progress, std::int64_t seed);

  // The progress beyond which a fragment of this depth splits.
  static double split_threshold(int depth) { return 0.2 + 0.25 * depth; }
  // The clock seed of the shake jitter: microseconds of the scene tree's time.
  std::uint64_t jitter_seed() const;

 private:
  const Polyomino& piece_;
  PieceDrawing& drawing_;
  Canvas& canvas_;
};

}  // namespace obb
