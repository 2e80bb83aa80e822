/*
 * Checks which sound and which vibration SoundManager gives for game events, depending on the
 * platform, the sound and vibration switches and the files present. A test calls start, which sets
 * the platform, fills the data root with sound files and only then adds the manager, since missing
 * files are reported while it starts. The play methods leave their traces in the audio records,
 * which played and vibrated turn into lists that compare easily. Those records and the platform
 * source are shared between tests, so the fixture clears them.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/os.h"
#include "engine/scene_tree.h"
#include "file_roots.h"

namespace obb {
namespace {

// The defaulted comparison lets whole lists be checked at once, in the order of the calls.
struct Vib {
  int ms;
  double amplitude;
  bool operator==(const Vib&) const = default;
};

// A sound manager in a tree, over a data root holding copies of the game's own sound files
// (all five, or all but those named), on a given platform, with sound and vibration recording on.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    audio::set_headless(true);
    audio::set_recording(true);
    audio::clear_records();
  }
  ~SoundManagerTest() override {
    os::set_platform_name_source({});
    audio::clear_records();
  }

  SoundManager* start(const std::string& platform, std::vector<std::string> missing = {}) {
    os::set_platform_name_source([platform] { return platform; });
    const std::filesystem::path packaged = std::filesystem::path(OBB_SOURCE_DIR) / "data/sounds";
    std::filesystem::create_directories(roots_.data_dir() / "sounds");
    for (const auto& entry : std::filesystem::directory_iterator(packaged)) {
      const std::string name = entry.path().filename().string();
      // Names in missing are bare file names. copy_file throws if the target exists, so a second
      // start in one test needs the sounds folder emptied first.
      if (std::find(missing.begin(), missing.end(), name) == missing.end())
        std::filesystem::copy_file(entry.path(), roots_.data_dir() / "sounds" / name);
    }
    return tree_.root()->add_child(std::make_unique<SoundManager>());
  }

  static std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const audio::PlayedSound& s : audio::played_sounds())
      out.push_back(s.player + ":" + s.path);
    return out;
  }
  static std::vector<Vib> vibrated() {
    std::vector<Vib> out;
    for (const audio::Vibration& v : audio::vibrations())
      out.push_back({v.duration_ms, v.amplitude});
    return out;
  }

  test::FileRoots roots_;
  SceneTree tree_;
};

TEST_F(SoundManagerTest, PlayersCarryTheirNamesAndVolumes) {
  SoundManager* sounds = start("Android");
  sounds->play_button_click();
  sounds->play_piece_merge();
  sounds->play_level_complete();
  sounds->play_piece_hit();
  ASSERT_EQ(audio::played_sounds().size(), 4u);
  const std::vector<std::pair<std::string, double>> expected = {
      {"UIPlayer", -10.0}, {"MergePlayer", 0.0}, {"CompletionPlayer", -15.0}, {"HitPlayer", -7.0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(audio::played_sounds()[i].player, expected[i].first);
    EXPECT_EQ(audio::played_sounds()[i].volume_db, expected[i].second);
  }
  EXPECT_EQ(played(),
            (std::vector<std::string>{"UIPlayer:sounds/click.mp3", "MergePlayer:sounds/merge.wav",
                                      "CompletionPlayer:sounds/applause_short.wav",
                                      "HitPlayer:sounds/hit.wav"}));
}

TEST_F(SoundManagerTest, FeedbackWithSoundOnAndOffOnAPhone) {
  SoundManager* sounds = start("iOS");
  sounds->play_piece_press();
  sounds->play_button_click();
  sounds->play_celebration_burst();
  EXPECT_EQ(played(),
            (std::vector<std::string>{"UIPlayer:sounds/click.mp3", "UIPlayer:sounds/click.mp3"}));
  EXPECT_EQ(vibrated(), (std::vector<Vib>{{18, 0.6}, {70, 1.0}}));

  audio::clear_records();
  sounds->set_sound_enabled(false);
  sounds->play_piece_press();
  sounds->play_button_click();
  sounds->play_celebration_burst();
  sounds->play_piece_merge();
  sounds->play_piece_hit();
  sounds->play_level_complete();
  EXPECT_TRUE(played().empty());
  // With the sound off, the button click vibrates for 12 ms instead; with it on, it gave no
  // vibration. Merge, hit and completion add nothing.
  EXPECT_EQ(vibrated(), (std::vector<Vib>{{18, 0.6}, {12, 0.4}, {70, 1.0}}));

  audio::clear_records();
  sounds->set_haptics_enabled(false);
  sounds->play_piece_press();
  sounds->play_button_click();
  EXPECT_TRUE(vibrated().empty());
}

TEST_F(SoundManagerTest, TheDesktopNeverVibratesAndTheWebDoes) {
  SoundManager* desktop = start("Linux");
  // Sound off is the case in which all three calls below vibrate on a phone, so it is the strict
  // one to test here.
  desktop->set_sound_enabled(false);
  desktop->play_piece_press();
  desktop->play_button_click();
  desktop->play_celebration_burst();
  EXPECT_TRUE(vibrated().empty());

  // The manager stays the same, so this also shows that the platform is asked for when feedback is
  // given and not remembered from the start.
  os::set_platform_name_source([] { return std::string("Web"); });
  desktop->play_celebration_burst();
  EXPECT_EQ(vibrated(), (std::vector<Vib>{{70, 1.0}}));
}

TEST_F(SoundManagerTest, MergesAlternateAndAMissingFileLeavesTheOtherPlaying) {
  SoundManager* sounds = start("Linux");
  for (int i = 0; i < 3; ++i)
    sounds->play_piece_merge();
  sounds->set_sound_enabled(false);
  sounds->play_piece_merge();  // silent: the alternation does not move
  sounds->set_sound_enabled(true);
  sounds->play_piece_merge();
  // The silent call comes fourth. Had it moved the alternation, the last entry would be merge.wav
  // instead of merge2.wav.
  EXPECT_EQ(played(), (std::vector<std::string>{
                          "MergePlayer:sounds/merge.wav", "MergePlayer:sounds/merge2.wav",
                          "MergePlayer:sounds/merge.wav", "MergePlayer:sounds/merge2.wav"}));
  tree_.root()->remove_child(sounds);

  for (const char* missing : {"merge.wav", "merge2.wav"}) {
    SCOPED_TRACE(missing);
    audio::clear_records();
    // The copies of the last start must go, both to avoid a clash and so that the file named
    // missing really is absent.
    std::filesystem::remove_all(roots_.data_dir() / "sounds");
    console::Capture console;
    SoundManager* partial = start("Linux", {missing});
    EXPECT_TRUE(console.contains(missing));
    for (int i = 0; i < 3; ++i)
      partial->play_piece_merge();
    const std::string other = std::string(missing) == "merge.wav" ? "merge2.wav" : "merge.wav";
    // With one of the two files absent, the other takes all three turns, so no merge is silent.
    EXPECT_EQ(played(), std::vector<std::string>(3, "MergePlayer:sounds/" + other));
    partial->play_button_click();  // the other sounds are unaffected
    EXPECT_EQ(played().back(), "UIPlayer:sounds/click.mp3");
    tree_.root()->remove_child(partial);
  }
}

}  // namespace
}  // namespace obb
