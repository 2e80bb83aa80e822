// Recording of what was played, for headless runs and tests.
#pragma once

namespace obb {
class AudioPlayer;
}

namespace obb::audio {

void record_sound(const AudioPlayer& player);
void record_vibration(int duration_ms, double amplitude);

}  // namespace obb::audio
