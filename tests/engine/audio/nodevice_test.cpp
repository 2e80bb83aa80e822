// A machine without any audio device: everything goes on silently, and says so once.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "sound_files.h"

namespace obb {
namespace {

// Relies on being run where no audio device opens, as it picks no driver itself. Loading, playing,
// stopping and vibrating must still work, and plays are recorded although nothing is heard.
TEST(AudioWithoutDevice, RunsSilentlyAndSaysSoOnce) {
  test::SoundData data;
  console::Capture capture;
  audio::set_recording(true);
  SceneTree tree;

  EXPECT_FALSE(audio::device_available());
  const SoundRef click = Sound::load("sounds/tone.wav");
  ASSERT_NE(click, nullptr) << "a readable file still counts as loaded";
  EXPECT_EQ(click->chunk(), nullptr);
  EXPECT_EQ(Sound::load("sounds/missing.wav"), nullptr);

  auto* ui = tree.root()->add_child(std::make_unique<AudioPlayer>("UIPlayer"));
  ui->set_stream(click);
  ui->set_volume_db(-10.0);
  ui->play();
  ui->play();
  ui->stop();
  audio::vibrate(12, 0.4);
  // Each play call counts, even on the same player, and stop removes no record.
  EXPECT_EQ(audio::played_sounds().size(), 2u);
  EXPECT_EQ(audio::vibrations().size(), 1u);

  // Counting the lines catches a repeated message, which a plain contains check would let through.
  int device_lines = 0;
  for (const std::string& line : capture.lines()) {
    device_lines += line.find("no audio device") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(device_lines, 1);
  EXPECT_TRUE(capture.contains("sounds/missing.wav"));
}

}  // namespace
}  // namespace obb
