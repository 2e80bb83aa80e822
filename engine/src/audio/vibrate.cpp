#include "audio_records.h"
#include "engine/audio.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace obb::audio {

// The browser vibrates through navigator.vibrate (phones; a no-op elsewhere), which knows no
// amplitude. The desktop has no vibration motor. Either way the request is recorded.
void vibrate(int duration_ms, double amplitude) {
  record_vibration(duration_ms, amplitude);
#if defined(__EMSCRIPTEN__)
  if (duration_ms > 0)
    emscripten_vibrate(duration_ms);
#endif
}

}  // namespace obb::audio
