/*
 * Plays a sound on a mixer channel that the player claims at its first audible play and holds
 * until destroyed. A play with a stream is recorded first, then ends silently if there is no chunk
 * or no channel.
 */
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "audio_device.h"
#include "audio_records.h"
#include "engine/audio.h"

namespace obb {

AudioPlayer::AudioPlayer(std::string name) : Node(std::move(name)) {}

AudioPlayer::~AudioPlayer() {
  audio::release_channel(channel_);
}

void AudioPlayer::set_volume_db(double db) {
  volume_db_ = db;
  if (channel_ >= 0) {
    // At 0 dB the gain is 1; -20 dB gives 0.1, so 12.8 rounds to volume 13 of 128.
    const double gain = std::pow(10.0, volume_db_ / 20.0);
    Mix_Volume(channel_, static_cast<int>(std::clamp(std::lround(gain * MIX_MAX_VOLUME), 0L,
                                                     static_cast<long>(MIX_MAX_VOLUME))));
  }
}

void AudioPlayer::play() {
  if (!stream_) {
    return;
  }
  audio::record_sound(*this);
  if (!stream_->chunk()) {
    return;
  }
  if (channel_ < 0) {
    channel_ = audio::acquire_channel();
    if (channel_ < 0) {
      return;
    }
  }
  // A volume set before there was a channel has only been stored, so it is applied here.
  set_volume_db(volume_db_);
  // Playing on the player's own channel cuts off whatever it was playing.
  Mix_PlayChannel(channel_, stream_->chunk(), 0);
}

void AudioPlayer::stop() {
  if (channel_ >= 0) {
    Mix_HaltChannel(channel_);
  }
}

void AudioPlayer::exiting_tree_internal() {
  stop();
}

}  // namespace obb
