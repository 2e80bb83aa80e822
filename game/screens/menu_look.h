// The look the main menu's buttons share with the two buttons of its new-game confirmation.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/button.h"

namespace obb {

inline constexpr Color MENU_LIGHT_GREY{211.0 / 255.0, 211.0 / 255.0, 211.0 / 255.0, 1.0};
inline constexpr Color MENU_DIM{0.0, 0.0, 0.0, 0.85};

// A button that fills the width of its column, at least 110 high, with the menu's flat styles and
// a font of 40; it takes no focus.
std::unique_ptr<Button> create_menu_button(const std::string& text, const std::string& name);

}  // namespace obb
