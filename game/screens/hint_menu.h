// The hint menu: a dialog on its own drawing layer above every other screen, offering the next
// move or the final shape. The HUD owns one and forwards its hint-menu operations to it.
#pragma once

#include <string>

#include "engine/node.h"

namespace obb {

class Hud;

class HintMenu {
 public:
  static constexpr int HINT_MENU_LAYER = 101;

  explicit HintMenu(Hud& hud) : hud_(hud) {}

  // Builds the dialog and puts it on "HintMenuLayer" at the root of the play scene.
  void show();
  std::string status_text() const;
  void select_type(int hint_type);
  // Frees the dialog's layer at the end of the frame.
  void close();
  bool is_open() const { return dialog_.alive(); }

 private:
  Hud& hud_;
  Handle<Node> dialog_;
};

}  // namespace obb
