/*
 * Loads a sound file into a mixer chunk that the Sound owns and frees.
 */
#include <SDL_mixer.h>

#include <string>

#include "audio_device.h"
#include "engine/audio.h"
#include "engine/console.h"
#include "engine/files.h"

namespace obb {

Sound::Sound(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {}

Sound::~Sound() {
  if (chunk_) {
    Mix_FreeChunk(chunk_);
  }
}

std::shared_ptr<const Sound> Sound::load(std::string_view path) {
  const std::string file = files::resolve(path);
  if (file.empty() || !files::is_file(path)) {
    console::print("Sound: cannot load " + std::string(path) + ": no such file");
    return nullptr;
  }
  if (!audio::open_device()) {
    // A missing device is no load failure: the caller gets a Sound with a null chunk, so playing
    // can still be recorded by path while the player skips the mixer.
    return std::make_shared<Sound>(std::string(path), nullptr);
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    console::print("Sound: cannot load " + std::string(path) + ": " + Mix_GetError());
    return nullptr;
  }
  return std::make_shared<Sound>(std::string(path), chunk);
}

}  // namespace obb
