// What the title scene's controller asks of its "SplashController": to play the title sequence
// once the letters are on the board. The scene hands the controller to it when it makes it.
#pragma once

namespace obb {

class SplashCalls {
 public:
  virtual ~SplashCalls() = default;
  // Starts the sequence one frame later; its end calls _on_splash_animation_complete().
  virtual void initialize() = 0;
};

}  // namespace obb
