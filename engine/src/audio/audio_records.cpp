/*
 * Logs the sounds and vibrations requested while recording is on, stamped with scene time and
 * frame number, and turns the log into JSON arrays. The functions share one static record, which
 * grows until clear_records empties it. Playing code calls the record functions; readers take the
 * lists or the JSON.
 */
#include "audio_records.h"

#include "engine/audio.h"
#include "engine/scene_tree.h"

namespace obb::audio {

namespace {

struct Records {
  bool on = false;
  std::vector<PlayedSound> sounds;
  std::vector<Vibration> vibrations;
};

Records& records() {
  static Records r;
  return r;
}

// Prefers the node's own tree; a node outside one, or a vibration, which has no node, falls back
// to the current tree. That may be null too, and callers then stamp time 0 and frame 0.
const SceneTree* clock_of(const Node* node) {
  if (node && node->tree()) {
    return node->tree();
  }
  return SceneTree::current();
}

}  // namespace

void set_recording(bool on) {
  records().on = on;
}
bool is_recording() {
  return records().on;
}
const std::vector<PlayedSound>& played_sounds() {
  return records().sounds;
}
const std::vector<Vibration>& vibrations() {
  return records().vibrations;
}

// Empties both lists but leaves the recording switch as it was.
void clear_records() {
  records().sounds.clear();
  records().vibrations.clear();
}

void record_sound(const AudioPlayer& player) {
  if (!records().on || !player.stream()) {
    return;
  }
  const SceneTree* tree = clock_of(&player);
  records().sounds.push_back({player.stream()->path(), player.name(), player.volume_db(),
                              tree ? tree->time_seconds() : 0.0, tree ? tree->frame_count() : 0});
}

void record_vibration(int duration_ms, double amplitude) {
  if (!records().on) {
    return;
  }
  const SceneTree* tree = clock_of(nullptr);
  records().vibrations.push_back(
      {duration_ms, amplitude, tree ? tree->time_seconds() : 0.0, tree ? tree->frame_count() : 0});
}

Json sounds_json() {
  Json out = Json::array();
  for (const PlayedSound& s : records().sounds) {
    out.push_back({{"path", s.path},
                   {"player", s.player},
                   {"volume_db", s.volume_db},
                   {"time", s.time},
                   {"frame", s.frame}});
  }
  return out;
}

Json vibrations_json() {
  Json out = Json::array();
  for (const Vibration& v : records().vibrations) {
    out.push_back({{"duration_ms", v.duration_ms},
                   {"amplitude", v.amplitude},
                   {"time", v.time},
                   {"frame", v.frame}});
  }
  return out;
}

}  // namespace obb::audio
