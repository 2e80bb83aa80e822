// engine/src/ui: A row (HBoxContainer) or column (VBoxContainer) of children at their minimum
// lengths, `separation` pixels apart. Children with SIZE_EXPAND share the spare length by stretch
// ratio; without any, the whole run sits at the start, centre or end (`alignment`). Across the run
// each child follows its own size flags.
#pragma once

#include <string>

#include "engine/ui/container.h"

namespace obb {

enum class BoxAlignment { Begin, Center, End };

class BoxContainer : public Container {
 public:
  BoxContainer(std::string name, bool vertical);

  bool is_vertical() const { return vertical_; }
  double separation() const { return separation_; }
  void set_separation(double pixels);
  BoxAlignment alignment() const { return alignment_; }
  void set_alignment(BoxAlignment alignment);

  Vec2 minimum_size() const override;

 protected:
  void layout_children() override;

 private:
  bool vertical_;
  double separation_ = 4.0;
  BoxAlignment alignment_ = BoxAlignment::Begin;
};

class HBoxContainer : public BoxContainer {
 public:
  explicit HBoxContainer(std::string name = "HBoxContainer")
      : BoxContainer(std::move(name), false) {}
};

class VBoxContainer : public BoxContainer {
 public:
  explicit VBoxContainer(std::string name = "VBoxContainer")
      : BoxContainer(std::move(name), true) {}
};

}  // namespace obb
