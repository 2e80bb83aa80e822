// engine/src/audio: sound playback through SDL2_mixer and device vibration. A machine without an
// audio device runs silently (one console line says so). When recording is on (headless runs,
// tests) every sound played and every vibration asked for is kept with the tree time, so runs can
// be checked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"
#include "engine/node.h"

struct Mix_Chunk;

namespace obb {

// A decoded sound file (WAV, MP3, OGG).
class Sound {
 public:
  // Loads `path` from the packaged data; nullptr (and a console line naming the file) when it
  // cannot be read or decoded. Without an audio device a readable file still loads, silently.
  static std::shared_ptr<const Sound> load(std::string_view path);

  Sound(std::string path, Mix_Chunk* chunk);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  const std::string& path() const { return path_; }
  Mix_Chunk* chunk() const { return chunk_; }  // nullptr without an audio device

 private:
  std::string path_;
  Mix_Chunk* chunk_;
};
using SoundRef = std::shared_ptr<const Sound>;

// Plays one sound at a time: playing again (the same sound or another) restarts it. The sound
// stops when the player leaves the tree.
class AudioPlayer : public Node {
 public:
  explicit AudioPlayer(std::string name = "AudioPlayer");
  ~AudioPlayer() override;

  double volume_db() const { return volume_db_; }
  void set_volume_db(double db);
  const SoundRef& stream() const { return stream_; }
  void set_stream(SoundRef sound) { stream_ = std::move(sound); }

  // Plays the stream from its start; nothing without a stream.
  void play();
  void stop();

 protected:
  void exiting_tree_internal() override;

 private:
  double volume_db_ = 0.0;
  SoundRef stream_;
  int channel_ = -1;  // this player's own mixer channel, taken on first play
};

namespace audio {

struct PlayedSound {
  std::string path;
  std::string player;  // the player node's name
  double volume_db = 0.0;
  double time = 0.0;  // tree time of the play, seconds
  std::uint64_t frame = 0;
};

struct Vibration {
  int duration_ms = 0;
  double amplitude = -1.0;  // 0..1; -1 is the device's default strength
  double time = 0.0;
  std::uint64_t frame = 0;
};

// Headless runs open no audio device (sounds load as on a machine without one) and turn
// recording on. Call before the first sound is loaded.
void set_headless(bool headless);
// Whether an audio device is open; opens it on first ask.
bool device_available();
// Whether an audio device is open, without trying to open one.
bool device_open();

void set_recording(bool on);
bool is_recording();
const std::vector<PlayedSound>& played_sounds();
const std::vector<Vibration>& vibrations();
void clear_records();
// The records as dump sections: [{"path", "player", "volume_db", "time", "frame"}, ...] and
// [{"duration_ms", "amplitude", "time", "frame"}, ...].
Json sounds_json();
Json vibrations_json();

// Makes the device vibrate where there is one (phones, the web, in later backends); a no-op on
// the desktop. Recorded like sounds.
void vibrate(int duration_ms, double amplitude = -1.0);

}  // namespace audio
}  // namespace obb
