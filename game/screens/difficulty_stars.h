// The row of five difficulty stars above the level label, rebuilt for each campaign level. The
// HUD owns one and forwards its star operations to it.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"

namespace obb {

class HBoxContainer;
class Hud;

class DifficultyStars {
 public:
  static constexpr int STAR_SIZE = 24;

  explicit DifficultyStars(Hud& hud) : hud_(hud) {}

  void update_difficulty_stars(int level);
  void show_difficulty_stars();
  void hide_difficulty_stars();
  // The kinds of the stars shown ("full", "half", "empty"); empty while the row is hidden.
  std::vector<std::string> shown_stars() const;

 private:
  Hud& hud_;
  Handle<HBoxContainer> stars_container_;
  std::vector<std::string> star_kinds_;
};

}  // namespace obb
