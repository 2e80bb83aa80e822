// The confetti of a solve: three bursts of 60 squares from points of the visible screen, each
// square flying out, turning and fading, then freeing itself. The bursts run on their own timers,
// so nothing that cancels the rest of the completion stops them.
#include <array>
#include <cmath>
#include <numbers>

#include "engine/random.h"
#include "engine/scene_tree.h"
#include "gameplay/confetti_square.h"
#include "gameplay/game_manager.h"

namespace obb {

namespace {
// Squares take these in turn by index modulo 7, so square 7 is red again.
constexpr std::array<Color, 7> CONFETTI_COLORS{{
    {1.0, 0.0, 0.0, 1.0},
    {0.0, 0.0, 1.0, 1.0},
    {0.0, 1.0, 0.0, 1.0},
    {1.0, 1.0, 0.0, 1.0},
    {1.0, 0.0, 1.0, 1.0},
    {0.0, 1.0, 1.0, 1.0},
    {1.0, 165.0 / 255.0, 0.0, 1.0},
}};

// One burst: its delay in seconds after the trigger and where it starts.
struct Burst {
  double at_s;
  Vec2 offset;  // in screen widths and heights from the centre
};
constexpr std::array<Burst, 3> BURSTS{{
    {0.0, {0.0, 0.0}},
    {0.5, {-0.25, -0.20}},
    {1.0, {0.25, -0.25}},
}};
}  // namespace

ConfettiSquare::ConfettiSquare(Color color, double size)
    : CanvasItem("Confetti"), color_(color), size_(size) {}

void ConfettiSquare::draw(Canvas& canvas) {
  // Drawn around the local origin, so the square turns about its own middle and its position is
  // its centre.
  canvas.draw_rect(Rect2{{-size_ / 2.0, -size_ / 2.0}, {size_, size_}}, color_);
}

void GameManager::trigger_confetti_explosions() {
  for (const Burst& burst : BURSTS) {
    auto fire = [this, burst] {
      // Read when the burst fires, not when it is scheduled, so a later burst fits a screen
      // resized meanwhile. On 720 by 1280 the second burst starts at (360 - 180, 640 - 256) =
      // (180, 384).
      const Vec2 screen = tree() != nullptr ? tree()->screen_size() : Vec2{720.0, 1280.0};
      const Vec2 center = screen / 2.0;
      show_confetti_burst(center + Vec2{burst.offset.x * screen.x, burst.offset.y * screen.y});
      if (SoundCalls* s = sounds())
        s->play_celebration_burst();
    };
    // The burst without a delay runs inside this call and does not wait for a timer.
    if (burst.at_s == 0.0) {
      fire();
    } else {
      start_timer(burst.at_s, fire);
    }
  }
}

void GameManager::show_confetti_burst(Vec2 start) {
  for (int i = 0; i < CONFETTI_PER_BURST; ++i) {
    auto* square = add_child(std::make_unique<ConfettiSquare>(
        CONFETTI_COLORS[static_cast<std::size_t>(i) % CONFETTI_COLORS.size()], CONFETTI_SIZE));
    square->set_z_index(CONFETTI_Z);
    square->set_position(start);
    const double angle = randf_range(0.0, 2.0 * std::numbers::pi);
    const double speed = randf_range(300.0, 800.0);
    const double duration = randf_range(1.5, 2.5);
    // Drawn in radians and converted to degrees: up to about 573 either way, roughly one and a
    // half turns.
    const double spin = randf_range(-10.0, 10.0) * 180.0 / std::numbers::pi;
    // The distance depends on the speed alone, 360 to 960 units; a longer duration makes the same
    // flight slower, not longer.
    const Vec2 target = start + Vec2{std::cos(angle), std::sin(angle)} * (speed * 1.2);

    Tween* flight = square->create_tween();
    flight
        ->tween_property<Vec2>([square](Vec2 p) { square->set_position(p); }, start, target,
                               duration)
        .set_trans(Trans::Quad)
        .set_ease(Ease::Out);
    // Runs beside the flight and lasts as long, so the callback after them frees the square when
    // both have ended.
    flight->parallel().tween_property<double>([square](double r) { square->set_rotation(r); }, 0.0,
                                              spin, duration);
    flight->tween_callback([square] { square->queue_free(); });

    // The fade needs its own tween because it has a different rhythm: with a duration of 2 s the
    // square stays opaque for 1 s, then fades for 1 s, ending together with the flight.
    Tween* fade = square->create_tween();
    fade->tween_interval(duration / 2.0);
    fade->tween_property<double>(
        [square](double a) {
          // The current colour is read back so that only its alpha changes.
          Color m = square->modulate();
          m.a = a;
          square->set_modulate(m);
        },
        1.0, 0.0, duration / 2.0);
  }
}

}  // namespace obb
