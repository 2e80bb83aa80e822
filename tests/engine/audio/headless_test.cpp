// A headless run keeps a record of what it plays and opens no audio device for it, although
// SDL's dummy driver is there to be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/console.h"
#include "sound_files.h"

namespace obb {
namespace {

// Plays a sound as it enters the tree and asks for a file that is not there; notes on every
// frame whether SDL's audio is up.
class PlayingScene : public Node {
 public:
  static inline bool audio_was_up = false;

  void enter_tree() override {
    auto* player = add_child(std::make_unique<AudioPlayer>("UIPlayer"));
    player->set_volume_db(-10.0);
    player->set_stream(Sound::load("sounds/tone.wav"));
    player->play();
    missing_ = Sound::load("sounds/missing.wav");
  }
  void process(double /*dt*/) override {
    audio_was_up = audio_was_up || SDL_WasInit(SDL_INIT_AUDIO) != 0;
  }

 private:
  SoundRef missing_;
};

TEST(HeadlessAudio, ARunRecordsItsSoundsWithoutOpeningADevice) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // a device that could be opened
  test::SoundData data;
  std::ofstream(data.root() / "script.txt") << "frames 3\n";
  AppOptions options;
  options.headless = true;
  options.script_path = (data.root() / "script.txt").string();
  options.data_dir = data.root().string();
  options.user_dir = (data.root() / "user").string();
  console::Capture capture;
  ASSERT_EQ(App(options).run([] { return std::make_unique<PlayingScene>(); }), 0);

  EXPECT_FALSE(PlayingScene::audio_was_up);
  EXPECT_FALSE(audio::device_open());
  ASSERT_EQ(audio::played_sounds().size(), 1u);
  EXPECT_EQ(audio::played_sounds()[0].path, "sounds/tone.wav");
  EXPECT_EQ(audio::played_sounds()[0].player, "UIPlayer");
  EXPECT_EQ(audio::played_sounds()[0].volume_db, -10.0);
  EXPECT_TRUE(capture.contains("Sound: cannot load sounds/missing.wav: no such file"));
  EXPECT_FALSE(capture.contains("no audio device"));
}

}  // namespace
}  // namespace obb
