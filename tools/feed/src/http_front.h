// The server's connections: one thread accepts them and reads each request whole, within its
// deadlines, before a worker answers it; a worker only ever holds a request that has arrived, so
// clients that send slowly (or not at all) never keep the workers from anyone else. Between the
// requests of a kept-alive connection it goes back to the reading thread.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "request_framing.h"

namespace obb::feed {

// The routes, answering one collected request at a time (from any number of threads).
class RequestAnswerer : public httplib::Server {
 public:
  // False when the answer could not be written; `closed` when the request asked to close.
  bool answer(httplib::Stream& stream, bool last, bool& closed) {
    return process_request(stream, last, closed, nullptr);
  }
};

struct FrontLimits {
  using Duration = std::chrono::milliseconds;
  Duration idle{1000};    // a connection without a started request is closed after this
  Duration head{5000};    // a head must arrive this soon after its first byte
  Duration body{5000};    // a body this soon after its head
  Duration answer{5000};  // an answer's writes end after this
  std::size_t requests_per_connection = 1000;
};

class HttpFront {
 public:
  // Takes over `listener`, a listening socket; answers on `workers` threads.
  HttpFront(int listener, RequestAnswerer& answerer, int workers, FrontLimits limits);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Serves until stop(); then closes every connection and waits for the answers under way. False
  // with the reason when the server cannot start.
  bool run(std::string& error);
  // Safe from any thread and from a signal watcher.
  void stop();

 private:
  using Clock = std::chrono::steady_clock;
  enum class Phase { Idle, Head, Body };
  struct Connection {
    int fd = -1;
    std::string bytes;  // read and not yet answered
    std::size_t searched = 0;
    std::size_t answered = 0;
    Phase phase = Phase::Idle;
    std::multimap<Clock::time_point, int>::iterator timer;
  };
  using Shared = std::shared_ptr<Connection>;

  void accept_all();
  bool watch(const Shared& c, Clock::time_point deadline);
  void set_deadline(Connection& c, Clock::time_point deadline);
  static bool receive(Connection& c);
  void read_from(const Shared& c);
  void advance(const Shared& c, bool ended);
  void dispatch(const Shared& c, RequestFrame frame);
  void answer(const Shared& c, RequestFrame frame);
  void hand_back(const Shared& c);
  void take_back_returned();
  void close_watched(int fd);
  void expire(Clock::time_point now);
  int wait_ms(Clock::time_point now) const;
  void wake();

  int listener_;
  RequestAnswerer& answerer_;
  FrontLimits limits_;
  httplib::ThreadPool pool_;
  bool pool_down_ = false;
  int epoll_;
  int wake_fd_;
  std::atomic<bool> stopping_{false};
  bool listener_paused_ = false;
  Clock::time_point resume_listener_at_{};
  std::unordered_map<int, Shared> watched_;
  std::multimap<Clock::time_point, int> timers_;
  std::mutex returned_mutex_;
  std::vector<Shared> returned_;
};

}  // namespace obb::feed
