// The difficulty rating row: a prompt over five toggle buttons from "Trivial" to "Brutal" with
// which the player rates the level just solved. The HUD owns one and forwards to it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/ui/button.h"

namespace obb {

class Hud;
class Label;
class VBoxContainer;

class RatingRow {
 public:
  static constexpr int RATING_COUNT = 5;
  static constexpr std::array<const char*, RATING_COUNT> RATING_LABELS{"Trivial", "Easy", "Medium",
                                                                       "Hard", "Brutal"};
  static constexpr std::array<Color, RATING_COUNT> RATING_COLORS{
      Color{0.55, 0.85, 0.55, 1.0}, Color{0.72, 0.85, 0.5, 1.0}, Color{0.9, 0.82, 0.45, 1.0},
      Color{0.9, 0.66, 0.45, 1.0}, Color{0.9, 0.5, 0.5, 1.0}};

  explicit RatingRow(Hud& hud) : hud_(hud) {}

  // Creates the row on first use, then shows it for `level_id` with the stored `rating`.
  void show(const std::string& level_id, int rating);
  void hide();
  // A press of button `rating`: chosen, "Thanks!", stored through the controller.
  void _on_rating_pressed(int rating);

  VBoxContainer* row() const;
  const std::vector<Handle<Button>>& buttons() const { return rating_buttons_; }
  const std::string& level_id() const { return rating_level_id_; }
  bool is_shown() const;
  int chosen() const;
  std::string prompt() const;

 private:
  void create();
  void _style_rating_buttons(int chosen);

  Hud& hud_;
  Handle<VBoxContainer> rating_row_;
  std::vector<Handle<Button>> rating_buttons_;
  std::string rating_level_id_;
  Handle<Label> prompt_;
};

}  // namespace obb
