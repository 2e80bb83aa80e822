// The smaller widgets around a solve: the level label's refresh, the pulse that draws the eye to
// the next button, the feed band's dot above the label and the tutorial's closing text.
#include "calls/hint_system_calls.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "feed/band_color.h"
#include "progress/level_manager.h"
#include "screens/hud.h"

namespace obb {

namespace {
constexpr double PULSE_HIGH = 1.5;
constexpr double PULSE_LOW = 0.9;
constexpr double PULSE_STEP_S = 0.6;
constexpr double BAND_DOT_RADIUS = 9.0;
}  // namespace

void Hud::update_level_completion_status() {
  if (game_manager == nullptr)
    return;
  const LevelManager* lm = game_manager->levels();
  if (lm == nullptr)
    return;
  if (lm->feed_mode)
    update_level_display_text(lm->get_feed_display_name());
  else
    update_level_display(lm->get_current_level());
}

void Hud::animate_next_button_pulse() {
  Button* next = next_button();
  if (next == nullptr)
    return;
  stop_next_button_pulse();
  next->set_scale({1.0, 1.0});
  next->set_pivot_offset(next->size() / 2.0);
  const auto set_scale = [next](double s) { next->set_scale({s, s}); };
  // The first rise starts from 1; from then on the button swings between 0.9 and 1.5.
  Tween* rise = next->create_tween();
  rise->tween_property<double>(set_scale, 1.0, PULSE_HIGH, PULSE_STEP_S);
  rise->tween_property<double>(set_scale, PULSE_HIGH, PULSE_LOW, PULSE_STEP_S);
  rise->tween_callback([this, next, set_scale] {
    Tween* swing = next->create_tween();
    swing->tween_property<double>(set_scale, PULSE_LOW, PULSE_HIGH, PULSE_STEP_S);
    swing->tween_property<double>(set_scale, PULSE_HIGH, PULSE_LOW, PULSE_STEP_S);
    swing->set_loops(0);
    pulse_ = swing;
  });
  pulse_ = rise;
}

void Hud::stop_next_button_pulse() {
  if (Tween* pulse = pulse_.get())
    pulse->kill();
  pulse_ = nullptr;
  if (Button* next = next_button()) {
    next->set_scale({1.0, 1.0});
    next->set_pivot_offset(next->size() / 2.0);
  }
}

void Hud::update_feed_band_dot(const std::string& band) {
  Label* label = level_label();
  if (label == nullptr)
    return;
  band_ = band;
  if (band.empty()) {
    if (Control* dot = band_dot_.get())
      dot->hide();
    return;
  }
  hide_difficulty_stars();  // the dot takes the stars' place above the label
  auto* dot = dynamic_cast<Panel*>(band_dot_.get());
  if (dot == nullptr) {
    dot = label->emplace_child<Panel>("BandDot");
    dot->set_pointer_filter(PointerFilter::Ignore);
    dot->set_custom_minimum_size({2.0 * BAND_DOT_RADIUS, 2.0 * BAND_DOT_RADIUS});
    dot->set_anchors_preset(LayoutPreset::CenterTop);
    dot->set_offsets(-BAND_DOT_RADIUS, -24.0, BAND_DOT_RADIUS, -6.0);
    band_dot_ = dot;
  }
  dot->set_style(FlatStyle{.bg_color = band_color_for(band),
                           .border_color = {0.0, 0.0, 0.0, 0.0},
                           .corner_radius = BAND_DOT_RADIUS});
  dot->show();
}

void Hud::show_tutorial_completion() {
  HintSystemCalls* hints = game_manager != nullptr ? game_manager->hint_labels() : nullptr;
  if (hints == nullptr)
    return;
  tutorial_text_ = "Tutorial Complete!\nMoving to Level 1...";
  tutorial_label_ = hints->create_hint_label(tutorial_text_);
}

}  // namespace obb
