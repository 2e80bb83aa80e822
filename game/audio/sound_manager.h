// "SoundManager": the game's five sound effects on four players, and its short vibrations. The
// controller of each scene owns one; every other system reaches it through SoundCalls.
#pragma once

#include <string>

#include "calls/sound_calls.h"
#include "engine/audio.h"
#include "engine/object.h"

namespace obb {

class SoundManager : public Node, public SoundCalls {
 public:
  static constexpr int HAPTIC_CLICK_MS = 12;
  static constexpr int HAPTIC_PIECE_MS = 18;
  static constexpr int HAPTIC_BURST_MS = 70;
  static constexpr double UI_VOLUME_DB = -10.0;
  static constexpr double MERGE_VOLUME_DB = 0.0;
  static constexpr double COMPLETION_VOLUME_DB = -15.0;
  static constexpr double HIT_VOLUME_DB = -7.0;

  SoundManager();

  bool sound_enabled = true;
  bool haptics_enabled = true;
  bool use_merge_sound_1 = true;

  void set_sound_enabled(bool enabled) override { sound_enabled = enabled; }
  void set_haptics_enabled(bool enabled) { haptics_enabled = enabled; }
  // Vibrates on phones, tablets and the web build while haptics are on; elsewhere nothing.
  void vibrate(int duration_ms, double amplitude = -1.0);

  void play_click_sound();
  void play_merge_sound();
  void play_completion_sound();
  void play_hit_sound();

  void play_button_click() override;
  void play_piece_press() override;
  void play_celebration_burst() override;
  void play_piece_merge() override { play_merge_sound(); }
  void play_level_complete() override { play_completion_sound(); }
  void play_piece_hit() override { play_hit_sound(); }

  void enter_tree() override;

 private:
  void register_dump_sections();
  AudioPlayer* make_player(const std::string& name, double volume_db);
  void play_on(const Handle<AudioPlayer>& player, const SoundRef& sound);

  Handle<AudioPlayer> ui_player_;
  Handle<AudioPlayer> merge_player_;
  Handle<AudioPlayer> completion_player_;
  Handle<AudioPlayer> hit_player_;
  SoundRef click_;
  SoundRef merge_1_;
  SoundRef merge_2_;
  SoundRef completion_;
  SoundRef hit_;
  bool sounds_loaded_ = false;
};

}  // namespace obb
