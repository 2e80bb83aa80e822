// obb-feed serve's connections: clients that send their requests a byte at a time are cut off by
// their deadlines, and meanwhile a normal client is answered and SIGTERM ends the server at once;
// a kept-alive connection carries pipelined and chunked requests.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "feed_commands.h"
#include "raw_socket.h"
#include "server_process.h"
#include "temp_dir.h"

namespace obb::feed {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using test::connect_to;
using test::send_text;

// Whether the server has closed the connection (it never answers these clients).
bool closed_by_server(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0)
    return false;
  char byte;
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0;
}

class Connections : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream out;
    std::ostringstream err;
    Output io{out, err, false};
    PublishOptions options;
    options.from = "2025-06-01";
    options.days = 1;
    options.out_dir = dir_.path() / "feed";
    ASSERT_EQ(publish_command(options, io), EXIT_OK) << err.str();
    server_ = std::make_unique<test::ServerProcess>(
        OBB_FEED_BINARY,
        std::vector<std::string>{"--dir", options.out_dir.string(), "--port", "0", "--db",
                                 (dir_.path() / "ratings.sqlite3").string()},
        dir_.path() / "server.log");
    ASSERT_NE(server_->port(), 0) << server_->output();
  }
  void TearDown() override {
    for (int fd : slow_)
      ::close(fd);
  }

  test::TempDir dir_;
  std::unique_ptr<test::ServerProcess> server_;
  std::vector<int> slow_;
};

// More trickling connections than the server has workers (64 by default).
TEST_F(Connections, SlowClientsDelayNoOtherClientAndLetSigtermEndTheServerAtOnce) {
  for (int i = 0; i < 200; ++i) {
    const int fd = connect_to(server_->port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(send_text(fd, "GET /manifest.json HTTP/1.1\r\nX-Slow: "));
    slow_.push_back(fd);
  }
  httplib::Client probe("127.0.0.1", server_->port());
  probe.set_connection_timeout(1);
  probe.set_read_timeout(1);
  Clock::duration slowest{};
  int answered = 0;
  for (const auto end = Clock::now() + milliseconds(2500); Clock::now() < end;) {
    for (int fd : slow_)
      send_text(fd, "a");  // one more byte each; the heads never end
    const auto start = Clock::now();
    const auto res = probe.Get("/manifest.json");
    slowest = std::max(slowest, Clock::now() - start);
    ASSERT_TRUE(res) << "no answer while slow clients trickle";
    EXPECT_EQ(res->status, 200);
    ++answered;
    std::this_thread::sleep_for(milliseconds(100));
  }
  EXPECT_GE(answered, 10);
  // Blocked workers would leave the probe unanswered for as long as the trickle lasts; how fast it
  // is answered (the goal is 50 ms) is measured by bench/feed/slow_clients_bench, not here.
  EXPECT_LT(slowest, milliseconds(1000));

  const auto stop = Clock::now();
  EXPECT_EQ(server_->stop(SIGTERM), 0);
  EXPECT_LT(Clock::now() - stop, milliseconds(1000));
}

// A head must arrive within 5 s of its first byte and a body within 5 s of its head, however
// steadily the bytes come.
TEST_F(Connections, SlowClientsAreCutOffFiveSecondsIntoTheHeadOrTheBody) {
  struct Trickle {
    std::string name;
    std::string start;  // sent at once; then a byte every 200 ms
    int fd = -1;
    Clock::duration closed_after{};
  };
  std::vector<Trickle> trickles{
      {"a head", "GET /manifest.json HTTP/1.1\r\nX-Slow: "},
      {"a body",
       "POST /rate HTTP/1.1\r\nContent-Type: application/json\r\n"
       "Content-Length: 1000\r\n\r\n{"},
  };
  const auto start = Clock::now();
  for (Trickle& t : trickles) {
    t.fd = connect_to(server_->port());
    ASSERT_GE(t.fd, 0);
    slow_.push_back(t.fd);
    ASSERT_TRUE(send_text(t.fd, t.start));
  }
  int open = static_cast<int>(trickles.size());
  while (open > 0 && Clock::now() - start < milliseconds(7000)) {
    std::this_thread::sleep_for(milliseconds(200));
    for (Trickle& t : trickles) {
      if (t.closed_after != Clock::duration{})
        continue;
      if (closed_by_server(t.fd)) {
        t.closed_after = Clock::now() - start;
        --open;
      } else {
        send_text(t.fd, " ");
      }
    }
  }
  for (const Trickle& t : trickles) {
    EXPECT_NE(t.closed_after, Clock::duration{}) << t.name << " is still open after 7 s";
    EXPECT_GE(t.closed_after, milliseconds(4900)) << t.name;
    EXPECT_LE(t.closed_after, milliseconds(6000)) << t.name;
  }
}

TEST_F(Connections, CarryPipelinedAndChunkedRequestsInOrderUntilOneAsksToClose) {
  const int fd = connect_to(server_->port());
  ASSERT_GE(fd, 0);
  slow_.push_back(fd);
  const std::string body =
      R"({"device": "0123456789abcdef", "level": "2025-06-01-easy", "rating": 3, "ts": 5, )"
      R"("platform": "Linux", "app": "0.1.0"})";
  const std::string stats = "GET /stats/2025-06-01-easy HTTP/1.1\r\nHost: x\r\n\r\n";
  std::ostringstream rate;
  rate << "POST /rate HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
       << "Transfer-Encoding: chunked\r\n\r\n"
       << std::hex << body.size() << "\r\n"
       << body << "\r\n0\r\n\r\n";
  ASSERT_TRUE(send_text(
      fd, stats + rate.str() + stats + "GET /manifest.json HTTP/1.1\r\nConnection: close\r\n\r\n"));
  std::string answers;
  char buf[4096];
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, 5000) > 0) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0)
      break;  // closed after the last answer
    answers.append(buf, static_cast<std::size_t>(n));
  }
  std::vector<std::string> bodies;
  for (std::size_t at = answers.find("HTTP/1.1 200 OK"); at != std::string::npos;
       at = answers.find("HTTP/1.1 200 OK", at + 1)) {
    const std::size_t start = answers.find("\r\n\r\n", at) + 4;
    bodies.push_back(answers.substr(start, answers.find("HTTP/1.1", start) - start));
  }
  ASSERT_EQ(bodies.size(), 4u) << answers;
  EXPECT_EQ(bodies[0], R"({"count":0,"id":"2025-06-01-easy","mean":0.0})");
  EXPECT_EQ(bodies[1], R"({"ok":true})");
  EXPECT_EQ(bodies[2], R"({"count":1,"id":"2025-06-01-easy","mean":3.0})");
  EXPECT_NE(bodies[3].find("2025-06-01-easy"), std::string::npos);
}

}  // namespace
}  // namespace obb::feed
