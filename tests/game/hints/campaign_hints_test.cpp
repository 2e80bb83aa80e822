// Next-move hints as a new player would follow them on shipped campaign levels, through the real
// controller: taken one after another from the start they solve the level, and from boards off the
// recorded routes they lead back onto a route and then solve it.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "hint_fixture.h"
#include "puzzle/hint_bridge.h"
#include "puzzle/rules.h"
#include "temp_dir.h"

namespace obb::test {
namespace {

namespace fs = std::filesystem;

const fs::path PUZZLES = fs::path(OBB_SOURCE_DIR) / "data" / "puzzles";

// The campaign up to `level`, with every solution file of `level`, playing `level`.
std::unique_ptr<HintScene> campaign_scene(int level) {
  std::vector<std::string> levels;
  for (int n = 1; n <= level; ++n)
    levels.push_back(read_text(PUZZLES / ("level_" + std::to_string(n) + ".json")));
  auto scene = std::make_unique<HintScene>(levels, std::vector<std::vector<std::string>>{}, level);
  const std::string stem = "level_" + std::to_string(level) + "_solution";
  for (const auto& entry : fs::directory_iterator(PUZZLES)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(stem) && name.ends_with(".json"))
      scene->play->roots.write_data("puzzles/" + name, read_text(entry.path()));
  }
  scene->hints()->reset_for_new_level();
  return scene;
}

// Asks for the next move and makes it; a failure (with the label shown) when no arrow came.
::testing::AssertionResult hinted_move(HintScene& s) {
  s.request(HintManager::SHOW_NEXT_MOVE);
  const std::vector<ShownArrow> arrows = s.arrows();
  if (arrows.size() != 1) {
    const std::vector<std::string> labels = s.labels();
    return ::testing::AssertionFailure() << "no arrow: " << (labels.empty() ? "" : labels.front());
  }
  s.slide(arrows.front().piece_id, arrows.front().dir);
  return ::testing::AssertionSuccess();
}

// Follows next-move hints until one piece is left.
::testing::AssertionResult follow_hints(HintScene& s, int max_moves) {
  for (int i = 0; i < max_moves && s.play->movables().size() > 1; ++i) {
    if (::testing::AssertionResult r = hinted_move(s); !r)
      return r << " after " << i << " moves";
  }
  if (s.play->movables().size() == 1)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not solved in " << max_moves << " moves";
}

class CampaignHints : public ::testing::TestWithParam<int> {};

TEST_P(CampaignHints, FollowedFromTheStartTheySolveTheLevel) {
  std::unique_ptr<HintScene> s = campaign_scene(GetParam());
  ASSERT_TRUE(s->hints()->get_hint_status().has_solution);
  EXPECT_TRUE(follow_hints(*s, 60));
}

TEST_P(CampaignHints, FromBoardsOffTheRouteTheyLeadBackOntoIt) {
  std::unique_ptr<HintScene> s = campaign_scene(GetParam());
  std::mt19937 rng(static_cast<unsigned>(GetParam()));
  // Moves off every recorded route, none of them merging: one on the larger boards, where two can
  // leave the routes beyond the search's reach.
  const int off_moves = GetParam() < 30 ? 2 : 1;
  for (int off = 0; off < off_moves; ++off) {
    const puzzle::Board board = s->play->gm->current_board();
    std::vector<puzzle::Move> quiet;
    for (const puzzle::Move& m : puzzle::generate_valid_moves(board)) {
      if (puzzle::apply_move(board, m).pieces.size() == board.pieces.size() &&
          s->hints()->solution_atlas.find(puzzle::apply_move(board, m)) == nullptr)
        quiet.push_back(m);
    }
    ASSERT_FALSE(quiet.empty());
    const puzzle::Move m = quiet[rng() % quiet.size()];
    s->slide(m.id, m.dir);
  }
  ASSERT_EQ(s->hints()->solution_atlas.find(s->play->gm->current_board()), nullptr);

  bool back_on_route = false;
  for (int i = 0; i < puzzle::BRIDGE_MAX_DEPTH && !back_on_route; ++i) {
    ASSERT_TRUE(hinted_move(*s));
    back_on_route = s->hints()->solution_atlas.find(s->play->gm->current_board()) != nullptr ||
                    s->play->movables().size() == 1;
  }
  EXPECT_TRUE(back_on_route);
  EXPECT_TRUE(follow_hints(*s, 60));
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignHints, ::testing::Values(3, 9, 14, 20, 33));

}  // namespace
}  // namespace obb::test
