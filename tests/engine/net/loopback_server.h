// A real HTTP server on 127.0.0.1 at a port chosen at run time, for the client tests.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace obb::test {

class LoopbackServer {
 public:
  // Routes: GET /hello (200, "hello body"), GET /slow (answers once release_slow() is called or
  // after 5 s), POST /echo (200, body "<Content-Type>|<body>"); anything else is 404.
  // Hostile ones, each for every path under it (a feed's base URL): GET /bomb/... a gzip body
  // ("Content-Encoding: gzip") of a few kilobytes that inflates to bomb_bytes(); GET /big/...
  // plain JSON of big_bytes(path) bytes; GET /big-solution/... the same for a "_solution.json"
  // path and 200 bytes of JSON for any other; GET /trickle/... one body byte every 20 ms for up to
  // 5 s; GET or POST /moved/... a 302 to /landing, which answers 200 "landed" to both.
  LoopbackServer();

  // {"levels":[],"polyominos":[] padded with spaces: a manifest and a level file in one.
  static std::string padded_json(std::size_t bytes);
  static constexpr std::size_t bomb_bytes() { return std::size_t{64} << 20; }
  // 1 byte over the feed's default limits: 2 MiB for a manifest, 256 KiB for any other file.
  static std::size_t big_bytes(const std::string& path);
  ~LoopbackServer();

  std::string url(const std::string& path) const;
  void release_slow();
  int slow_requests_seen();

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
  int slow_seen_ = 0;
  bool stopping_ = false;  // under mutex_: trickles end
};

// A loopback port with nothing listening on it: connections are refused.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Runs `step` (a poll of the client, a frame of the tree) with a millisecond of real time between
// runs while the server answers, until `done` holds; false when 5 s of real time pass first.
template <class Done, class Step>
bool step_until(Done done, Step step) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace obb::test
