// A real `obb-feed serve` in a child process, its output in a file; the port it took is read from
// its first line. Ended by SIGTERM (or killed) when the object goes.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace obb::test {

class ServerProcess {
 public:
  // Starts the binary with `args` after "serve"; port() is 0 when it did not come up.
  ServerProcess(const std::string& binary, const std::vector<std::string>& args,
                std::filesystem::path log)
      : log_(std::move(log)) {
    pid_ = ::fork();
    if (pid_ == 0) {
      std::FILE* out = std::fopen(log_.c_str(), "w");
      if (out == nullptr)
        ::_exit(127);
      ::dup2(::fileno(out), STDOUT_FILENO);
      ::dup2(::fileno(out), STDERR_FILENO);
      std::vector<std::string> all{binary, "serve"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    const std::regex serving(R"(serving .* on http://[0-9.]+:([0-9]+))");
    for (int i = 0; i < 200 && port_ == 0 && running(); ++i) {
      std::smatch m;
      const std::string text = output();
      if (std::regex_search(text, m, serving)) {
        port_ = std::stoi(m[1].str());
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
    }
  }
  ~ServerProcess() {
    if (pid_ > 0 && exit_code_ == RUNNING)
      stop(SIGKILL);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  std::string output() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Sends the signal and waits for the end; the exit code, or 128 + the signal that ended it.
  int stop(int signal = SIGTERM) {
    if (exit_code_ != RUNNING)
      return exit_code_;
    ::kill(pid_, signal);
    return wait();
  }
  // Waits for the process to end by itself.
  int wait() {
    if (exit_code_ != RUNNING)
      return exit_code_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exit_code_;
  }

 private:
  static constexpr int RUNNING = -1000;
  bool running() {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return false;
    }
    return true;
  }

  std::filesystem::path log_;
  pid_t pid_ = -1;
  int port_ = 0;
  int exit_code_ = RUNNING;
};

}  // namespace obb::test
