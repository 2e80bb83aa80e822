// The demo's row of controls along the bottom edge: a button that counts its presses into a
// label and a toggle button, in flat rounded styles.
#pragma once

#include "engine/ui/box_container.h"

namespace obb {

class Button;
class Label;

class DemoControls : public HBoxContainer {
 public:
  DemoControls();

  void ready() override;

 private:
  Button* tap_button_ = nullptr;
  Label* taps_label_ = nullptr;
  int taps_ = 0;
};

}  // namespace obb
