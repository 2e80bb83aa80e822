// A temporary packaged-data root with small sound files written by the test itself.
#pragma once

#include <filesystem>
#include <string>

namespace obb::test {

class SoundData {
 public:
  // sounds/tone.wav (a 16-bit mono tone of `seconds`), sounds/other.wav, sounds/broken.wav
  // (not a sound); the data root points here while the object lives.
  explicit SoundData(double seconds = 2.0);
  ~SoundData();

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace obb::test
