/*
 * Searches under the screen's parent first, then under the screen itself; `number` is used only
 * when both fail and a layer is made.
 */
#include "screens/screen_layer.h"

namespace obb {

CanvasLayer* screen_layer(Node& screen, const std::string& name, int number) {
  if (Node* parent = screen.parent()) {
    if (auto* beside = dynamic_cast<CanvasLayer*>(parent->find_child(name)))
      return beside;
  }
  if (auto* own = dynamic_cast<CanvasLayer*>(screen.find_child(name)))
    return own;
  return screen.emplace_child<CanvasLayer>(name, number);
}

}  // namespace obb
