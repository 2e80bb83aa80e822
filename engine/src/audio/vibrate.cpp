#include "audio_records.h"
#include "engine/audio.h"

namespace obb::audio {

// The desktop has no vibration motor: the request is only recorded.
void vibrate(int duration_ms, double amplitude) {
  record_vibration(duration_ms, amplitude);
}

}  // namespace obb::audio
