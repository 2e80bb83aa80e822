// The fixed rotation of celebration effects a solve steps through: every effect in both modes,
// except the explode, which has the whole-piece mode only. The position in this table is the
// persistent celebration index of the settings file.
#pragma once

#include <array>

#include "pieces/polyomino.h"

namespace obb {

struct CelebrationEntry {
  Polyomino::EffectType effect;
  Polyomino::ApplicationMode mode;
};

inline constexpr int CELEBRATION_COUNT = 15;

inline constexpr std::array<CelebrationEntry, CELEBRATION_COUNT> CELEBRATION_ROTATION{{
    {Polyomino::EffectType::RACE, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::BOUNCE, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::STRETCH, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::SPIN, Polyomino::ApplicationMode::PER_TILE_STAGGERED},
    {Polyomino::EffectType::COLOR_FLICKER, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::RACE, Polyomino::ApplicationMode::PER_TILE_STAGGERED},
    {Polyomino::EffectType::ORBIT, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::EXPLODE, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::LIGHT_SPIN, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::BOUNCE, Polyomino::ApplicationMode::PER_TILE_STAGGERED},
    {Polyomino::EffectType::STRETCH, Polyomino::ApplicationMode::PER_TILE_STAGGERED},
    {Polyomino::EffectType::SPIN, Polyomino::ApplicationMode::WHOLE_PIECE},
    {Polyomino::EffectType::LIGHT_SPIN, Polyomino::ApplicationMode::PER_TILE_STAGGERED},
    {Polyomino::EffectType::ORBIT, Polyomino::ApplicationMode::PER_TILE_STAGGERED},
    {Polyomino::EffectType::COLOR_FLICKER, Polyomino::ApplicationMode::PER_TILE_STAGGERED},
}};

// The entry for a celebration index; indices wrap around the table (the sixteenth solve plays
// the first entry again), negative ones included.
constexpr CelebrationEntry celebration_for_index(int index) {
  const int i = ((index % CELEBRATION_COUNT) + CELEBRATION_COUNT) % CELEBRATION_COUNT;
  return CELEBRATION_ROTATION[static_cast<size_t>(i)];
}

}  // namespace obb
