// A rounded blob that glides across the demo scene and back forever, pulsing as it goes.
#pragma once

#include "engine/canvas_item.h"

namespace obb {

class DemoBlob : public CanvasItem {
 public:
  DemoBlob(Vec2 from, Vec2 to);

  void ready() override;
  void draw(Canvas& canvas) override;

 private:
  Vec2 from_;
  Vec2 to_;
};

}  // namespace obb
