// The tools' global flags are taken on either side of the command.
#include <gtest/gtest.h>

#include "temp_dir.h"
#include "tool_run.h"

namespace obb::test {
namespace {

// Both publish cases write to the same folder, so the second runs over what the first left there.
TEST(GlobalFlags, AreTakenBeforeAndAfterTheCommand) {
  TempDir dir;
  const std::string level = std::string(OBB_SOURCE_DIR) + "/data/puzzles/level_1.json";
  const std::string feed = (dir.path() / "feed").string();
  const std::vector<std::string> publish{"publish", "--from", "2025-06-01", "--days",
                                         "1",       "--out",  feed};
  struct Case {
    std::string name;
    std::vector<std::string> args;
  };
  // The list is taken by value, so the shared publish arguments stay unchanged: "publish ..."
  // becomes binary, "--no-progress", "publish ...".
  auto before = [](std::string binary, std::vector<std::string> rest) {
    rest.insert(rest.begin(), {binary, "--no-progress"});
    return rest;
  };
  // The binary still goes first, because run_tool executes the first argument.
  auto after = [](std::string binary, std::vector<std::string> rest) {
    rest.insert(rest.begin(), binary);
    rest.push_back("--no-progress");
    return rest;
  };
  const std::vector<Case> cases{
      {"obb-levels, flag first", before(OBB_LEVELS_BINARY, {"grade", level})},
      {"obb-levels, flag last", after(OBB_LEVELS_BINARY, {"grade", level})},
      {"obb-feed, flag first", before(OBB_FEED_BINARY, publish)},
      {"obb-feed, flag last", after(OBB_FEED_BINARY, publish)},
  };
  for (const Case& c : cases) {
    const ToolRun run = run_tool(c.args);
    // A code of 127 can mean that the binary could not be executed, and -1 that it did not exit
    // normally.
    EXPECT_EQ(run.code, 0) << c.name << "\n" << run.output;
  }
}

}  // namespace
}  // namespace obb::test
