// The title sequence on the real title level: the moments of its steps on the virtual clock, the
// speed that divides only the step waits, and the skip by a tap.
#include "title/splash_controller.h"
#include "gameplay/game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/scenes.h"
#include "engine/audio.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "file_roots.h"
#include "temp_dir.h"

namespace obb {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class TitleSequence : public ::testing::Test {
 protected:
  // The title scene hands over to the play scene through this static factory. It outlives the
  // fixture, so the destructor sets an empty one to keep it from reaching later tests.
  TitleSequence() {
    roots.write_data(
        "puzzles/splash_level.json",
        test::read_text(std::filesystem::path(OBB_SOURCE_DIR) / "data/puzzles/splash_level.json"));
    GameManager::set_play_scene_factory([] { return make_play_scene(); });
  }
  ~TitleSequence() override { GameManager::set_play_scene_factory({}); }

  // The speed is set while the scene is being built, before the tree takes it over, so no step of
  // the sequence can start at another speed.
  void start(double speed) {
    tree.set_screen_size({720, 1280});
    tree.change_scene([speed] {
      std::unique_ptr<Node> scene = make_title_scene();
      dynamic_cast<SplashController*>(scene->find_child("SplashController"))->animation_speed =
          speed;
      return scene;
    });
    gm = dynamic_cast<GameManager*>(tree.current_scene());
    splash = dynamic_cast<SplashController*>(gm->find_child("SplashController"));
  }
  void frame() { tree.frame_at(static_cast<double>(++tick) * FRAME); }
  double now() const { return static_cast<double>(tick) * FRAME; }
  // A merge can remove a piece while its handle is still listed, so alive() is asked before the
  // handle is followed.
  bool sliding(int id) const {
    for (const Handle<Polyomino>& h : gm->polyominoes) {
      if (h.alive() && h->poly_id == id && h->is_sliding)
        return true;
    }
    return false;
  }

  // The moments, from the start of the sequence, when these things first happen.
  struct Moments {
    std::optional<double> start, wave_1, drop_6, drop_7, merge;
  };
  // Runs at most 900 frames, 15 seconds of virtual time, and stops early once the title scene is
  // replaced. A moment that never came stays empty, which the callers assert on before they
  // subtract.
  Moments run_sequence() {
    Moments m;
    auto mark = [this](std::optional<double>& at, bool happened) {
      if (!at && happened)
        at = now();
    };
    for (int i = 0; i < 15 * 60 && tree.current_scene() == gm; ++i) {
      frame();
      // The scene change frees the title scene, so gm and splash must not be read after it; only
      // the pointer value is compared.
      if (tree.current_scene() != gm)
        break;
      mark(m.start, splash->sequence_index >= 1);
      mark(m.wave_1, sliding(12));
      mark(m.drop_6, sliding(6));
      mark(m.drop_7, sliding(7));
      mark(m.merge, gm->polyominoes.size() == 1);
    }
    return m;
  }

  test::FileRoots roots;
  console::Capture console;
  SceneTree tree;
  std::int64_t tick = 0;
  GameManager* gm = nullptr;
  SplashController* splash = nullptr;
};

TEST_F(TitleSequence, StepsRunAtTheirMomentsAndEndInThePlayScene) {
  start(1.0);
  const Moments m = run_sequence();
  ASSERT_TRUE(m.start && m.wave_1 && m.drop_6 && m.drop_7 && m.merge);
  // Moments are only seen at frame ends, so a difference can be off by up to a frame; 1.5 frames
  // is 0.025 s. The wait of 1.6 s is 96 frames, and at double speed 48.
  EXPECT_NEAR(*m.wave_1 - *m.start, 1.6, 1.5 * FRAME);
  EXPECT_NEAR(*m.drop_7 - *m.drop_6, 0.08, 1.5 * FRAME);
  EXPECT_GT(*m.merge, *m.drop_7);
  // The title level has passed; the play scene has taken over.
  EXPECT_NE(tree.current_scene(), nullptr);
  EXPECT_NE(dynamic_cast<GameManager*>(tree.current_scene()), nullptr);
  EXPECT_FALSE(dynamic_cast<GameManager*>(tree.current_scene())->is_splash_screen);
}

TEST_F(TitleSequence, DoubleSpeedHalvesTheStepWaitsOnly) {
  start(2.0);
  const Moments m = run_sequence();
  ASSERT_TRUE(m.start && m.wave_1 && m.drop_6 && m.drop_7);
  EXPECT_NEAR(*m.wave_1 - *m.start, 0.8, 1.5 * FRAME);
  // 0.08 s is 4.8 frames, so the measured gap is 4 or 5 frames; a halved gap of 0.04 s would fall
  // outside the tolerance.
  EXPECT_NEAR(*m.drop_7 - *m.drop_6, 0.08, 1.5 * FRAME) << "the drop spacing does not change";
}

TEST_F(TitleSequence, ATapInTheFirstSecondsSkipsBeforeAnyLetterMoves) {
  start(1.0);
  for (int i = 0; i < 60; ++i)
    frame();
  ASSERT_EQ(splash->sequence_index, 1);
  // No letter has slid: none has played its hit.
  audio::set_recording(true);
  audio::clear_records();
  // The raw pointer would dangle once the scene is freed, while the handle can still be asked
  // whether its node lives.
  const Handle<SplashController> title = splash;
  tree.push_input(TouchEvent{0, true, {360, 640}});
  frame();  // the title scene is freed at the end of this frame
  EXPECT_FALSE(title.alive());
  EXPECT_TRUE(audio::played_sounds().empty());
  // Recording is global, so it is switched off before the ASSERT below, which could leave the test
  // early.
  audio::set_recording(false);
  auto* play = dynamic_cast<GameManager*>(tree.current_scene());
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(play->is_splash_screen);
  EXPECT_TRUE(console.contains("Skip requested!"));
}

TEST(FlipTiles, MirrorsAboutTheMiddleOfTheCellsOwnExtent) {
  EXPECT_TRUE(GameManager::flip_tiles_horizontal({}).empty());
  // The columns run from 3 to 6, so x becomes 3 + 6 - x: 3 to 6, 4 to 5, 6 to 3. Rows and cell
  // order stay.
  EXPECT_EQ(GameManager::flip_tiles_horizontal({{3, 0}, {4, 0}, {6, 2}}),
            (std::vector<Cell>{{6, 0}, {5, 0}, {3, 2}}));
}

}  // namespace
}  // namespace obb
