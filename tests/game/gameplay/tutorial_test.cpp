// The tutorial on a small campaign with a level 0: the first automatic hint at 1.0 s, the closing
// text on the solve and the return to level 1 3.0 s later, and leaving it during the closing text
// (by the level select) or resetting meanwhile (which keeps it running).
#include <gtest/gtest.h>

#include "calls/system_factories.h"
#include "play_harness.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb::test {
namespace {

// Records the tutorial's calls into the hint system, with their moments.
class HintLog : public Node, public HintSystemCalls {
 public:
  static std::vector<std::pair<std::string, double>>& calls() {
    static std::vector<std::pair<std::string, double>> log;
    return log;
  }
  void initialize(SystemRef<HintHost>, SolutionLoader*) override {}
  void set_hint_overlay_parent(Node*) override {}
  void reset_for_new_level() override { calls().emplace_back("reset", now()); }
  void on_player_move_made() override {}
  void show_next_move_hint() override { calls().emplace_back("hint", now()); }
  Label* create_hint_label(const std::string&) override { return nullptr; }

 private:
  double now() const { return tree() != nullptr ? tree()->time_seconds() : 0.0; }
};

// Level 0: a single cell at (0, 0) and one at (3, 0) of a 4 x 4 board; one slide right solves it.
const std::string LEVEL_0 =
    level_json(4, movable(4, 1, {{0, 0}}) + "," + movable(4, 2, {{3, 0}}, "[255, 0, 0]"));
const std::string LEVEL_1 =
    level_json(4, movable(4, 1, {{0, 3}}) + "," + movable(4, 2, {{3, 0}}, "[255, 0, 0]"));

class Tutorial : public ::testing::Test {
 protected:
  Tutorial() {
    HintLog::calls().clear();
    SystemFactories::set("HintManager", [](const std::shared_ptr<Services>& s) {
      auto log = std::make_unique<HintLog>();
      s->hint_manager = log.get();
      return log;
    });
  }
  ~Tutorial() override { SystemFactories::set("HintManager", {}); }

  std::unique_ptr<PlayHarness> start() {
    auto play = std::make_unique<PlayHarness>(std::vector<std::string>{LEVEL_1}, "", true);
    play->roots.write_data("puzzles/level_0.json", LEVEL_0);
    play->frames(1);
    return play;
  }
  static int hints() {
    int n = 0;
    for (const auto& c : HintLog::calls())
      n += c.first == "hint" ? 1 : 0;
    return n;
  }
  // Slides piece 1 right and lets the merge and the win run.
  static void solve(PlayHarness& play) {
    play.tap(play.center(play.piece(1)->tiles.front()));
    play.key("Right");
    ASSERT_TRUE(play.settle());
    play.frames(2);
  }
};

TEST_F(Tutorial, ShowsTheFirstHintAfterOneSecondAndEndsOnLevelOne) {
  auto play = start();
  GameManager& gm = *play->gm;
  gm._on_tutorial_requested();
  const double started = play->now();
  EXPECT_TRUE(gm.is_tutorial_mode());
  EXPECT_EQ(gm.services->level_manager->get_current_level(), 0);
  EXPECT_TRUE(play->hud_log()->called("tutorial_on"));
  play->wait(0.95);
  EXPECT_EQ(hints(), 0);
  play->wait(0.1);
  ASSERT_EQ(hints(), 1);
  EXPECT_NEAR(HintLog::calls().back().second - started, 1.0, 1.5 / 60);
  EXPECT_EQ(gm.tutorial_step(), 1);

  solve(*play);
  EXPECT_TRUE(gm.tutorial_ending());
  EXPECT_TRUE(gm.tutorial_completed());
  EXPECT_EQ(gm.tutorial_step(), 2) << "one completed merge";
  EXPECT_TRUE(play->hud_log()->called("tutorial_text"));
  EXPECT_FALSE(play->hud_log()->called("solved_text")) << "no ordinary completion";
  EXPECT_TRUE(gm.services->save_manager->get_completed_levels().empty());
  play->wait(2.5);
  EXPECT_TRUE(gm.is_tutorial_mode());
  play->wait(1.0);
  EXPECT_FALSE(gm.is_tutorial_mode());
  EXPECT_FALSE(gm.tutorial_ending());
  EXPECT_FALSE(gm.is_level_completing);
  EXPECT_EQ(gm.services->level_manager->get_current_level(), 1);
  EXPECT_EQ(play->hud_log()->calls.back(), "tutorial_off");
  EXPECT_EQ(gm.level_label(), "1");
}

TEST_F(Tutorial, LeavingDuringTheClosingTextStaysWhereThePlayerWent) {
  auto play = start();
  GameManager& gm = *play->gm;
  gm._on_tutorial_requested();
  play->wait(1.1);
  solve(*play);
  ASSERT_TRUE(gm.tutorial_ending());
  play->roots.write_data("puzzles/level_2.json", LEVEL_1);
  gm._on_level_selected_from_menu(1);
  EXPECT_FALSE(gm.is_tutorial_mode());
  EXPECT_FALSE(gm.tutorial_ending());
  EXPECT_TRUE(play->hud_log()->called("tutorial_off"));
  const int reloads = gm.level_serial();
  play->wait(3.5);
  EXPECT_EQ(gm.level_serial(), reloads) << "no jump to level 1 after leaving";
  EXPECT_FALSE(gm.is_tutorial_mode());
}

TEST_F(Tutorial, AResetDuringTheClosingTextStillEndsTheTutorial) {
  auto play = start();
  GameManager& gm = *play->gm;
  gm._on_tutorial_requested();
  play->wait(1.1);
  solve(*play);
  ASSERT_TRUE(gm.tutorial_ending());
  play->key("R");
  EXPECT_TRUE(gm.is_tutorial_mode());
  EXPECT_EQ(gm.services->level_manager->get_current_level(), 0);
  play->wait(3.5);
  EXPECT_FALSE(gm.is_tutorial_mode());
  EXPECT_EQ(gm.services->level_manager->get_current_level(), 1);
}

}  // namespace
}  // namespace obb::test
