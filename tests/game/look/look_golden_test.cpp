// Golden screenshots of the play scene, headless on the virtual clock with a fixed seed: a level in
// each background type and in the playfield mode, a pressed piece, pieces with holes, with cells
// that meet only at a corner and with concave corners, and a frame in the middle of the explode.
// Each run plays a small level of its own through the real binary's scene; OBB_UPDATE_GOLDEN=1
// writes the images it takes over the golden ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "engine/app.h"
#include "golden_image.h"
#include "obb/types.h"
#include "temp_dir.h"

namespace obb {
namespace {

struct LevelPiece {
  std::vector<Cell> cells;  // board cells, y downward
  const char* type;
  int id;
  int r, g, b;
};

// A level file; level files count y upward from the bottom row.
std::string level_json(const std::vector<LevelPiece>& pieces, int grid_size) {
  std::string out =
      "{\"grid_size\": " + std::to_string(grid_size) + ", \"difficulty\": 1.0, \"polyominos\": [";
  for (size_t i = 0; i < pieces.size(); ++i) {
    const LevelPiece& p = pieces[i];
    out += i ? ", " : "";
    out += "{\"tiles\": [";
    for (size_t k = 0; k < p.cells.size(); ++k) {
      out += k ? ", " : "";
      out += "[";
      out += std::to_string(p.cells[k].x);
      out += ", ";
      out += std::to_string(grid_size - 1 - p.cells[k].y);
      out += "]";
    }
    out += "], \"piece_type\": \"";
    out += p.type;
    out += "\"";
    if (p.id >= 0) {
      out += ", \"poly_id\": ";
      out += std::to_string(p.id);
      out += ", \"color\": [";
      out += std::to_string(p.r);
      out += ", ";
      out += std::to_string(p.g);
      out += ", ";
      out += std::to_string(p.b);
      out += "]";
    }
    out += "}";
  }
  return out + "]}";
}

// Barriers on the left edge, in the middle and in a corner, and five pieces of different shapes.
const std::vector<LevelPiece> SHOWCASE{
    {{{0, 3}, {0, 4}}, "BARRIER", -1, 0, 0, 0},
    {{{3, 3}, {4, 3}, {4, 4}}, "BARRIER", -1, 0, 0, 0},
    {{{7, 0}}, "BARRIER", -1, 0, 0, 0},
    {{{1, 0}, {1, 1}, {2, 1}}, "MOVABLE", 0, 230, 60, 60},
    {{{5, 6}, {6, 6}}, "MOVABLE", 1, 66, 135, 245},
    {{{2, 5}, {3, 5}, {4, 5}, {3, 6}}, "MOVABLE", 2, 126, 211, 33},
    {{{6, 2}}, "MOVABLE", 3, 245, 166, 35},
    {{{5, 0}, {6, 1}, {5, 1}}, "MOVABLE", 4, 180, 90, 220},
};

// A ring around an empty cell and a single cell that a swipe to the left merges into it.
const std::vector<LevelPiece> RING{
    {{{1, 2}, {2, 2}, {3, 2}, {1, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}, "MOVABLE", 0, 66, 135, 245},
    {{{6, 3}}, "MOVABLE", 1, 245, 166, 35},
    {{{7, 6}, {6, 6}}, "BARRIER", -1, 0, 0, 0},
};

// Level 6 as it ends: its barriers and the one piece left, with the cells in the order the merges
// left them. The piece's hole holds a barrier and touches the outside at a corner.
const std::vector<LevelPiece> LEVEL6_SOLVED{
    {{{1, 1}}, "BARRIER", -1, 0, 0, 0},
    {{{4, 2}}, "BARRIER", -1, 0, 0, 0},
    {{{3, 3}}, "BARRIER", -1, 0, 0, 0},
    {{{0, 0}, {1, 0}, {1, 2}, {0, 1}, {2, 0}, {2, 1}, {0, 2}}, "MOVABLE", 1, 26, 188, 156},
};

// A ring whose empty cell touches the outside at its bottom-left corner, and a plus.
const std::vector<LevelPiece> CORNER_HOLE{
    {{{1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}}, "MOVABLE", 0, 66, 135, 245},
};
const std::vector<LevelPiece> PLUS{
    {{{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}, "MOVABLE", 0, 230, 60, 60},
};

struct Shot {
  const char* name;
  const std::vector<LevelPiece>* level;
  const char* gradient_type;
  int celebration_index;
  std::string script;  // before the screenshot
  int grid_size = 8;
};

// Cell centres on the 720 x 1280 view: 80 px cells from (40, 320).
std::string cell_point(int x, int y) {
  return std::to_string(40 + 80 * x + 40) + " " + std::to_string(320 + 80 * y + 40);
}

const Shot SHOTS[] = {
    {"level_background", &SHOWCASE, "background", 0, "wait 1.0\n"},
    {"level_mesh", &SHOWCASE, "mesh", 0, "wait 1.0\n"},
    {"level_solid", &SHOWCASE, "solid", 0, "wait 1.0\n"},
    {"level_playfield", &SHOWCASE, "linear", 0, "wait 1.0\n"},
    {"pressed_piece", &SHOWCASE, "background", 0,
     "wait 0.5\npress " + cell_point(2, 5) + "\nwait 0.3\n"},
    {"piece_with_hole", &RING, "mesh", 0, "wait 0.5\n"},
    // The explode (rotation entry 7) about 1.5 s after it began: the cells are in the burst.
    {"explode_mid_effect", &RING, "background", 7, "wait 0.5\nswipecell 6 3 left\nwait 2.5\n"},
    // Rims where cells meet only at a corner, and round concave corners.
    {"level6_solved_piece", &LEVEL6_SOLVED, "mesh", 0, "wait 0.5\n", 5},
    {"ring_with_corner_hole", &CORNER_HOLE, "mesh", 0, "wait 0.5\n"},
    {"plus_piece", &PLUS, "mesh", 0, "wait 0.5\n"},
};

class LookGolden : public ::testing::TestWithParam<Shot> {};

TEST_P(LookGolden, MatchesTheGoldenImage) {
  const Shot& shot = GetParam();
  test::TempDir dir;
  // The packaged data, with this shot's level as level 1.
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directories(data / "puzzles");
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(OBB_BINARY_DIR) + "/data")) {
    if (entry.path().filename() != "puzzles")
      std::filesystem::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  dir.write("data/puzzles/level_1.json", level_json(*shot.level, shot.grid_size));
  dir.write("user/settings.cfg", "[graphics]\ngradient_type=\"" + std::string(shot.gradient_type) +
                                     "\"\n[game]\nfirst_time_playing=false\ncelebration_index=" +
                                     std::to_string(shot.celebration_index) + "\n");
  const std::string png = (dir.path() / (std::string(shot.name) + ".png")).string();
  dir.write("script.txt", shot.script + "screenshot " + png + "\nquit\n");

  AppOptions options;
  options.headless = true;
  options.script_path = (dir.path() / "script.txt").string();
  options.seed = 11;
  options.data_dir = data.string();
  options.user_dir = (dir.path() / "user").string();
  ASSERT_EQ(App(options).run([] { return make_play_scene(); }), 0);
  EXPECT_EQ(test::compare_with_golden(
                png, std::string(OBB_SOURCE_DIR) + "/tests/game/look/golden/" + shot.name + ".png"),
            "");
}

INSTANTIATE_TEST_SUITE_P(Shots, LookGolden, ::testing::ValuesIn(SHOTS),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace obb
