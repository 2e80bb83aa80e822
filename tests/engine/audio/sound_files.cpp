/*
 * Builds a temporary data directory with two sine tones and one file that is not a sound, then
 * makes it the engine's data root. The directory is removed with the SoundData object, so files
 * must be loaded while it lives.
 */
#include "sound_files.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <vector>

#include "engine/files.h"

namespace obb::test {

namespace {

// WAV numbers are little-endian; writing byte by byte keeps that on any host, so 22050 (0x5622)
// becomes 22 56 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& out, std::uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

void write_wav(const std::filesystem::path& file, double seconds, double hz) {
  const std::uint32_t rate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The size excludes the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36.
  put32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double v = std::sin(2.0 * std::numbers::pi * hz * i / rate);
    // Going through the signed type keeps negative samples defined, as converting a negative
    // double straight to unsigned is not.
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 8000)));
  }
}

}  // namespace

SoundData::SoundData(double seconds) {
  std::random_device rd;
  root_ = std::filesystem::temp_directory_path() / ("obb_audio_" + std::to_string(rd()));
  std::filesystem::create_directories(root_ / "sounds");
  write_wav(root_ / "sounds/tone.wav", seconds, 440.0);
  write_wav(root_ / "sounds/other.wav", seconds, 660.0);
  std::ofstream(root_ / "sounds/broken.wav") << "this is not a sound file";
  files::set_data_root(root_.string());
}

SoundData::~SoundData() {
  std::error_code ec;
  // The error_code overload reports failure without throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

}  // namespace obb::test
