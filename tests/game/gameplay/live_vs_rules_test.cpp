// The live game against the literal rules (puzzle's reference, not the steps the game plays):
// random levels whose movable pieces do not touch at the start, random moves made through the real
// input handlers (finger drags, mouse drags, taps with direction keys) only when everything is at
// rest, and after every move the board the game shows must be the board the reference computes,
// and every piece must draw the cells its model piece holds.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "../../puzzle/random_boards.h"
#include "play_harness.h"
#include "puzzle/level_file.h"
#include "puzzle/reference_rules.h"
#include "puzzle/rules.h"

namespace obb {
namespace {

using Shape = std::map<int, std::vector<Cell>>;  // id -> cells, sorted

Shape shape_of(const puzzle::Board& board) {
  Shape out;
  for (const puzzle::Piece& p : board.pieces)
    out[p.id] = test::sorted(p.cells);
  return out;
}

std::string describe(const Shape& s) {
  std::string out;
  for (const auto& [id, cells] : s) {
    out += std::to_string(id) + ":";
    for (const Cell& c : cells)
      out += " (" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    out += "  ";
  }
  return out;
}

// A random level: grown pieces with unique ids >= 0 that do not touch, and barrier cells.
puzzle::LevelFile random_level(std::mt19937& rng) {
  puzzle::testing::BoardRecipe recipe;
  recipe.min_size = 3;
  recipe.max_size = 9;
  recipe.allow_touching = false;
  puzzle::Board board;
  do {
    board = puzzle::testing::random_board(rng, recipe);
    std::erase_if(board.pieces, [](const puzzle::Piece& p) { return p.id < 0; });
  } while (board.pieces.size() < 2);
  puzzle::LevelFile level;
  level.grid_size = board.size;
  level.polyominos.emplace();
  for (const puzzle::Piece& p : board.pieces) {
    puzzle::LevelPiece piece;
    piece.tiles = p.cells;
    piece.poly_id = p.id;
    piece.color = puzzle::Rgb{(p.id * 67) % 256, (p.id * 131) % 256, 200};
    level.polyominos->push_back(piece);
  }
  for (const Cell& c : board.barriers) {
    puzzle::LevelPiece piece;
    piece.tiles = {c};
    piece.piece_type = puzzle::PieceType::barrier();
    level.polyominos->push_back(piece);
  }
  return level;
}

const char* key_name(Cell dir) {
  if (dir == puzzle::RIGHT)
    return "Right";
  if (dir == puzzle::LEFT)
    return "Left";
  if (dir == puzzle::DOWN)
    return "Down";
  return "Up";
}

TEST(LiveGameAgainstRules, RandomLevelsAndMovesEndInTheSameBoard) {
  constexpr int LEVELS = 80;
  constexpr int MOVES = 14;
  for (int seed = 1; seed <= LEVELS; ++seed) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    const std::string text = puzzle::write_level_file(random_level(rng));
    std::optional<puzzle::Board> rules = puzzle::read_level_board(text);
    ASSERT_TRUE(rules.has_value());
    test::PlayHarness play;
    ASSERT_TRUE(play.load("random.json", text)) << text;
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + text);
    ASSERT_EQ(shape_of(play.gm->current_board()), shape_of(*rules));

    std::string moves;
    for (int m = 0; m < MOVES && !rules->is_solved(); ++m) {
      const puzzle::Piece& piece = rules->pieces[rng() % rules->pieces.size()];
      const Cell dir = puzzle::MOVE_DIRECTIONS[rng() % 4];
      const int mode = static_cast<int>(rng() % 3);
      moves += std::to_string(piece.id) + key_name(dir) + "/" + std::to_string(mode) + " ";
      SCOPED_TRACE("moves " + moves);

      Polyomino* live = play.piece(piece.id);
      ASSERT_NE(live, nullptr);
      const Vec2 from = play.center(live->tiles.front());
      const Vec2 to = from + Vec2(dir.x, dir.y) * (1.6 * play.grid->cell_size);
      if (mode == 0) {
        play.swipe(from, to);
      } else if (mode == 1) {
        play.mouse_drag(from, to);
      } else {
        play.tap(from);
        play.key(key_name(dir));
      }
      ASSERT_TRUE(play.settle());
      *rules = puzzle::reference::apply_move(*rules, {piece.id, dir});
      ASSERT_FALSE(puzzle::has_touching_pieces(*rules));
      const puzzle::Board board = play.gm->current_board();
      ASSERT_EQ(board.pieces.size(), rules->pieces.size()) << "ids stay unique";
      ASSERT_EQ(describe(shape_of(board)), describe(shape_of(*rules)));
      // The pieces in list order are the model's pieces in its order, each drawn on its cells.
      const puzzle::Board& model = play.gm->live_board().board();
      const std::vector<Polyomino*> views = play.movables();
      ASSERT_EQ(views.size(), model.pieces.size());
      for (std::size_t i = 0; i < views.size(); ++i) {
        ASSERT_EQ(views[i]->poly_id, model.pieces[i].id);
        ASSERT_EQ(views[i]->tiles, model.pieces[i].cells);
        ASSERT_EQ(views[i]->grid_pos, model.pieces[i].cells.front());
      }
    }
  }
}

}  // namespace
}  // namespace obb
