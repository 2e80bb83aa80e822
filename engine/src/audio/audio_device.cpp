#include "audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/console.h"

namespace obb::audio {

namespace {

struct DeviceState {
  bool tried = false;
  bool open = false;
  bool headless = false;
  std::vector<bool> channel_taken;
};

DeviceState& state() {
  static DeviceState s;
  return s;
}

}  // namespace

void set_headless(bool headless) {
  state().headless = headless;
  set_recording(headless);
}

bool open_device() {
  DeviceState& s = state();
  if (s.tried) {
    return s.open;
  }
  s.tried = true;
  if (s.headless) {
    // What a headless run plays is recorded, not heard. Even SDL's dummy device runs a mixing
    // thread, and closing it at exit waits out that thread's last sleep (tens of milliseconds).
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    console::print(std::string("Audio: no audio device (") + SDL_GetError() +
                   "); the game runs silently");
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    console::print(std::string("Audio: no audio device (") + Mix_GetError() +
                   "); the game runs silently");
    // The subsystem stays up until SDL_Quit at exit: shutting it down here waits for the audio
    // backend's device-watching thread (up to a tenth of a second) in the middle of start-up.
    return false;
  }
  s.open = true;
  return true;
}

bool device_available() {
  return open_device();
}

bool device_open() {
  return state().open;
}

int acquire_channel() {
  if (!open_device()) {
    return -1;
  }
  std::vector<bool>& taken = state().channel_taken;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i]) {
      taken[i] = true;
      return static_cast<int>(i);
    }
  }
  taken.push_back(true);
  const int count = static_cast<int>(taken.size());
  if (Mix_AllocateChannels(-1) < count) {
    Mix_AllocateChannels(count);
  }
  return count - 1;
}

void release_channel(int channel) {
  std::vector<bool>& taken = state().channel_taken;
  if (channel < 0 || channel >= static_cast<int>(taken.size())) {
    return;
  }
  Mix_HaltChannel(channel);
  taken[channel] = false;
}

}  // namespace obb::audio
