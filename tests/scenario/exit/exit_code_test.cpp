// The exit code of a run tells automation how it ended: 0 a normal end (an Escape that quits
// included), 1 a script error, 2 a bad command line, 3 a save or settings write that failed while
// the run went on, 143 SIGTERM, which ends the run after the frame in progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;

const fs::path DATA_DIR = OBB_BUILD_DATA_DIR;

// The game started with `flags` (after the data folder), its output going to `log`.
pid_t start_game(const std::vector<std::string>& flags, const fs::path& log) {
  std::vector<std::string> args = {"onebigblob", "--data-dir", DATA_DIR.string()};
  args.insert(args.end(), flags.begin(), flags.end());
  pid_t child = fork();
  if (child == 0) {
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    // A window run needs a display: SDL's dummy video driver is one.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(OBB_GAME_BINARY, argv.data());
    _exit(127);
  }
  return child;
}

// The child's exit code; -1 when it did not exit by itself within 20 s (it is killed then) or
// died of a signal.
int exit_code_of(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Mode {
  const char* name;
  std::vector<std::string> flags;  // how the run shows itself
};
const Mode MODES[] = {{"headless", {"--headless"}}, {"window", {}}};

class ExitCodeTest : public ::testing::Test {
 protected:
  // Runs `script` in `mode` with `user_dir` (default: a fresh folder) and more `flags`.
  int run(const Mode& mode, const std::string& script, std::vector<std::string> flags = {},
          std::string user_dir = "") {
    dir.write("script.txt", script);
    std::vector<std::string> all = mode.flags;
    all.insert(all.end(), {"--script", (dir.path() / "script.txt").string(), "--user-dir",
                           user_dir.empty() ? (dir.path() / "user").string() : user_dir});
    all.insert(all.end(), flags.begin(), flags.end());
    const int code = exit_code_of(start_game(all, dir.path() / "log.txt"));
    output = dir.read("log.txt");
    return code;
  }

  std::string path(const char* relative) const { return (dir.path() / relative).string(); }

  test::TempDir dir;
  std::string output;
};

TEST_F(ExitCodeTest, NormalEndsScriptErrorsAndBadFlags) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> flags;
    int code;
    const char* said = "";  // a line the run prints
  };
  const Case cases[] = {
      {"the end of the script", "frames 2\n", {}, 0},
      {"an Escape that quits", "frames 2\nkey Escape\ndump after.json\n", {}, 0},
      {"a bad line", "frames 1\nswipecell 2147483647 0 right\n", {}, 1, "script:2: swipecell"},
      {"an unknown flag", "frames 1\n", {"--no-such-flag"}, 2},
      {"a bad window size", "frames 1\n", {"--window", "0x0"}, 2},
      {"a today that is no day", "frames 1\n", {"--today", "2023-02-29"}, 2, "--today: expected"},
      {"a script that is not there", "", {"--script", "/nonexistent/s.txt"}, 2},
  };
  for (const Mode& mode : MODES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode.name) + ": " + c.what);
      EXPECT_EQ(run(mode, c.script, c.flags), c.code) << output;
      EXPECT_NE(output.find(c.said), std::string::npos) << output;
    }
  }
  // The Escape ended the run before the line after it.
  EXPECT_FALSE(dir.exists("after.json"));
}

TEST_F(ExitCodeTest, AFailedWriteGivesThreeAtTheEndOfARunThatWentOn) {
  // A file where the user folder should be, and a folder where the settings file should be: both
  // fail even for root, who may write into read-only folders.
  dir.write("not_a_folder", "x");
  dir.write("folder_settings/settings.cfg/keep", "x");
  for (const Mode& mode : MODES) {
    for (const char* user : {"not_a_folder", "folder_settings"}) {
      SCOPED_TRACE(std::string(mode.name) + ": " + user);
      fs::remove(dir.path() / "end.json");
      EXPECT_EQ(run(mode, "frames 2\ndump " + path("end.json") + "\n", {}, path(user)), 3)
          << output;
      EXPECT_TRUE(dir.exists("end.json")) << "the run stopped at the failed write";
    }
  }
}

TEST_F(ExitCodeTest, SigtermEndsTheRunAfterTheCurrentFrame) {
  for (const Mode& mode : MODES) {
    SCOPED_TRACE(mode.name);
    fs::remove(dir.path() / "started.json");
    dir.write("script.txt", "dump " + path("started.json") + "\nwait 86400\ndump " +
                                path("finished.json") + "\n");
    std::vector<std::string> flags = mode.flags;
    flags.insert(flags.end(), {"--script", path("script.txt"), "--user-dir", path("user")});
    const pid_t child = start_game(flags, dir.path() / "log.txt");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!dir.exists("started.json") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(dir.exists("started.json")) << dir.read("log.txt");
    kill(child, SIGTERM);
    EXPECT_EQ(exit_code_of(child), 143) << dir.read("log.txt");
    EXPECT_FALSE(dir.exists("finished.json"));
  }
}

}  // namespace
}  // namespace obb
