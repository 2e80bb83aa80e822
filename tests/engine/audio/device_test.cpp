// Sounds and players on SDL's dummy audio driver: a real mixer that plays into nothing.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "sound_files.h"

namespace obb {
namespace {

// Channels currently playing `sound`.
std::vector<int> channels_playing(const SoundRef& sound) {
  std::vector<int> out;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    // Both tests are needed: SDL_mixer can still report the last chunk of a channel that has
    // finished.
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == sound->chunk()) {
      out.push_back(ch);
    }
  }
  return out;
}

// Gives each test two loaded sounds and a scene tree on the dummy driver. The data member is
// declared first, so its files and data root are in place before SetUp loads anything, and it is
// destroyed after the tree and the sounds.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver hint when audio is initialised, so it has to be set before the device
    // is first asked for.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audio::set_recording(true);
    // Records outlive a single test, so each one starts from an empty list, with recording on even
    // if an earlier test turned it off.
    audio::clear_records();
    ASSERT_TRUE(audio::device_available());
    tone = Sound::load("sounds/tone.wav");
    other = Sound::load("sounds/other.wav");
    ASSERT_TRUE(tone && other);
  }
  // The tree owns the player; the returned pointer is only for use while the node is in it.
  AudioPlayer* add_player(const std::string& name, double db) {
    auto* p = tree.root()->add_child(std::make_unique<AudioPlayer>(name));
    p->set_volume_db(db);
    return p;
  }

  test::SoundData data;
  SceneTree tree;
  SoundRef tone, other;
};

// The bad paths are a file whose bytes are not a sound, a file that does not exist, and a path
// that climbs out of the data root.
TEST_F(AudioDeviceTest, LoadsSoundFilesAndNamesTheOnesItCannot) {
  EXPECT_NE(tone->chunk(), nullptr);
  EXPECT_EQ(tone->path(), "sounds/tone.wav");
  console::Capture capture;
  for (const char* bad : {"sounds/broken.wav", "sounds/missing.mp3", "../sounds/tone.wav"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Sound::load(bad), nullptr);
  }
  EXPECT_TRUE(capture.contains("sounds/broken.wav"));
  EXPECT_TRUE(capture.contains("sounds/missing.mp3"));
}

TEST_F(AudioDeviceTest, EachPlayerPlaysOneSoundAndPlayingAgainRestarts) {
  AudioPlayer* ui = add_player("UIPlayer", -10.0);
  AudioPlayer* merge = add_player("MergePlayer", 0.0);

  ui->set_stream(tone);
  ui->play();
  ui->play();  // the same sound again: still one voice
  EXPECT_EQ(channels_playing(tone).size(), 1u);
  ui->set_stream(other);
  ui->play();  // another sound cuts off the first
  EXPECT_TRUE(channels_playing(tone).empty());
  ASSERT_EQ(channels_playing(other).size(), 1u);

  merge->set_stream(tone);
  merge->play();  // a second player overlaps
  EXPECT_EQ(channels_playing(tone).size(), 1u);
  // Channel -1 counts every playing channel: one for the other sound on the first player, one for
  // the tone on the second.
  EXPECT_EQ(Mix_Playing(-1), 2);

  ui->stop();
  EXPECT_TRUE(channels_playing(other).empty());
  merge->queue_free();  // a freed player falls silent
  // Silence is expected after this frame, not straight after queue_free.
  tree.frame(1.0 / 60.0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// The expected gain is 128 * 10^(dB / 20), rounded and held within 0 to 128. For -15 dB that is
// 22.76, so 23; 6 dB would give about 255 and stops at 128.
TEST_F(AudioDeviceTest, VolumeInDecibelsSetsTheChannelGain) {
  struct Case {
    double db;
    int mixer_volume;
  };
  AudioPlayer* p = add_player("P", 0.0);
  p->set_stream(tone);
  for (const Case& c : {Case{0.0, 128}, Case{-10.0, 40}, Case{-15.0, 23}, Case{-7.0, 57},
                        Case{6.0, 128}, Case{-200.0, 0}}) {
    SCOPED_TRACE(c.db);
    p->set_volume_db(c.db);
    p->play();
    const auto chans = channels_playing(tone);
    ASSERT_EQ(chans.size(), 1u);
    // A volume of -1 asks for the channel's current value without changing it.
    EXPECT_EQ(Mix_Volume(chans[0], -1), c.mixer_volume);
  }
}

TEST_F(AudioDeviceTest, RecordingKeepsPlaysAndVibrationsWithTheirTime) {
  AudioPlayer* hit = add_player("HitPlayer", -7.0);
  hit->set_stream(tone);
  // frame_at takes the absolute time, so the thirtieth frame lands on 30 / 60 = 0.5 seconds, the
  // values checked in the records below.
  for (int f = 1; f <= 30; ++f)
    tree.frame_at(f / 60.0);
  hit->play();
  audio::vibrate(18, 0.6);
  hit->set_stream(nullptr);
  hit->play();  // nothing to play: nothing recorded

  ASSERT_EQ(audio::played_sounds().size(), 1u);
  const audio::PlayedSound& s = audio::played_sounds()[0];
  EXPECT_EQ(s.path, "sounds/tone.wav");
  EXPECT_EQ(s.player, "HitPlayer");
  EXPECT_EQ(s.volume_db, -7.0);
  EXPECT_EQ(s.frame, 30u);
  EXPECT_DOUBLE_EQ(s.time, 0.5);
  ASSERT_EQ(audio::vibrations().size(), 1u);
  EXPECT_EQ(audio::vibrations()[0].duration_ms, 18);
  EXPECT_EQ(audio::vibrations()[0].amplitude, 0.6);
  EXPECT_EQ(audio::vibrations()[0].frame, 30u);

  const Json sounds = audio::sounds_json();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["path"], "sounds/tone.wav");
  EXPECT_EQ(sounds[0]["player"], "HitPlayer");
  EXPECT_EQ(audio::vibrations_json()[0]["duration_ms"], 18);

  audio::set_recording(false);
  // The stream was cleared above; without setting it again, the play would go unrecorded for lack
  // of a sound, whatever the recording switch did.
  hit->set_stream(tone);
  hit->play();
  audio::vibrate(12, 0.4);
  EXPECT_EQ(audio::played_sounds().size(), 1u);
  EXPECT_EQ(audio::vibrations().size(), 1u);
}

}  // namespace
}  // namespace obb
