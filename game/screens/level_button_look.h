// The looks of a level select button: unlocked (a grey tile with a white border), locked (a grey
// outline, disabled) and its content, the level number with a check mark once completed.
#pragma once

#include "engine/ui/button.h"

namespace obb {

inline constexpr Color LEVEL_LOCKED_GREY{0.4, 0.4, 0.4, 1.0};

void style_level_button(Button& button);
void style_locked_level_button(Button& button);
// Replaces the button's content with a centred column holding the number and, for a completed
// level, a check mark. The content lets presses through to the button.
void setup_button_content(Button& button, int level, bool unlocked, bool completed);

}  // namespace obb
