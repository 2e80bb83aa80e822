// Hint requests through the real play scene: the next move from the atlas (with ids remapped after
// merges), from the bridge search, on solved, blocked and off-route boards; the final shape; the
// one-frame wait; the step counter; the tutorial's follow-up; and the failures.
#include <gtest/gtest.h>

#include "hint_fixture.h"
#include "hint_reference.h"
#include "puzzle/level_file.h"
#include "puzzle/solution_file.h"

namespace obb::test {
namespace {

using puzzle::DOWN;
using puzzle::LEFT;
using puzzle::RIGHT;
using puzzle::UP;

// Piece 3 drops onto piece 2 (they merge as 2), then the merged piece, named 3 by the file, slides
// right against piece 1.
const std::string ROUTE_LEVEL = level_json(
    5, movable(5, 3, {{0, 0}}) + ", " + movable(5, 1, {{4, 2}}) + ", " + movable(5, 2, {{0, 4}}));
const std::string ROUTE_SOLUTION =
    R"({"moves": [[3, [0, -1]], [3, [1, 0]]], "solution_length": 2})";

// A second level, to change to: piece 1 must go left.
const std::string OTHER_LEVEL =
    level_json(4, movable(4, 1, {{3, 0}}) + ", " + movable(4, 2, {{0, 0}}));
const std::string OTHER_SOLUTION = R"({"moves": [[1, [-1, 0]]]})";

TEST(HintRequests, TheAtlasAnswersAlongTheRouteOnWhicheverPieceMakesTheProgress) {
  HintScene s({ROUTE_LEVEL}, {{ROUTE_SOLUTION}});
  s.request(HintManager::SHOW_NEXT_MOVE);
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{3, DOWN}}));
  EXPECT_EQ(s.labels(), (std::vector<std::string>{HintManager::MOVE_TEXT}));

  // After the merge the file still names piece 3; the live piece is 2.
  s.slide(3, DOWN);
  s.request(HintManager::SHOW_NEXT_MOVE);
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{2, RIGHT}}));
  EXPECT_EQ(s.used, (std::vector<std::string>{"SHOW_NEXT_MOVE", "SHOW_NEXT_MOVE"}));
  EXPECT_EQ(s.hints()->get_hint_status().hints_used, 2);

  s.slide(2, RIGHT);
  ASSERT_EQ(s.play->movables().size(), 1u);
  s.request(HintManager::SHOW_NEXT_MOVE);
  EXPECT_TRUE(s.arrows().empty());
  EXPECT_EQ(s.labels(), (std::vector<std::string>{HintManager::DONE_TEXT}));
  EXPECT_EQ(s.used.size(), 3u);
}

TEST(HintRequests, OffTheRouteTheBridgeSearchAnswersAsTheReferenceDoes) {
  HintScene s({ROUTE_LEVEL}, {{ROUTE_SOLUTION}});
  const puzzle::Board initial = *puzzle::read_level_board(ROUTE_LEVEL);
  const auto atlas = puzzle::reference::rebuild_solution_atlas(
      initial, {*puzzle::parse_solution_file(ROUTE_SOLUTION)->moves});

  // One move off: the first move, in move order, back onto the route.
  s.slide(1, LEFT);
  s.request(HintManager::SHOW_NEXT_MOVE);
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{1, RIGHT}}));

  // Further off: the least total cost within reach.
  s.slide(3, RIGHT);
  const puzzle::NextMoveHint expected =
      puzzle::reference::choose_next_move(s.play->gm->current_board(), atlas);
  ASSERT_EQ(expected.outcome, puzzle::NextMoveOutcome::BRIDGE_MOVE);
  s.request(HintManager::SHOW_NEXT_MOVE);
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{expected.move.id, expected.move.dir}}));
  EXPECT_EQ(s.used.size(), 2u);
}

