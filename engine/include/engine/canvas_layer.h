// engine/src/core: A drawing layer: canvas items below it draw in its own stack, ordered by `layer`
// number (then by the order the layers were created), above or below everything on other layers.
// Items outside any layer are on layer 0. A layer starts a fresh frame: no transform, colour
// multiplier, z index or visibility of the items above it carries into it.
#pragma once

#include <string>

#include "engine/node.h"

namespace obb {

class CanvasLayer : public Node {
 public:
  explicit CanvasLayer(std::string name = "CanvasLayer", int layer = 1);

  int layer() const { return layer_; }
  void set_layer(int layer);
  bool is_visible() const { return visible_; }
  void set_visible(bool visible);

 private:
  int layer_;
  bool visible_ = true;
};

}  // namespace obb
