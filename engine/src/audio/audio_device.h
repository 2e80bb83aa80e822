// The mixer device, opened once on first use, and the mixer channels handed to players.
#pragma once

namespace obb::audio {

// True when the mixer is open; the first call tries to open it.
bool open_device();
// A channel of its own for one player, or -1 without a device.
int acquire_channel();
void release_channel(int channel);

}  // namespace obb::audio
