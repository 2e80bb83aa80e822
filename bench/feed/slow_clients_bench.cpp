// How fast obb-feed serve answers a normal client while 200 others trickle their request heads a
// byte at a time (more than its 64 workers): every 50 ms for 3 s a probe asks for the manifest.
// Rows: the slowest and the median answer, goal under 50 ms.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_row.h"
#include "feed_commands.h"
#include "raw_socket.h"
#include "server_process.h"
#include "temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int SLOW_CLIENTS = 200;
constexpr double GOAL_MS = 50.0;

std::string ms(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", value);
  return text;
}

}  // namespace

int main() {
  using namespace obb;
  // Declared before the server, so it is destroyed after it: the feed, the ratings file and the
  // log all lie in this folder.
  test::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  feed::Output io{out, err, false};
  feed::PublishOptions options;
  options.from = "2025-06-01";
  options.days = 1;
  options.out_dir = dir.path() / "feed";
  const std::string figure = "feed server: answer to a normal client while 200 others trickle";
  if (feed::publish_command(options, io) != feed::EXIT_OK) {
    bench::row(figure, "< 50 ms", "not measured: publish failed", "-");
    return 0;
  }
  test::ServerProcess server(OBB_FEED_BINARY,
                             {"--dir", options.out_dir.string(), "--port", "0", "--db",
                              (dir.path() / "ratings.sqlite3").string()},
                             dir.path() / "server.log");
  std::vector<int> slow;
  // A server that did not start has port 0, which ends this loop before the first connection.
  for (int i = 0; i < SLOW_CLIENTS && server.port() != 0; ++i) {
    const int fd = test::connect_to(server.port());
    // The head stops inside a header's value, with no blank line to end it, so the request stays
    // incomplete however many bytes follow.
    if (fd >= 0 && test::send_text(fd, "GET /manifest.json HTTP/1.1\r\nX-Slow: "))
      slow.push_back(fd);
  }
  httplib::Client probe("127.0.0.1", server.port());
  // Bounds each wait for data to 5 s, so a stalled server cannot hold the probe forever. The 3 s
  // limit below is tested only between probes, so the last one may run past it.
  probe.set_read_timeout(5);
  std::vector<double> answers;
  for (const auto end = Clock::now() + std::chrono::seconds(3); Clock::now() < end;) {
    for (int fd : slow)
      test::send_text(fd, "a");
    // The clock starts after the slow clients' bytes are sent, so that work is not counted in the
    // answer time.
    const auto start = Clock::now();
    const auto res = probe.Get("/manifest.json");
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // 1e9 marks a probe that failed or got another status than 200. It sorts after the real times,
    // so a single one makes the slowest "no answer", while the median needs half of the probes to
    // fail.
    answers.push_back(res && res->status == 200 ? took : 1e9);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (int fd : slow)
    ::close(fd);
  std::sort(answers.begin(), answers.end());
  const double slowest = answers.empty() ? 1e9 : answers.back();
  // With an even count this is the upper of the two middle values: index 30 of 60.
  const double median = answers.empty() ? 1e9 : answers[answers.size() / 2];
  for (const auto& [name, value] : {std::pair{"slowest", slowest}, std::pair{"median", median}}) {
    const std::string result = value >= 1e9 ? "no answer" : ms(value);
    std::cout << figure << ", " << name << ": " << result << '\n';
    bench::row(figure + ", " + name, "< 50 ms", result, value < GOAL_MS ? "met" : "MISSED");
  }
  return 0;
}
