// The sounds and vibrations the gameplay asks for. The scene's sound manager implements them;
// every call is skipped while a scene has no sound manager.
#pragma once

namespace obb {

class SoundCalls {
 public:
  virtual ~SoundCalls() = default;
  virtual void set_sound_enabled(bool enabled) = 0;
  virtual void play_piece_press() = 0;
  virtual void play_piece_hit() = 0;
  virtual void play_piece_merge() = 0;
  virtual void play_level_complete() = 0;
  virtual void play_celebration_burst() = 0;
  virtual void play_button_click() = 0;
};

}  // namespace obb
