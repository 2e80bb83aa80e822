// The calendar's look: flat panel styles, the row button style and the band marks.
#pragma once

#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/flat_style.h"

namespace obb::feed {

// Corner radius 8, one border width on all sides.
FlatStyle flat_style(Color background, Color border, double border_width);
// Navigation, puzzle and close buttons.
void style_row_button(Button& button);
// A solved puzzle's check mark "✓" in `color` at `check_font_size`, else a round dot `dot_size`
// across filled with it.
std::unique_ptr<Control> create_mark(Color color, bool solved, double dot_size,
                                     int check_font_size);

}  // namespace obb::feed
