// The "Solved!" text: a white word on a black band in the gap between the top bar and the board,
// fading in for 0.5 s, held 1.5 s and fading out over 1.0 s.
#include "board/grid.h"
#include "engine/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "screens/hud.h"

namespace obb {

namespace {
constexpr double LABEL_HEIGHT = 60.0;
constexpr double BAND_TOP = 12.0;
constexpr double BAND_HEIGHT = 55.0;
constexpr double SOLVED_TEXT_FADE_IN_S = 0.5;
constexpr double HOLD_S = 1.5;
constexpr double FADE_OUT_S = 1.0;
}  // namespace

void Hud::create_solved_label() {
  auto label = std::make_unique<Label>("Solved!", "SolvedLabel");
  label->set_centered();
  label->set_font_size(55);
  label->set_font_color({1.0, 1.0, 1.0, 1.0});
  label->hide();
  // One z below the label puts the band behind the text.
  auto* band = label->emplace_child<ColorRect>(Color{0.0, 0.0, 0.0, 1.0}, "Background");
  band->set_pointer_filter(PointerFilter::Ignore);
  band->set_z_index(-1);
  Label* added = add_child(std::move(label));
  added->set_z_index(WIDGET_LAYER_ORDER);
  move_child(added, -1);
  solved_label = added;
}

void Hud::show_solved_text() {
  if (!solved_label.alive())
    create_solved_label();
  const Control* top_bar = top_nav_container();
  const Grid* board = game_manager != nullptr ? game_manager->board() : nullptr;
  if (top_bar == nullptr || board == nullptr)
    return;
  const double top = board->grid_offset.y;
  const double nav = top_bar_bottom();
  const double gap = top - nav;
  const double width = tree() != nullptr ? tree()->screen_size().x : DEFAULT_SCREEN_WIDTH;

  Label* label = solved_label.get();
  label->set_position({0.0, nav + gap / 2.0 - LABEL_HEIGHT});
  label->set_size({width, LABEL_HEIGHT});
  if (auto* band = label->get_node_as<Control>("Background")) {
    band->set_position({0.0, BAND_TOP});
    band->set_size({width, BAND_HEIGHT});
  }
  if (Tween* old = solved_fade_.get())
    old->kill();
  label->set_opacity(0.0);
  label->show();
  Tween* fade = label->create_tween();
  const auto set_alpha = [label](double a) { label->set_opacity(a); };
  fade->tween_property<double>(set_alpha, 0.0, 1.0, SOLVED_TEXT_FADE_IN_S);
  fade->tween_interval(HOLD_S);
  fade->tween_property<double>(set_alpha, 1.0, 0.0, FADE_OUT_S);
  fade->tween_callback([label] { label->hide(); });
  solved_fade_ = fade;
  move_child(label, -1);
}

}  // namespace obb
