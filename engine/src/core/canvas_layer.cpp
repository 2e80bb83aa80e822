/*
 * Holds a layer number and a visibility flag for the nodes below it, and marks the tree's visuals
 * as changed when either takes a new value.
 */
#include "engine/canvas_layer.h"

#include "engine/scene_tree.h"

namespace obb {

CanvasLayer::CanvasLayer(std::string name, int layer) : Node(std::move(name)), layer_(layer) {}

void CanvasLayer::set_layer(int layer) {
  if (layer == layer_)
    return;
  layer_ = layer;
  if (tree())
    tree()->mark_visuals_changed();
}

void CanvasLayer::set_visible(bool visible) {
  if (visible == visible_)
    return;
  visible_ = visible;
  if (tree())
    tree()->mark_visuals_changed();
}

}  // namespace obb