TEST(HintRequests, BlockedAndOffRouteBoardsExplainAndCountNoHint) {
  struct Case {
    const char* name;
    std::string level;
    std::string solution;
    const char* text;
  };
  const Case cases[] = {
      // No piece can move: barriers on both free sides of each.
      {"blocked",
       level_json(2, movable(2, 1, {{0, 0}}) + ", " + movable(2, 2, {{1, 1}}) + ", " +
                         barrier(2, {{1, 0}, {0, 1}})),
       R"({"moves": [[1, [1, 0]]]})", HintManager::BLOCKED_TEXT},
      // The only recorded board is the last of a file, with pieces left: no route to follow.
      {"off route", ROUTE_LEVEL, R"({"moves": []})", HintManager::OFF_ROUTE_TEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HintScene s({c.level}, {{c.solution}});
    s.request(HintManager::SHOW_NEXT_MOVE);
    EXPECT_TRUE(s.arrows().empty());
    EXPECT_EQ(s.labels(), (std::vector<std::string>{c.text}));
    EXPECT_TRUE(s.used.empty());
    EXPECT_EQ(s.hints()->get_hint_status().hints_used, 0);
    EXPECT_FALSE(s.hints()->is_processing_hint);
  }
}

TEST(HintRequests, WithoutASolutionFileBothKindsFailWithTheReason) {
  HintScene s({ROUTE_LEVEL}, {});
  EXPECT_FALSE(s.hints()->get_hint_status().has_solution);
  for (int kind : {HintManager::SHOW_NEXT_MOVE, HintManager::SHOW_SOLUTION_STATE})
    s.request(kind);
  EXPECT_EQ(s.failed, (std::vector<std::string>(2, HintManager::NO_SOLUTION_TEXT)));
  EXPECT_TRUE(s.play->console.contains("Hint failed: No solution available for this level"));
  EXPECT_TRUE(s.labels().empty());
  EXPECT_TRUE(s.used.empty());
}

TEST(HintRequests, TheFinalShapeIsWhereThePrimarySolutionLeavesTheMergedPiece) {
  // An alternate file takes another route; the final shape follows the primary one.
  HintScene s({ROUTE_LEVEL}, {{ROUTE_SOLUTION, R"({"moves": [[1, [-1, 0]]]})"}});
  s.request(HintManager::SHOW_SOLUTION_STATE);
  EXPECT_EQ(sorted(s.outline()), (std::vector<Cell>{{4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(s.labels(), (std::vector<std::string>{HintManager::FINAL_SHAPE_TEXT}));
  EXPECT_EQ(s.hints()->visuals.outline_visuals.size(), 8u);
  EXPECT_EQ(s.used, (std::vector<std::string>{"SHOW_SOLUTION_STATE"}));

  // A level file that cannot be read has no initial board, so no shape; the hint still counts.
  s.play->roots.write_data("puzzles/level_1.json", "not json");
  s.play->gm->services->level_manager->reset_level();
  s.request(HintManager::SHOW_SOLUTION_STATE);
  EXPECT_TRUE(s.outline().empty());
  EXPECT_EQ(s.labels(), (std::vector<std::string>{HintManager::NO_FINAL_SHAPE_TEXT}));
  EXPECT_TRUE(s.play->console.contains("HintManager: Could not load initial level state"));
  EXPECT_EQ(s.used.size(), 2u);
}

TEST(HintRequests, ARequestDuringTheOneFrameWaitIsIgnored) {
  HintScene s({ROUTE_LEVEL}, {{ROUTE_SOLUTION}});
  s.hints()->request_hint(HintManager::SHOW_NEXT_MOVE);
  EXPECT_TRUE(s.hints()->is_processing_hint);
  s.hints()->request_hint(HintManager::SHOW_SOLUTION_STATE);
  s.hints()->request_hint(HintManager::SHOW_NEXT_MOVE);
  EXPECT_TRUE(s.arrows().empty());  // nothing is chosen before the frame
  s.play->frames(1);
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{3, DOWN}}));
  EXPECT_TRUE(s.outline().empty());
  EXPECT_EQ(s.used.size(), 1u);
  EXPECT_FALSE(s.hints()->is_processing_hint);
}

TEST(HintRequests, ALevelChangeDuringTheWaitGivesTheHintForTheNewLevel) {
  HintScene s({ROUTE_LEVEL, OTHER_LEVEL}, {{ROUTE_SOLUTION}, {OTHER_SOLUTION}});
  s.hints()->request_hint(HintManager::SHOW_NEXT_MOVE);
  s.play->gm->next_level();
  s.play->frames(1);
  EXPECT_EQ(s.play->gm->services->level_manager->get_current_level(), 2);
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{1, LEFT}}));
  EXPECT_EQ(s.hints()->get_hint_status().hints_used, 1);
  EXPECT_TRUE(s.play->console.contains("HintManager: Solution loading succeeded"));
}

