// The real game run headless on a script, as the scenario tests drive it: its exit code and
// console output, and the JSON files its script dumps.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "temp_dir.h"
#include "tool_run.h"

namespace obb::test {

// The file's JSON; nothing when it is missing or not JSON.
inline std::optional<nlohmann::json> read_json(const std::filesystem::path& path) {
  nlohmann::json value = nlohmann::json::parse(read_text(path), nullptr, false);
  if (value.is_discarded())
    return std::nullopt;
  return value;
}

// The dump's entry of the visible button with this node name, or null when none is shown.
inline nlohmann::json dumped_button(const nlohmann::json& dump, const std::string& name) {
  for (const nlohmann::json& b : dump["buttons"]) {
    if (b["name"] == name)
      return b;
  }
  return nullptr;
}

struct GameRun {
  int exit_code = -1;  // -1 when the game did not exit normally
  std::string output;  // what it wrote to stdout and stderr
};

// The game, headless, running `script` on these data and user folders with any further flags;
// its console output goes to `log` and is kept. With `file_size_limit`, writes past that many bytes
// of a file fail in the game as on a full disk.
inline GameRun run_headless_game(const std::filesystem::path& script,
                                 const std::filesystem::path& data_dir,
                                 const std::filesystem::path& user_dir,
                                 const std::filesystem::path& log,
                                 const std::vector<std::string>& flags = {},
                                 std::optional<rlim_t> file_size_limit = std::nullopt) {
  std::vector<std::string> args{"onebigblob", "--headless",      "--script",   script.string(),
                                "--data-dir", data_dir.string(), "--user-dir", user_dir.string()};
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  GameRun run;
  pid_t child = fork();
  if (child == 0) {
    int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    if (file_size_limit)
      limit_file_size(*file_size_limit);
    execv(OBB_GAME_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.exit_code = WEXITSTATUS(status);
  run.output = read_text(log);
  return run;
}

// A work folder for scenario runs on its own data: the script, its dumps, the console output and
// the folders data/ and user/ all lie in it.
class ScriptFolder {
 public:
  // The game headless on data/ and user/, running `script`.
  GameRun run(const std::string& script) const {
    dir.write("script.txt", script);
    return run_headless_game(dir.path() / "script.txt", dir.path() / "data", dir.path() / "user",
                             dir.path() / "out.txt");
  }
  // The script line that dumps to `name` in the folder, and that dump read back (null when
  // missing).
  std::string dump(const std::string& name) const {
    return "dump " + (dir.path() / name).string() + "\n";
  }
  nlohmann::json read(const std::string& name) const {
    return read_json(dir.path() / name).value_or(nlohmann::json());
  }

  TempDir dir;
};

}  // namespace obb::test
