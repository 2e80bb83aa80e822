#include "engine/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/console.h"
#include "file_roots.h"

namespace obb {
namespace {

// The same relative name is looked up under both roots: levels/a.json exists as a user file only,
// so the plain path must not find it.
TEST(Files, ReadsDataAndWritesUserFilesInTheirRoots) {
  test::FileRoots roots;
  roots.write_data("puzzles/level_1.json", "{\"grid_size\": 5}");
  EXPECT_TRUE(files::exists("puzzles/level_1.json"));
  EXPECT_TRUE(files::is_file("puzzles/level_1.json"));
  EXPECT_FALSE(files::is_file("puzzles"));
  EXPECT_EQ(files::read("puzzles/level_1.json"), "{\"grid_size\": 5}");
  EXPECT_EQ(files::read("puzzles/missing.json"), std::nullopt);
  EXPECT_EQ(files::read("puzzles"), std::nullopt);  // a folder is not a file

  ASSERT_TRUE(files::make_dirs("user://levels/deep"));
  ASSERT_TRUE(files::write("user://levels/a.json", "text"));
  EXPECT_EQ(roots.read_user("levels/a.json"), "text");
  EXPECT_EQ(files::read("user://levels/a.json"), "text");
  EXPECT_FALSE(files::exists("levels/a.json"));  // a plain path means the packaged data
  EXPECT_EQ(files::resolve("user://levels/a.json"), (roots.user_dir() / "levels/a.json").string());
}

// Names are ordered as plain text, where '.' sorts before '0', so level_1.json precedes
// level_10.json. Subfolders are listed by name without their contents. An empty folder gives an
// empty list, a missing one gives no list at all.
TEST(Files, ListsFolderEntriesSortedAndFailsOnMissingFolders) {
  test::FileRoots roots;
  roots.write_data("puzzles/level_10.json", "");
  roots.write_data("puzzles/level_1.json", "");
  roots.write_data("puzzles/sub/x.json", "");
  EXPECT_EQ(files::list("puzzles"),
            (std::vector<std::string>{"level_1.json", "level_10.json", "sub"}));
  EXPECT_EQ(files::list("puzzles/"), files::list("puzzles"));
  EXPECT_EQ(files::list("nothing"), std::nullopt);
  EXPECT_EQ(files::list("user://"), std::vector<std::string>{});
}

// The second text is shorter, so anything left of the first would show as a tail. Listing the
// folder would reveal a temporary file that stayed behind.
TEST(Files, WriteReplacesTheWholeFileAndLeavesNoTemporaryFiles) {
  test::FileRoots roots;
  ASSERT_TRUE(files::write("user://save.json", "a much longer first version"));
  ASSERT_TRUE(files::write("user://save.json", "short"));
  EXPECT_EQ(roots.read_user("save.json"), "short");
  EXPECT_EQ(files::list("user://"), std::vector<std::string>{"save.json"});
  EXPECT_TRUE(files::remove("user://save.json"));
  EXPECT_FALSE(roots.user_has("save.json"));
  EXPECT_TRUE(files::remove("user://save.json"));  // nothing there is what was asked
}

TEST(Files, FailedWriteKeepsTheOldFileAndReportsTheReason) {
  test::FileRoots roots;
  ASSERT_TRUE(files::write("user://save.json", "old progress"));
  // A file size limit stands in for a full disk: the write fails part-way.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignoring it makes the write
  // return an error instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary process may
  // raise the soft one again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::error_code error;
  console::Capture console;
  // The result is kept and checked later, so that the limit and handler are restored before the
  // checks write any output of their own. The 100000 bytes cannot fit under 4096.
  bool written = files::write("user://save.json", std::string(100000, 'x'), &error);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(written);
  EXPECT_TRUE(error);
  EXPECT_TRUE(console.contains("Files: cannot write user://save.json"));
  EXPECT_EQ(roots.read_user("save.json"), "old progress");
  EXPECT_EQ(files::list("user://"), std::vector<std::string>{"save.json"});
}

// write() does not create missing parent folders; make_dirs() has to come first. The failure is
// reported in exactly one line.
TEST(Files, WritingIntoAMissingFolderFails) {
  test::FileRoots roots;
  console::Capture console;
  EXPECT_FALSE(files::write("user://no/such/folder/x.json", "x"));
  EXPECT_EQ(console.lines().size(), 1u);
}

TEST(Files, RefusesPathsThatLeaveTheirRoot) {
  test::FileRoots roots;
  roots.write_data("inside.txt", "in");
  std::filesystem::path outside = roots.data_dir().parent_path() / "outside.txt";
  const char* refused[] = {
      "../outside.txt", "user://../outside.txt", "user://levels/../../outside.txt",
      "/etc/passwd",    "user:///etc/passwd",    "puzzles/..",
      "user://a/../b",  "..\\outside.txt",       "user://levels\\..\\..\\x",
  };
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    // A fresh capture for each path, so that a message from an earlier path cannot satisfy the
    // check.
    console::Capture console;
    EXPECT_FALSE(files::exists(path));
    EXPECT_EQ(files::read(path), std::nullopt);
    EXPECT_EQ(files::list(path), std::nullopt);
    EXPECT_EQ(files::resolve(path), "");
    EXPECT_FALSE(files::write(path, "x"));
    EXPECT_FALSE(files::make_dirs(path));
    EXPECT_FALSE(files::remove(path));
    EXPECT_TRUE(console.contains("refused a path outside its folder"));
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
  // Dots that are not a ".." segment are ordinary names.
  EXPECT_TRUE(files::write("user://a..b", "ok"));
  EXPECT_TRUE(files::write("user://.hidden", "ok"));
  EXPECT_TRUE(files::exists("./inside.txt"));
}

// Each of the three changing calls fails on a plain path, and the old content must still be there
// afterwards.
TEST(Files, PackagedDataIsReadOnly) {
  test::FileRoots roots;
  roots.write_data("puzzles/level_1.json", "keep");
  console::Capture console;
  EXPECT_FALSE(files::write("puzzles/level_1.json", "x"));
  EXPECT_FALSE(files::remove("puzzles/level_1.json"));
  EXPECT_FALSE(files::make_dirs("puzzles/new"));
  EXPECT_EQ(files::read("puzzles/level_1.json"), "keep");
  EXPECT_TRUE(console.contains("cannot write packaged data"));
}

// No FileRoots here, because the test needs the roots unset. It saves the process-wide values and
// puts them back at the end; the checks between are all EXPECT, which do not return early and skip
// that. Each of the two calls reports one line.
TEST(Files, NothingIsReadOrWrittenBeforeTheRootsAreSet) {
  std::string data = files::data_root(), user = files::user_dir();
  files::set_data_root("");
  files::set_user_dir("");
  console::Capture console;
  EXPECT_FALSE(files::write("user://x.json", "x"));
  EXPECT_FALSE(files::exists("x.json"));
  EXPECT_EQ(console.lines().size(), 2u);
  files::set_data_root(data);
  files::set_user_dir(user);
}

TEST(Files, RenameReplacesTheTarget) {
  test::FileRoots roots;
  ASSERT_TRUE(files::write("user://a", "A"));
  ASSERT_TRUE(files::write("user://b", "B"));
  EXPECT_TRUE(files::rename("user://a", "user://b"));
  EXPECT_EQ(roots.read_user("b"), "A");
  EXPECT_FALSE(roots.user_has("a"));
  console::Capture console;
  // The first rename moved the source away, so repeating it with the same source must fail.
  EXPECT_FALSE(files::rename("user://a", "user://c"));
  EXPECT_TRUE(console.contains("cannot rename"));
}

}  // namespace
}  // namespace obb
