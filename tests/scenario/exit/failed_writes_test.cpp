// A screenshot or dump that cannot be written is a script error, and the file it would have
// replaced keeps its old bytes: the disk is "full" for the game through a file size limit, which
// makes every write past that many bytes fail as it would there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;

// Above what the game's save, settings and console log take on a short run; below a dump and a
// screenshot.
constexpr rlim_t FULL_AFTER = 4096;

TEST(FailedWrites, AScreenshotOrDumpThatCannotBeWrittenStopsTheScriptAndKeepsTheOldFile) {
  for (const std::string command : {"screenshot", "dump"}) {
    test::TempDir dir;
    const std::string old = "the file as it was before the run";
    dir.write("out/target", old);
    const fs::path target = dir.path() / "out/target";
    dir.write("script.txt", "frames 2\n" + command + " " + target.string() + "\nframes 2\n");
    const test::GameRun run =
        test::run_headless_game(dir.path() / "script.txt", OBB_BUILD_DATA_DIR, dir.path() / "user",
                                dir.path() / "game.log", {}, FULL_AFTER);
    EXPECT_EQ(run.exit_code, 1) << command << "\n" << run.output;
    EXPECT_NE(run.output.find("script:2: " + command + ": cannot write '" + target.string()),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(dir.read("out/target") == old) << command << ": the old file was changed";
    std::size_t entries = 0;
    for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(dir.path() / "out"))
      ++entries;
    EXPECT_EQ(entries, 1u) << command << ": a temporary file was left";
  }
}

}  // namespace
}  // namespace obb
