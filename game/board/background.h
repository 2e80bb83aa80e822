// The board's animated background: the colour pair it moves toward (adapted to the level's pieces,
// violet after a solve), its per-frame animation, and the drawing of each background type. The
// board (Grid) owns one as `background`, keeps `gradient_type` and `use_gradient_background`
// itself and passes them in, and forwards its operations of the same names.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "board/background_colors.h"
#include "engine/canvas.h"
#include "engine/object.h"
#include "obb/types.h"

namespace obb {

class Node;
class Tween;

class Background {
 public:
  // Configurable fields.
  bool animate_gradient = true;
  bool adaptive_colors = true;
  Color gradient_dark_color{0.15, 0.1, 0.2, 1.0};
  Color gradient_light_color{0.35, 0.25, 0.45, 1.0};
  double gradient_animation_speed = 0.8;  // per second
  double gradient_rotation_speed = 2.0;   // degrees per second
  double gradient_intensity_range = 0.08;
  double gradient_angle = 45.0;  // degrees
  bool use_multi_stop_gradient = true;

  // Run-time state.
  double animation_time = 0.0;
  double current_gradient_angle = 45.0;
  Color target_dark_color{0.15, 0.1, 0.2, 1.0};
  Color target_light_color{0.35, 0.25, 0.45, 1.0};
  Color current_dark_color{0.15, 0.1, 0.2, 1.0};
  Color current_light_color{0.35, 0.25, 0.45, 1.0};

  // "background", "mesh" and "solid": the player's cycle, drawn over the whole screen.
  static bool is_full_screen_type(const std::string& type);

  // On entering the scene: current and target pairs from the configured pair, angle from
  // gradient_angle.
  void initialize();

  // The per-frame update for the board's type; true when the board must be redrawn. Does nothing
  // unless animate_gradient and the board's use_gradient_background are both on.
  bool process(double dt, const std::string& gradient_type, bool use_gradient_background);

  // Derives the target pair from the movable pieces' colours. True when the board must be
  // redrawn (the "solid" type takes the new pair at once).
  bool analyze_piece_colors_and_adapt_background(std::span<const Color> piece_colors,
                                                 const std::string& gradient_type);
  // For the "solid" type, the drawn pair jumps to the targets.
  void apply_targets_if_solid(const std::string& gradient_type);
  // The targets are still the configured pair (per colour, summed RGB difference below 0.01).
  bool targets_are_configured() const;

  // The solved palette, and the strips turning at 10 degrees per second within 2 s; the tween
  // belongs to `owner` (the board).
  void animate_to_solved_colors(Node& owner);
  // Back to 2 degrees per second within 1 s. The caller adapts the colours again.
  void reset_rotation_speed(Node& owner);

  // The full-screen layer of the current type over a screen of `screen` pixels. The solid type
  // may first adapt the colours through `trigger_color_adaptation`.
  void draw_full_screen(Canvas& canvas, Vec2 screen, const std::string& gradient_type,
                        const std::function<void()>& trigger_color_adaptation);
  void draw_background_gradient(Canvas& canvas, Vec2 screen) const;
  void draw_background_mesh(Canvas& canvas, Vec2 screen) const;
  void draw_background_solid(Canvas& canvas, Vec2 screen,
                             const std::function<void()>& trigger_color_adaptation);
  // The playfield mode's gradient: 16 strips turning about the playfield's centre.
  void draw_enhanced_gradient_background(Canvas& canvas, Rect2 playfield, Vec2 screen) const;
  void draw_diagonal_gradient(Canvas& canvas, Rect2 playfield, Vec2 screen) const;

 private:
  struct StripSet {
    int count;
    Vec2 center;
    double half_width_factor;
    double ripple_clock_factor;
    double ripple_phase_factor;
  };
  void draw_strips(Canvas& canvas, Vec2 screen, const StripSet& set) const;
  Color position_color(double t) const;
  void animate_rotation_speed(Node& owner, double to, double seconds);

  Handle<Tween> rotation_tween_;
};

}  // namespace obb
