/*
 * Animates and paints the background from two colour pairs, the current one and the target one.
 * Adaptation and the solved palette write the targets, and process moves the current pair toward
 * them while it advances the clock and the angle. Strips and mesh cells take their colours from
 * the current pair, whereas the solid fill reads the targets directly. Call initialize first, so
 * that both pairs and the angle start from the configured values.
 */
#include "board/background.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/node.h"
#include "engine/tween.h"
#include "obb/color_mix.h"

namespace obb {
namespace {

constexpr double PI = std::numbers::pi;

// Compares channel by channel and ignores alpha; a channel has to move by more than 0.001 to
// count.
bool rgb_changed(Color a, Color b) {
  return std::abs(a.r - b.r) > 0.001 || std::abs(a.g - b.g) > 0.001 || std::abs(a.b - b.b) > 0.001;
}

double rgb_distance(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

bool Background::is_full_screen_type(const std::string& type) {
  return type == "background" || type == "mesh" || type == "solid";
}

void Background::initialize() {
  // Current and target start equal, so no colour moves until something sets new targets.
  target_dark_color = current_dark_color = gradient_dark_color;
  target_light_color = current_light_color = gradient_light_color;
  current_gradient_angle = gradient_angle;
}

bool Background::process(double dt, const std::string& gradient_type,
                         bool use_gradient_background) {
  if (!animate_gradient || !use_gradient_background)
    return false;
  if (gradient_type == "solid") {
    // The solid type leaves the clock and the angle alone. The new pair is compared with the
    // stored one before it replaces it; afterwards the difference would be zero.
    const Color dark =
        approach_color(current_dark_color, target_dark_color, gradient_animation_speed, dt);
    const Color light =
        approach_color(current_light_color, target_light_color, gradient_animation_speed, dt);
    const bool changed =
        rgb_changed(dark, current_dark_color) || rgb_changed(light, current_light_color);
    current_dark_color = dark;
    current_light_color = light;
    return changed;
  }
  animation_time += dt;
  if (gradient_type == "linear" || gradient_type == "diagonal" || gradient_type == "background") {
    // One subtraction is enough as long as a step stays below a full turn: 359.9 + 0.2 = 360.1
    // becomes 0.1.
    current_gradient_angle += gradient_rotation_speed * dt;
    if (current_gradient_angle >= 360.0)
      current_gradient_angle -= 360.0;
  }
  current_dark_color =
      approach_color(current_dark_color, target_dark_color, gradient_animation_speed, dt);
  current_light_color =
      approach_color(current_light_color, target_light_color, gradient_animation_speed, dt);
  // Redraws even when the colours have arrived, because the ripple and the mesh wobble follow the
  // clock.
  return true;
}

bool Background::analyze_piece_colors_and_adapt_background(std::span<const Color> piece_colors,
                                                           const std::string& gradient_type) {
  if (!adaptive_colors)
    return false;
  // Without piece colours there is no pair, and the earlier targets stay in force.
  const auto pair = adapted_background_colors(piece_colors);
  if (!pair)
    return false;
  target_dark_color = pair->dark;
  target_light_color = pair->light;
  // The other types need no redraw here: while the animation runs, process carries the current
  // pair to the new targets and reports its own redraws.
  if (gradient_type != "solid")
    return false;
  apply_targets_if_solid(gradient_type);
  return true;
}

void Background::apply_targets_if_solid(const std::string& gradient_type) {
  if (gradient_type != "solid")
    return;
  current_dark_color = target_dark_color;
  current_light_color = target_light_color;
}

bool Background::targets_are_configured() const {
  // Serves as the sign that no adaptation or solved palette has replaced the configured pair yet.
  return rgb_distance(target_dark_color, gradient_dark_color) < 0.01 &&
         rgb_distance(target_light_color, gradient_light_color) < 0.01;
}

void Background::animate_to_solved_colors(Node& owner) {
  // Only the targets change, so strips and mesh drift to violet through process, while the solid
  // type shows it at its next draw.
  target_dark_color = {0.1, 0.05, 0.25, 1.0};
  target_light_color = {0.4, 0.1, 0.6, 1.0};
  animate_rotation_speed(owner, 10.0, 2.0);
}

void Background::reset_rotation_speed(Node& owner) {
  animate_rotation_speed(owner, 2.0, 1.0);
}

void Background::animate_rotation_speed(Node& owner, double to, double seconds) {
  // A level change soon after a solve takes over from the solve's speed-up.
  if (Tween* running = rotation_tween_.get())
    running->kill();
  Tween* tween = owner.create_tween();
  // Starts from the speed of the moment, so an interrupted change continues without a jump. The
  // setter captures this object, which must therefore outlive the tween; Grid passes itself as the
  // owner and holds the background by value.
  tween->tween_property<double>([this](double v) { gradient_rotation_speed = v; },
                                gradient_rotation_speed, to, seconds);
  rotation_tween_ = tween;
}

Color Background::position_color(double t) const {
  return gradient_position_color(t, {current_dark_color, current_light_color}, animation_time,
                                 use_multi_stop_gradient);
}

void Background::draw_full_screen(Canvas& canvas, Vec2 screen, const std::string& gradient_type,
                                  const std::function<void()>& trigger_color_adaptation) {
  if (gradient_type == "mesh") {
    draw_background_mesh(canvas, screen);
  } else if (gradient_type == "solid") {
    draw_background_solid(canvas, screen, trigger_color_adaptation);
  } else {
    // Any type other than "mesh" and "solid" ends up here, not just "background".
    draw_background_gradient(canvas, screen);
  }
}

void Background::draw_background_gradient(Canvas& canvas, Vec2 screen) const {
  draw_strips(canvas, screen, {20, screen / 2.0, 0.9, 1.5, 3.0});
}

void Background::draw_diagonal_gradient(Canvas& canvas, Rect2 playfield, Vec2 screen) const {
  draw_strips(canvas, screen, {16, playfield.position + playfield.size / 2.0, 1.2, 1.0, 2.0});
}

void Background::draw_enhanced_gradient_background(Canvas& canvas, Rect2 playfield,
                                                   Vec2 screen) const {
  draw_diagonal_gradient(canvas, playfield, screen);
}

// The strips are painted in order, each over the one before, and they overlap; so each is cut
// where the next begins and every pixel is filled once, in the colour the last strip over it has.
// The cut edge is the next strip's own starting edge, computed the same way, so the rasterizer
// splits the pixels along it exactly as painting over would.
void Background::draw_strips(Canvas& canvas, Vec2 screen, const StripSet& set) const {
  // The angle gives d, the direction in which the strips follow one another, and q, at right
  // angles to it, along which each strip is long. At 45 degrees d is about (0.71, 0.71).
  const double theta = current_gradient_angle * PI / 180.0;
  const Vec2 d{std::cos(theta), std::sin(theta)};
  const Vec2 q{-d.y, d.x};
  // Twice the longer screen side, so the strips still cover the screen when turned. For 720 x 1280
  // and 20 strips it is 2560: centres lie 2560 / 19 = 134.7 apart and h is 2560 / 20 * 0.9 =
  // 115.2, so neighbours overlap.
  const double m_len = 2.0 * std::max(screen.x, screen.y);
  const double h = m_len / set.count * set.half_width_factor;
  const Vec2 across = q * m_len;
  const Vec2 along = d * h;
  // Runs from 0 for the first strip to 1 for the last, which needs a count of at least 2.
  auto position = [&set](int i) { return static_cast<double>(i) / (set.count - 1); };
  auto center = [&](int i) { return set.center + d * ((position(i) - 0.5) * m_len); };
  for (int i = 0; i < set.count; ++i) {
    const double t = position(i);
    Color c = position_color(t);
    // Brightens or darkens the strip by at most gradient_intensity_range: at 0.08 a channel of 0.5
    // stays within 0.46 to 0.54. The phase term makes the ripple travel across the strips.
    const double r =
        std::sin(animation_time * set.ripple_clock_factor + t * set.ripple_phase_factor) *
        gradient_intensity_range;
    c = {std::clamp(c.r * (1.0 + r), 0.0, 1.0), std::clamp(c.g * (1.0 + r), 0.0, 1.0),
         std::clamp(c.b * (1.0 + r), 0.0, 1.0), c.a};
    const Vec2 m = center(i);
    Vec2 end_low = m - across + along;
    Vec2 end_high = m + across + along;
    // True when the next strip's starting edge lies before this one's end. The last strip has no
    // successor and keeps its full width; so would strips too narrow to meet.
    const bool covered_by_next =
        i + 1 < set.count && (position(i + 1) - 0.5) * m_len - h < (t - 0.5) * m_len + h;
    if (covered_by_next) {
      const Vec2 next = center(i + 1);
      end_low = next - across - along;
      end_high = next + across - along;
    }
    canvas.draw_quad({m - across - along, end_low, end_high, m + across - along}, {c, c, c, c});
  }
}

void Background::draw_background_mesh(Canvas& canvas, Vec2 screen) const {
  const double cw = screen.x / 16.0;
  const double ch = screen.y / 16.0;
  const double t = animation_time;
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 16; ++y) {
      // Divided by 15, not 16, so the first cell sits at 0 and the last at 1 and the ramp is used
      // from end to end.
      const double u = x / 15.0;
      const double v = y / 15.0;
      // The base is the diagonal from top left to bottom right, and the sines bend it slightly.
      // The clamp matters: the multi-stop ramp returns the light colour outside 0..1, so a dark
      // corner wobbling below 0 would flash light.
      const double f = std::clamp((u + v) * 0.5 + std::sin(t * 0.3 + u * PI * 2.0) * 0.03 +
                                      std::cos(t * 0.4 + v * PI * 1.5) * 0.02 +
                                      std::sin(t * 0.2 + (u + v) * PI) * 0.015,
                                  0.0, 1.0);
      const Color c = position_color(f);
      const double hue_shift = std::sin(t * 0.15 + u * PI + v * PI * 0.7) * 0.01;
      const double value_shift = std::cos(t * 0.2 + u * PI * 1.3) * 0.02;
      const Hsv hsv = color_to_hsv(c);
      // Adding 1 before fmod keeps a negative hue in range, -0.005 becoming 0.995. Just a tenth of
      // this shifted colour is blended in below.
      const Color shifted =
          color_from_hsv(std::fmod(hsv.h + hue_shift + 1.0, 1.0), std::clamp(hsv.s, 0.1, 0.5),
                         std::clamp(hsv.v + value_shift, 0.2, 0.6));
      // Each cell is 5 percent larger than its step, so neighbours overlap and no gaps show
      // between them.
      canvas.draw_rect({{x * cw, y * ch}, {cw * 1.05, ch * 1.05}}, blend(c, shifted, 0.1));
    }
  }
}

void Background::draw_background_solid(Canvas& canvas, Vec2 screen,
                                       const std::function<void()>& trigger_color_adaptation) {
  // Untouched targets mean the colours have not been adapted yet. The callback has to run before
  // the fill, which reads the targets it sets; if there are no pieces, the targets stay as
  // configured and the next draw asks again.
  if (adaptive_colors && targets_are_configured() && trigger_color_adaptation) {
    trigger_color_adaptation();
  }
  canvas.draw_rect({{0.0, 0.0}, screen},
                   solid_background_color({target_dark_color, target_light_color}));
}

}  // namespace obb
