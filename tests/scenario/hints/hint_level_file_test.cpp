// Hints and the level file as the real game reads it: the file is read once when the level
// starts, the hints take their boards from what was read, and a piece that lists one cell many
// times is that cell once, in the final shape as on the board.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Three single cells in file rows (y up); 1 slides right onto 2, then 3 up onto both. `first`
// is piece 1's tiles.
std::string three_cell_level(const std::string& first) {
  return R"({"grid_size": 8, "polyominos": [
  {"poly_id": 1, "color": [66, 135, 245], "tiles": [)" +
         first + R"(]},
  {"poly_id": 2, "color": [230, 60, 60], "tiles": [[7, 7]]},
  {"poly_id": 3, "color": [126, 211, 33], "tiles": [[7, 0]]}
]})";
}
constexpr const char* THREE_CELL_SOLUTION =
    R"({"moves": [[1, [1, 0]], [3, [0, 1]]], "solution_length": 2,
  "puzzle_file": "level_1.json", "solved": true})";

class HintLevelFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("data/puzzles/level_1_solution.json", THREE_CELL_SOLUTION);
    test::link_build_data(dir.path() / "data", {"fonts", "icons"});
    dir.write("user/settings.cfg", test::settings_paused_a_minute_ago());
  }
  void run(const std::string& script) {
    dir.write("script.txt", script);
    const test::GameRun game =
        test::run_headless_game(dir.path() / "script.txt", dir.path() / "data", dir.path() / "user",
                                dir.path() / "out.txt");
    ASSERT_EQ(game.exit_code, 0) << game.output;
  }
  std::string dump_line(const std::string& name) const {
    return "dump " + (dir.path() / name).string() + "\n";
  }
  json dumped(const std::string& name) const {
    return test::read_json(dir.path() / name).value_or(json());
  }

  test::TempDir dir;
};

// The opens of one file while it is watched, as the kernel reports them (inotify). Closes are
// watched as well: the kernel folds an event into an identical one just before it, so only an
// open, close, open, ... sequence keeps every open.
class OpenCounter {
 public:
  explicit OpenCounter(const fs::path& file) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && inotify_add_watch(fd_, file.c_str(), IN_OPEN | IN_CLOSE) < 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~OpenCounter() {
    if (fd_ >= 0)
      close(fd_);
  }
  OpenCounter(const OpenCounter&) = delete;
  OpenCounter& operator=(const OpenCounter&) = delete;

  bool watching() const { return fd_ >= 0; }
  // The opens reported since the last call.
  int opens() {
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        count += (event->mask & IN_OPEN) != 0 ? 1 : 0;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  int fd_;
};

TEST_F(HintLevelFile, IsReadOnceForALevelStartAndThreeHints) {
  dir.write("data/puzzles/level_1.json", three_cell_level("[0, 7]"));
  OpenCounter level_file(dir.path() / "data/puzzles/level_1.json");
  ASSERT_TRUE(level_file.watching());
  std::string script = "wait 0.5\n";
  for (int i = 0; i < 3; ++i)
    script += "tapbutton HintButton\nwait 0.3\ntapbutton SHOW NEXT MOVE\nwait 0.3\n";
  run(script + dump_line("hinted.json"));

  // The third hint shows the recorded first move, from the board read at the start.
  const json hint = dumped("hinted.json")["hint"];
  EXPECT_EQ(hint["arrows"], json::parse(R"([{"piece_id": 1, "dir": [1, 0]}])")) << hint;
  EXPECT_EQ(level_file.opens(), 1);
}

TEST_F(HintLevelFile, AFinalShapeOutlinesEachCellOfARepeatedTileOnce) {
  std::string repeated;
  for (int i = 0; i < 100'000; ++i)
    repeated += i == 0 ? "[0, 7]" : ", [0, 7]";
  dir.write("data/puzzles/level_1.json", three_cell_level(repeated));
  run("wait 0.5\ntapbutton HintButton\nwait 0.3\ntapbutton SHOW FINAL SHAPE\nwait 0.1\n" +
      dump_line("shape.json") + "swipecell 0 0 right\nwait 1\n" + dump_line("moved.json"));

  const json shape = dumped("shape.json");
  json outline = shape["hint"]["outline"];
  ASSERT_EQ(outline.size(), 3u);
  std::sort(outline.begin(), outline.end());
  EXPECT_EQ(outline, json::parse("[[6, 0], [7, 0], [7, 1]]"));
  for (const json& piece : shape["pieces"]) {
    if (piece["id"] == 1) {
      ASSERT_EQ(piece["cells"].size(), 1u);
      EXPECT_EQ(piece["cells"], json::parse("[[0, 0]]"));
    }
  }
  // The move fades the outline out.
  const json moved = dumped("moved.json");
  EXPECT_EQ(moved["hint"]["outline"], json::array()) << moved["hint"];
  EXPECT_EQ(moved["undo_depth"], 1);
}

}  // namespace
}  // namespace obb
