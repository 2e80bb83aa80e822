// The widgets around a solve. The "Solved!" text is a white word on a black band in the gap
// between the top bar and the board, fading in for 0.5 s, held 1.5 s and fading out over 1.0 s;
// the pulse swings the next button's scale; the band dot and the tutorial text are shown on
// demand.
#include "screens/completion_widgets.h"

#include "board/grid.h"
#include "calls/hint_system_calls.h"
#include "engine/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "feed/band_color.h"
#include "screens/hud.h"

namespace obb {

namespace {
constexpr double LABEL_HEIGHT = 60.0;
// Measured from the label's top edge, as the band is its child: it runs from 12 to 67 and so
// reaches 7 below the 60 high label.
constexpr double BAND_TOP = 12.0;
constexpr double BAND_HEIGHT = 55.0;
constexpr double SOLVED_TEXT_FADE_IN_S = 0.5;
constexpr double HOLD_S = 1.5;
constexpr double FADE_OUT_S = 1.0;
constexpr double PULSE_HIGH = 1.5;
constexpr double PULSE_LOW = 0.9;
constexpr double PULSE_STEP_S = 0.6;
constexpr double BAND_DOT_RADIUS = 9.0;
}  // namespace

void CompletionWidgets::create_solved_label() {
  auto label = std::make_unique<Label>("Solved!", "SolvedLabel");
  label->set_centered();
  label->set_font_size(55);
  label->set_font_color({1.0, 1.0, 1.0, 1.0});
  label->hide();
  // One z below the label puts the band behind the text.
  auto* band = label->emplace_child<ColorRect>(Color{0.0, 0.0, 0.0, 1.0}, "Background");
  band->set_pointer_filter(PointerFilter::Ignore);
  band->set_z_index(-1);
  Label* added = hud_.add_child(std::move(label));
  added->set_z_index(Hud::WIDGET_LAYER_ORDER);
  hud_.move_child(added, -1);
  solved_label_ = added;
}

// Makes the label again if it is gone, then places it and restarts the fade. Without a top bar or
// a board there is no gap to measure, and nothing is shown.
void CompletionWidgets::show_solved_text() {
  if (!solved_label_.alive())
    create_solved_label();
  const Control* top_bar = hud_.top_nav_container();
  const ControllerCalls* gm = hud_.game_manager;
  const Grid* board = gm != nullptr ? gm->board() : nullptr;
  if (top_bar == nullptr || board == nullptr)
    return;
  const double top = board->grid_offset.y;
  const double nav = hud_.top_bar_bottom();
  const double gap = top - nav;
  const SceneTree* tree = hud_.tree();
  const double width = tree != nullptr ? tree->screen_size().x : Hud::DEFAULT_SCREEN_WIDTH;

  Label* label = solved_label_.get();
  // Puts the label's lower edge at the middle of the gap. With the bar ending at 100 and the board
  // starting at 300, the gap is 200, y is 140 and the label ends at 200.
  label->set_position({0.0, nav + gap / 2.0 - LABEL_HEIGHT});
  label->set_size({width, LABEL_HEIGHT});
  if (auto* band = label->get_node_as<Control>("Background")) {
    band->set_position({0.0, BAND_TOP});
    band->set_size({width, BAND_HEIGHT});
  }
  // An earlier fade left running would also set the opacity, and its last step would hide the new
  // text too soon.
  if (Tween* old = solved_fade_.get())
    old->kill();
  label->set_opacity(0.0);
  label->show();
  Tween* fade = label->create_tween();
  const auto set_alpha = [label](double a) { label->set_opacity(a); };
  fade->tween_property<double>(set_alpha, 0.0, 1.0, SOLVED_TEXT_FADE_IN_S);
  fade->tween_interval(HOLD_S);
  fade->tween_property<double>(set_alpha, 1.0, 0.0, FADE_OUT_S);
  // The steps run one after another, 3.0 s in all. Hiding at the end matters because
  // solved_text_shown goes by visibility, not opacity.
  fade->tween_callback([label] { label->hide(); });
  solved_fade_ = fade;
  // Moved to the end again, since other children may have been added to the HUD after the label
  // was made.
  hud_.move_child(label, -1);
}

void CompletionWidgets::animate_next_button_pulse() {
  Button* next = hud_.next_button();
  if (next == nullptr)
    return;
  // Ends any earlier pulse first, so that a single tween drives the scale.
  stop_next_button_pulse();
  next->set_scale({1.0, 1.0});
  // Scaling about the centre makes the button grow evenly on all sides instead of away from its
  // corner.
  next->set_pivot_offset(next->size() / 2.0);
  const auto set_scale = [next](double s) { next->set_scale({s, s}); };
  // The first rise starts from 1; from then on the button swings between 0.9 and 1.5.
  Tween* rise = next->create_tween();
  rise->tween_property<double>(set_scale, 1.0, PULSE_HIGH, PULSE_STEP_S);
  rise->tween_property<double>(set_scale, PULSE_HIGH, PULSE_LOW, PULSE_STEP_S);
  // The rise runs once, then hands over to a looping swing. pulse_ is switched to the swing here,
  // so stop_next_button_pulse ends whichever of the two is running.
  rise->tween_callback([this, next, set_scale] {
    Tween* swing = next->create_tween();
    swing->tween_property<double>(set_scale, PULSE_LOW, PULSE_HIGH, PULSE_STEP_S);
    swing->tween_property<double>(set_scale, PULSE_HIGH, PULSE_LOW, PULSE_STEP_S);
    swing->set_loops(0);
    pulse_ = swing;
  });
  pulse_ = rise;
}

void CompletionWidgets::stop_next_button_pulse() {
  if (Tween* pulse = pulse_.get())
    pulse->kill();
  pulse_ = nullptr;
  // The scale is reset even when no pulse was running, because a killed tween leaves the button at
  // whatever size it had reached.
  if (Button* next = hud_.next_button()) {
    next->set_scale({1.0, 1.0});
    next->set_pivot_offset(next->size() / 2.0);
  }
}

// An empty band hides the dot but does not bring the stars back. The dot is created on first use
// and afterwards only restyled and shown.
void CompletionWidgets::update_feed_band_dot(const std::string& band) {
  Label* label = hud_.level_label();
  if (label == nullptr)
    return;
  band_ = band;
  if (band.empty()) {
    if (Panel* dot = band_dot_.get())
      dot->hide();
    return;
  }
  hud_.hide_difficulty_stars();  // the dot takes the stars' place above the label
  Panel* dot = band_dot_.get();
  if (dot == nullptr) {
    dot = label->emplace_child<Panel>("BandDot");
    dot->set_pointer_filter(PointerFilter::Ignore);
    dot->set_custom_minimum_size({2.0 * BAND_DOT_RADIUS, 2.0 * BAND_DOT_RADIUS});
    dot->set_anchors_preset(LayoutPreset::CenterTop);
    // An 18 x 18 box centred on the label's top edge: 9 to either side, and from 24 to 6 above it,
    // which leaves a space of 6.
    dot->set_offsets(-BAND_DOT_RADIUS, -24.0, BAND_DOT_RADIUS, -6.0);
    band_dot_ = dot;
  }
  dot->set_style(FlatStyle{.bg_color = band_color_for(band),
                           .border_color = {0.0, 0.0, 0.0, 0.0},
                           .corner_radius = BAND_DOT_RADIUS});
  dot->show();
}

void CompletionWidgets::show_tutorial_completion() {
  ControllerCalls* gm = hud_.game_manager;
  HintSystemCalls* hints = gm != nullptr ? gm->hint_labels() : nullptr;
  if (hints == nullptr)
    return;
  // The text is kept here because the handle refers to a plain Node; tutorial_text returns it only
  // as long as that label lives.
  tutorial_text_ = "Tutorial Complete!\nMoving to Level 1...";
  tutorial_label_ = hints->create_hint_label(tutorial_text_);
}

Label* CompletionWidgets::solved_label() const {
  return solved_label_.get();
}

std::string CompletionWidgets::solved_text_shown() const {
  const Label* label = solved_label_.get();
  return label != nullptr && label->is_visible() ? label->text() : "";
}

// band_ keeps its value if the dot is hidden or gone, so the dot's own visibility decides whether
// a band is reported.
std::string CompletionWidgets::shown_band() const {
  const Panel* dot = band_dot_.get();
  return dot != nullptr && dot->is_visible() ? band_ : "";
}

std::string CompletionWidgets::tutorial_text() const {
  return tutorial_label_.alive() ? tutorial_text_ : "";
}

}  // namespace obb
