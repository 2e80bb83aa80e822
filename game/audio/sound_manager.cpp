/*
 * Plays sound effects and vibrations on request, behind separate switches for sound and haptics.
 * Entering the tree creates the players as child nodes and loads the sounds, and the play methods
 * then pair a stored player with a stored sound through play_on. Vibrations go through vibrate,
 * which checks the haptics switch and the platform. Two dump sections report what the audio engine
 * recorded, not state kept here.
 */
#include "audio/sound_manager.h"

#include <memory>

#include "engine/dump.h"
#include "engine/os.h"

namespace obb {
namespace {

// "sounds/merge2.wav" -> "merge2".
std::string file_stem(const std::string& path) {
  // Only the last dot ends the stem, so "a/b.c.wav" gives "b.c"; a path without a slash is taken
  // whole.
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool platform_vibrates() {
  const std::string platform = os::platform_name();
  return platform == "Android" || platform == "iOS" || platform == "Web";
}

}  // namespace

SoundManager::SoundManager() : Node("SoundManager") {}

void SoundManager::enter_tree() {
  // Stands ahead of the early return, so it runs on each entry, while the players and sounds are
  // made on the first one alone. Otherwise a re-entry would add a second set of children.
  register_dump_sections();
  if (sounds_loaded_)
    return;
  ui_player_ = make_player("UIPlayer", UI_VOLUME_DB);
  merge_player_ = make_player("MergePlayer", MERGE_VOLUME_DB);
  completion_player_ = make_player("CompletionPlayer", COMPLETION_VOLUME_DB);
  hit_player_ = make_player("HitPlayer", HIT_VOLUME_DB);
  click_ = Sound::load("sounds/click.mp3");
  merge_1_ = Sound::load("sounds/merge.wav");
  merge_2_ = Sound::load("sounds/merge2.wav");
  completion_ = Sound::load("sounds/applause_short.wav");
  hit_ = Sound::load("sounds/hit.wav");
  sounds_loaded_ = true;
}

// The run's records (kept by the engine in headless runs), as the scene's sound manager shows them.
void SoundManager::register_dump_sections() {
  DumpRegistry::add_section(this, "sounds", [] {
    Json out = Json::array();
    for (const audio::PlayedSound& s : audio::played_sounds())
      out.push_back(
          {{"name", file_stem(s.path)}, {"player", s.player}, {"volume_db", s.volume_db}});
    return out;
  });
  DumpRegistry::add_section(this, "vibrations", [] {
    Json out = Json::array();
    for (const audio::Vibration& v : audio::vibrations())
      out.push_back({{"duration_ms", v.duration_ms}, {"amplitude", v.amplitude}});
    return out;
  });
}

AudioPlayer* SoundManager::make_player(const std::string& name, double volume_db) {
  // Ownership moves to this node through add_child; the returned pointer is borrowed, and the
  // fields keep it as a handle.
  auto player = std::make_unique<AudioPlayer>(name);
  player->set_volume_db(volume_db);
  return add_child(std::move(player));
}

void SoundManager::play_on(const Handle<AudioPlayer>& player, const SoundRef& sound) {
  AudioPlayer* p = player.get();
  // Before enter_tree has run, the handles and sounds are still empty, and a play request ends
  // here silently.
  if (p == nullptr || !sound)
    return;
  p->set_stream(sound);
  p->play();
}

void SoundManager::vibrate(int duration_ms, double amplitude) {
  if (haptics_enabled && platform_vibrates())
    audio::vibrate(duration_ms, amplitude);
}

void SoundManager::play_click_sound() {
  if (sound_enabled)
    play_on(ui_player_, click_);
}

void SoundManager::play_merge_sound() {
  if (!sound_enabled)
    return;
  // The flag names the sound that is due. If that one is not loaded the other stands in, so with
  // merge_2_ alone every call plays merge_2_.
  SoundRef chosen;
  if (use_merge_sound_1 && merge_1_)
    chosen = merge_1_;
  else if (!use_merge_sound_1 && merge_2_)
    chosen = merge_2_;
  else
    chosen = merge_1_ ? merge_1_ : merge_2_;
  if (!chosen)
    return;
  play_on(merge_player_, chosen);
  // Flips after a sound was chosen, so calls made while sound is off leave the alternation where
  // it was.
  use_merge_sound_1 = !use_merge_sound_1;
}

void SoundManager::play_completion_sound() {
  if (sound_enabled)
    play_on(completion_player_, completion_);
}

void SoundManager::play_hit_sound() {
  if (sound_enabled)
    play_on(hit_player_, hit_);
}

void SoundManager::play_button_click() {
  // The vibration replaces the click when sound is off; a piece press asks for both, and each
  // checks its own switch.
  if (sound_enabled)
    play_click_sound();
  else
    vibrate(HAPTIC_CLICK_MS, 0.4);
}

void SoundManager::play_piece_press() {
  play_click_sound();
  vibrate(HAPTIC_PIECE_MS, 0.6);
}

void SoundManager::play_celebration_burst() {
  vibrate(HAPTIC_BURST_MS, 1.0);
}

}  // namespace obb
