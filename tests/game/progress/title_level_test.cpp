/*
 * Checks how load_title_level() turns puzzles/splash_level.json into a TitleLevel. The first test
 * writes that file twice through FileRoots and loads it after each write, once leaving the grid
 * size and level colour to their defaults and once setting them. The second test points the data
 * root at the source tree's data folder and loads the title kept there. In both, the data must be
 * in place before the load.
 */
#include "progress/title_level.h"

#include <gtest/gtest.h>

#include "file_roots.h"

namespace obb {
namespace {

TEST(TitleLevel, TakesItsOwnDefaultsAndStoredCells) {
  test::FileRoots roots;
  // Four entries go in and three pieces come out. The entry without tiles is dropped, so indexes 0
  // to 2 below still match the first three entries.
  roots.write_data("puzzles/splash_level.json", R"({"polyominos": [
    {"tiles": [[0, 0], [1, 0]], "poly_id": 0, "color": [255, 0, 0]},
    {"tiles": [[5, 29]], "piece_type": 7},
    {"tiles": [[2, 2]], "piece_type": "BARRIER", "poly_id": 4},
    {"tiles": []}
  ]})");
  const std::optional<TitleLevel> title = load_title_level();
  ASSERT_TRUE(title);
  EXPECT_EQ(title->grid_size, 30);
  ASSERT_EQ(title->pieces.size(), 3u);
  EXPECT_EQ(title->pieces[0].tiles, (std::vector<Cell>{{0, 0}, {1, 0}}));  // not flipped
  EXPECT_EQ(title->pieces[0].color, Color(1, 0, 0, 1));
  const Color grey = Color::from_bytes(100, 100, 100);
  EXPECT_EQ(title->pieces[1].color, grey);
  EXPECT_TRUE(title->pieces[1].piece_type.is_movable());  // a type that is no text is the default
  // The second entry has no poly_id, and -1 marks that.
  EXPECT_EQ(title->pieces[1].poly_id, -1);
  // Barriers keep their id and the level colour; nothing groups or greys them.
  EXPECT_TRUE(title->pieces[2].piece_type.is_barrier());
  EXPECT_EQ(title->pieces[2].poly_id, 4);
  EXPECT_EQ(title->pieces[2].color, grey);

  // The same path is written again, so this load must read the file anew. The piece has no colour
  // of its own and takes level_color: bytes [0, 0, 255] become (0, 0, 1, 1).
  roots.write_data("puzzles/splash_level.json",
                   R"({"grid_size": 12, "level_color": [0, 0, 255], "polyominos": [
                        {"tiles": [[3, 4]]}]})");
  const std::optional<TitleLevel> own = load_title_level();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->grid_size, 12);
  EXPECT_EQ(own->pieces[0].color, Color(0, 0, 1, 1));
}

TEST(TitleLevel, TheShippedTitleSpellsSeventeenLetters) {
  test::FileRoots roots;
  files::set_data_root(OBB_SOURCE_DIR "/data");
  const std::optional<TitleLevel> title = load_title_level();
  ASSERT_TRUE(title);
  EXPECT_EQ(title->grid_size, 30);
  ASSERT_EQ(title->pieces.size(), 17u);
  // The ids run 0 to 16 in piece order, so a reordered or doubled entry in the data fails here.
  for (int id = 0; id < 17; ++id)
    EXPECT_EQ(title->pieces[static_cast<std::size_t>(id)].poly_id, id);
}

}  // namespace
}  // namespace obb
