// engine/src/ui: an empty control that takes room in a container: a fixed gap (`Spacer({0, 40})`)
// or, with SIZE_EXPAND along the container, the spare length (`Spacer::expanding()`). The pointer
// passes through it.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/control.h"

namespace obb {

class Spacer : public Control {
 public:
  explicit Spacer(Vec2 min_size = {}, std::string name = "Spacer");

  // A spacer that expands both ways: in a row it takes spare width, in a column spare height.
  static std::unique_ptr<Spacer> expanding(std::string name = "Spacer");
};

}  // namespace obb
