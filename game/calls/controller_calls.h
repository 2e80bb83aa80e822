// What the HUD asks of the scene's controller: navigation, the settings the HUD changes, the
// screens it opens, ratings, and the systems the HUD reads. The controller's level flow
// implements it and the scene hands it to the HUD when it makes it; every system it hands out may
// be absent (nullptr).
#pragma once

#include <string>

namespace obb {

class Grid;
class LevelManager;
class SoundCalls;
class HintCalls;
class HintSystemCalls;

class ControllerCalls {
 public:
  virtual ~ControllerCalls() = default;

  virtual void previous_level() = 0;
  virtual void next_level() = 0;
  virtual void reset_current_level() = 0;
  virtual void undo_last_move() = 0;
  virtual void show_main_menu() = 0;
  virtual void _on_level_select_requested() = 0;
  virtual void _on_feed_requested() = 0;
  // Sets the board's background type, redraws the barriers and stores the setting.
  virtual void set_gradient_type(const std::string& type) = 0;
  // Applies the sound setting and stores it.
  virtual void set_sound_enabled(bool enabled) = 0;
  virtual void submit_difficulty_rating(const std::string& level_id, int rating) = 0;

  virtual Grid* board() const = 0;
  virtual LevelManager* levels() const = 0;
  virtual SoundCalls* sounds() const = 0;
  // The hint menu's requests, and the hint system that shows texts below the top bar.
  virtual HintCalls* hint_requests() const = 0;
  virtual HintSystemCalls* hint_labels() const = 0;
  // A solve's completion sequence is running.
  virtual bool completion_running() const = 0;
  virtual bool tutorial_running() const = 0;
};

}  // namespace obb