TEST(HintRequests, EveryFinishedSlideCountsAStepUpToTheSolutionsLength) {
  HintScene s({ROUTE_LEVEL}, {{ROUTE_SOLUTION}});
  EXPECT_EQ(s.hints()->get_hint_status().solution_length, 2);
  s.slide(3, UP);  // blocked at the top edge: still a finished slide
  EXPECT_EQ(s.hints()->get_hint_status().solution_step, 1);
  s.slide(3, LEFT);
  s.slide(1, UP);
  EXPECT_EQ(s.hints()->get_hint_status().solution_step, 2);

  // A new level starts the count and the hint count again.
  s.request(HintManager::SHOW_NEXT_MOVE);
  s.hints()->reset_for_new_level();
  const HintStatus status = s.hints()->get_hint_status();
  EXPECT_EQ(status.solution_step, 0);
  EXPECT_EQ(status.hints_used, 0);
  EXPECT_TRUE(s.arrows().empty());
}

// The controller as the hint manager sees it, with the tutorial's flags set by the test.
class TutorialHost : public Node, public HintHost {
 public:
  explicit TutorialHost(const GameManager& gm) : gm_(gm) {}
  bool tutorial = true;
  bool ending = false;
  const std::vector<Handle<Polyomino>>& get_all_polyominoes() const override {
    return gm_.get_all_polyominoes();
  }
  puzzle::Board current_board() const override { return gm_.current_board(); }
  bool is_board_solved() const override { return gm_.is_board_solved(); }
  bool get_is_tutorial_mode() const override { return tutorial; }
  bool get_tutorial_ending() const override { return ending; }

 private:
  const GameManager& gm_;
};

TEST(HintRequests, InTheTutorialTheNextHintFollowsEachSlideAfterASecond) {
  HintScene s({ROUTE_LEVEL}, {{ROUTE_SOLUTION}});
  auto* host = s.play->gm->emplace_child<TutorialHost>(*s.play->gm);
  s.hints()->game_manager = host;
  s.hints()->show_next_move_hint();
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{3, DOWN}}));

  s.slide(3, UP);  // blocked: a step all the same
  EXPECT_TRUE(s.arrows().empty());
  s.play->wait(HintManager::TUTORIAL_HINT_DELAY_S);
  EXPECT_EQ(s.arrows(), (std::vector<ShownArrow>{{3, DOWN}}));

  // Ending the tutorial during the wait cancels the follow-up.
  host->ending = true;
  s.slide(3, UP);
  s.play->wait(HintManager::TUTORIAL_HINT_DELAY_S + 0.1);
  EXPECT_TRUE(s.arrows().empty());

  // No follow-up once the steps reach the solution's length.
  s.hints()->reset_for_new_level();
  host->ending = false;
  s.slide(3, DOWN);
  s.slide(2, RIGHT);
  s.play->wait(HintManager::TUTORIAL_HINT_DELAY_S + 0.1);
  EXPECT_TRUE(s.labels().empty());
  EXPECT_TRUE(s.used.empty());  // the tutorial's hints are not counted
}

}  // namespace
}  // namespace obb::test
