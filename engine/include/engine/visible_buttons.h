// engine/src/automation: the buttons a player could tap right now, topmost first, as automation
// sees them: a button is visible when it is shown and its centre lies inside every clipping
// ancestor. Its text is its own text or, when that is empty, the texts of the labels inside it
// joined by one space ("2 ✓").
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/draw_list.h"

namespace obb {

class Button;
class SceneTree;

struct VisibleButton {
  Button* button = nullptr;
  std::string text;
  Rect2 rect;  // view pixels
};

std::vector<VisibleButton> visible_buttons(SceneTree& tree);

// The dump's "buttons" section: {name, text, rect [x, y, w, h], disabled, icon} per button.
nlohmann::json buttons_dump(SceneTree& tree);

}  // namespace obb
