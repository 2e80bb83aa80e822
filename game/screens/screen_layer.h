// The drawing layer a screen draws on. The controller makes each screen's layer beside the screen
// (both its children); a screen made on its own (in a test) makes the layer as its own child.
#pragma once

#include <string>

#include "engine/canvas_layer.h"

namespace obb {

CanvasLayer* screen_layer(Node& screen, const std::string& name, int number);

}  // namespace obb
