// The bouncing yellow arrow of a next-move hint: a filled head and a shaft drawn from the piece's
// centre of mass, moving out by 0.3 cell and back, 0.4 s each way, for as long as it exists.
#pragma once

#include "engine/canvas_item.h"
#include "hints/hint_geometry.h"

namespace obb {

class HintArrow : public CanvasItem {
 public:
  static constexpr Color COLOR{1.0, 1.0, 0.0, 1.0};

  HintArrow(int piece_id, Cell dir, Vec2 anchor, double cell_size);

  int piece_id() const { return piece_id_; }
  Cell direction() const { return dir_; }
  Vec2 anchor() const { return anchor_; }

  void draw(Canvas& canvas) override;
  void enter_tree() override;

 private:
  int piece_id_;
  Cell dir_;
  Vec2 anchor_;
  double cell_size_;
  bool bouncing_ = false;
};

}  // namespace obb
