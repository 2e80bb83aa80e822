// The looks the HUD's buttons share: icons only, on a fully transparent panel.
#pragma once

#include "engine/image.h"
#include "engine/ui/button.h"

namespace obb::hud_looks {

inline FlatStyle transparent(double corner_radius = 0.0) {
  return FlatStyle{.bg_color = {0.0, 0.0, 0.0, 0.0},
                   .border_color = {0.0, 0.0, 0.0, 0.0},
                   .corner_radius = corner_radius};
}

// The transparent look in the normal, hover and pressed states.
inline void set_transparent(Button& button, double corner_radius = 0.0) {
  for (ButtonState state : {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed})
    button.set_style(state, transparent(corner_radius));
}

// ... and in the disabled state too.
inline void set_transparent_all(Button& button) {
  button.set_all_styles(transparent());
}

}  // namespace obb::hud_looks
