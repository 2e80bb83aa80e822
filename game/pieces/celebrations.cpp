// The two celebration entries of a piece and the reset of its effect state. The effects
// themselves are in celebrations_whole_piece.cpp and celebrations_per_tile.cpp.
#include "pieces/celebration_light.h"
#include "pieces/polyomino.h"

namespace obb {

namespace {
// Raised layer for the modular entry; reset_celebration_effects puts the piece back on layer 0.
constexpr int CELEBRATION_LAYER = 150;
}  // namespace

// Brings the values read by the drawing back to rest, but leaves is_celebrating and original_color
// alone, so the caller decides whether a celebration is still going on.
void Polyomino::reset_celebration_effects() {
  celebration.use_orbit_effect = false;
  celebration.use_pixelated_effect = false;
  celebration.use_per_tile_effects = false;
  celebration.use_light_spin_effect = false;
  celebration.use_exploding_effect = false;
  celebration.tile_color_variations.clear();
  celebration.tile_effect_scales_x.clear();
  celebration.tile_effect_scales_y.clear();
  celebration.tile_effect_rotations.clear();
  celebration.tile_draw_offsets.clear();
  celebration.tile_effect_insets.clear();
  celebration.tile_light_angles.clear();
  celebration.effect_scale_x = 1.0;
  celebration.effect_scale_y = 1.0;
  celebration.effect_rotation = 0.0;
  celebration.effect_translation = {};
  // The light rests at 225 degrees, the same value a fresh CelebrationState starts with, not at
  // zero.
  celebration.effect_light_angle = LIGHT_START;
  celebration.explosion_progress = 0.0;
  set_z_index(0);
  queue_redraw();
}

// Barriers are ignored. A piece that is already celebrating is restarted with the new effect,
// unlike in animate_level_completion, which ignores such a call.
void Polyomino::animate_level_completion_modular(EffectType effect_type, ApplicationMode app_mode) {
  if (is_barrier())
    return;
  // Flags and map entries of the previous effect would otherwise mix with the new one. The reset
  // also sets layer 0, so it has to come before the raise to CELEBRATION_LAYER below.
  if (celebration.is_celebrating)
    reset_celebration_effects();
  celebration.original_color = piece_color;
  celebration.is_celebrating = true;
  set_z_index(CELEBRATION_LAYER);
  queue_redraw();
  // A splash piece is marked as celebrating and raised, but gets no motion.
  if (is_splash_piece)
    return;
  if (app_mode == ApplicationMode::WHOLE_PIECE) {
    start_whole_piece_effect(effect_type);
  } else {
    // Set before the effect starts; the per-tile effects drop it again in their own cleanup
    // timers.
    celebration.use_per_tile_effects = true;
    start_per_tile_effect(effect_type);
  }
}

// Chooses one of seven slots by number, without the mode or the raised layer of the modular entry.
// A call during a running celebration changes nothing, so the first effect plays on.
void Polyomino::animate_level_completion(int effect_index) {
  if (is_barrier() || celebration.is_celebrating)
    return;
  celebration.original_color = piece_color;
  celebration.is_celebrating = true;
  queue_redraw();
  if (is_splash_piece)
    return;
  // The second modulo folds negative indices into 0..6: -1 gives 6 and so the light spin, while 9
  // gives 2 and so the stretch.
  switch (((effect_index % 7) + 7) % 7) {
    case 0:
      animate_celebration_bounce();
      break;
    // Two slots share the stretch, which makes it twice as frequent as the others when the index
    // counts up.
    case 1:
    case 2:
      animate_celebration_stretch_alternating();
      break;
    case 3:
      animate_celebration_spin();
      break;
    case 4:
      animate_celebration_orbit();
      break;
    case 5:
      animate_celebration_pixelated();
      break;
    default:
      _animate_whole_piece_light_spin();
      break;
  }
}

void Polyomino::start_whole_piece_effect(EffectType type) {
  switch (type) {
    case EffectType::LIGHT_SPIN:
      _animate_whole_piece_light_spin();
      break;
    case EffectType::BOUNCE:
      animate_celebration_bounce();
      break;
    case EffectType::STRETCH:
      animate_celebration_stretch_alternating();
      break;
    case EffectType::SPIN:
      animate_celebration_spin();
      break;
    case EffectType::ORBIT:
      animate_celebration_orbit();
      break;
    case EffectType::COLOR_FLICKER:
      _animate_whole_piece_color_flicker();
      break;
    case EffectType::RACE:
      _animate_whole_piece_race();
      break;
    case EffectType::EXPLODE:
      _animate_whole_piece_explode();
      break;
  }
}

void Polyomino::start_per_tile_effect(EffectType type) {
  switch (type) {
    case EffectType::LIGHT_SPIN:
      _animate_per_tile_light_spin();
      break;
    case EffectType::BOUNCE:
      _animate_per_tile_bounce();
      break;
    case EffectType::STRETCH:
      _animate_per_tile_stretch_alternating();
      break;
    case EffectType::SPIN:
      _animate_per_tile_spin();
      break;
    case EffectType::ORBIT:
      _animate_per_tile_orbit();
      break;
    case EffectType::COLOR_FLICKER:
      _animate_per_tile_color_flicker();
      break;
    case EffectType::RACE:
      _animate_per_tile_race();
      break;
    case EffectType::EXPLODE:
      break;  // the explode has a whole-piece form only
  }
}

}  // namespace obb
