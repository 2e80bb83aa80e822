// The HUD's widgets around a solve: the "Solved!" text above the board, the pulse that draws the
// eye to the next button, the feed band's dot above the level label and the tutorial's closing
// text. The HUD owns one and forwards its completion operations to it.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/tween.h"

namespace obb {

class Control;
class Hud;
class Label;
class Panel;

class CompletionWidgets {
 public:
  explicit CompletionWidgets(Hud& hud) : hud_(hud) {}

  // Makes "SolvedLabel" with its band, hidden, at the end of the HUD's children.
  void create_solved_label();
  void show_solved_text();
  void animate_next_button_pulse();
  void stop_next_button_pulse();
  void update_feed_band_dot(const std::string& band);
  void show_tutorial_completion();

  Label* solved_label() const;
  std::string solved_text_shown() const;
  std::string shown_band() const;
  std::string tutorial_text() const;

 private:
  Hud& hud_;
  Handle<Label> solved_label_;
  Handle<Tween> solved_fade_;
  Handle<Tween> pulse_;
  Handle<Panel> band_dot_;
  std::string band_;
  Handle<Node> tutorial_label_;
  std::string tutorial_text_;
};

}  // namespace obb
