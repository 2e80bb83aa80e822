// What the gameplay asks of the heads-up display. The HUD implements these; every call is skipped
// while a scene has no HUD (the title scene, the tests, the first version of the play scene).
#pragma once

#include <string>

namespace obb {

class HudCalls {
 public:
  virtual ~HudCalls() = default;
  // Enabled while the move history holds a snapshot.
  virtual void update_undo_button_visibility(bool has_moves) = 0;
  virtual void update_reset_button_visibility(bool has_moves) = 0;
  virtual void update_ui_button_states() = 0;
  virtual void show_solved_text() = 0;
  virtual void update_level_completion_status() = 0;
  virtual void show_rating_row(const std::string& level_id, int rating) = 0;
  virtual void animate_next_button_pulse() = 0;
  virtual void stop_next_button_pulse() = 0;
  // The tutorial look: the label "Tutorial", the previous and next buttons and the star row
  // hidden; false restores the ordinary look.
  virtual void set_tutorial_mode(bool enabled) = 0;
  // The tutorial's closing text.
  virtual void show_tutorial_completion() = 0;
  // Places the bars around the board after a fit, at the end of the frame.
  virtual void _update_layout() = 0;
};

}  // namespace obb
