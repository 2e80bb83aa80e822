// engine/src/ui: keeps each child at its minimum size, centred (whole pixels, rounded down).
#pragma once

#include <string>

#include "engine/ui/container.h"

namespace obb {

class CenterContainer : public Container {
 public:
  explicit CenterContainer(std::string name = "CenterContainer") : Container(std::move(name)) {}

  Vec2 minimum_size() const override;

 protected:
  void layout_children() override;
};

}  // namespace obb
