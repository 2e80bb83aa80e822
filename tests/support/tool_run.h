// A command-line tool run as a child process: its exit code and what it printed on standard output
// and standard error together. A file size limit, when given, makes every write past that many
// bytes of a file fail as on a full disk (EFBIG, the signal ignored), for the child alone.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace obb::test {

// Called in a child before exec: writes past `bytes` in any file fail with EFBIG.
inline void limit_file_size(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

struct ToolRun {
  int code = -1;  // -1 when the tool did not exit normally
  std::string output;
};

inline ToolRun run_tool(std::vector<std::string> args,
                        std::optional<rlim_t> file_size_limit = std::nullopt) {
  ToolRun run;
  int out[2];
  if (::pipe(out) != 0)
    return run;
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    if (file_size_limit)
      limit_file_size(*file_size_limit);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buf[4096];
  ssize_t n;
  while ((n = ::read(out[0], buf, sizeof buf)) > 0)
    run.output.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    run.code = WEXITSTATUS(status);
  return run;
}

}  // namespace obb::test
