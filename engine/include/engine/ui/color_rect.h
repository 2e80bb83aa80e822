// engine/src/ui: A control filled with one colour: backdrops and bands. It stops the pointer by
// default (a dimming backdrop keeps touches from the game below); set Ignore for one that lets it
// through.
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace obb {

class ColorRect : public Control {
 public:
  explicit ColorRect(Color color = {1.0, 1.0, 1.0, 1.0}, std::string name = "ColorRect");

  Color color() const { return color_; }
  void set_color(Color color);

  void draw(Canvas& canvas) override;

 private:
  Color color_;
};

}  // namespace obb
