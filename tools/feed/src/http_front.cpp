#include "http_front.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "request_stream.h"

namespace obb::feed {
namespace {

// A connection holds at most one request's worth of bytes that are not answered yet.
constexpr std::size_t MAX_BUFFERED = MAX_REQUEST_HEAD + MAX_COLLECTED_BODY;
// When the process runs out of descriptors, accepting waits this long before it tries again.
constexpr auto ACCEPT_PAUSE = std::chrono::milliseconds(100);
constexpr int EVENTS = 256;
// How long a worker that has answered waits for the connection's next request.
constexpr auto LINGER = std::chrono::milliseconds(1);

}  // namespace

HttpFront::HttpFront(int listener, RequestAnswerer& answerer, int workers, FrontLimits limits)
    : listener_(listener),
      answerer_(answerer),
      limits_(limits),
      pool_(static_cast<std::size_t>(std::max(workers, 1))),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

HttpFront::~HttpFront() {
  if (!pool_down_)
    pool_.shutdown();
  for (const auto& [fd, c] : watched_)
    ::close(fd);
  for (const Shared& c : returned_)
    ::close(c->fd);
  for (int fd : {listener_, epoll_, wake_fd_}) {
    if (fd >= 0)
      ::close(fd);
  }
}

void HttpFront::stop() {
  stopping_ = true;
  wake();
}

void HttpFront::wake() {
  if (wake_fd_ < 0)
    return;
  const std::uint64_t one = 1;
  // A write that fails finds the counter full, which wakes the reading thread all the same.
  [[maybe_unused]] const ssize_t n = ::write(wake_fd_, &one, sizeof one);
}

bool HttpFront::run(std::string& error) {
  if (epoll_ < 0 || wake_fd_ < 0) {
    error = "cannot wait for connections";
    return false;
  }
  epoll_event listen_event{EPOLLIN, {.fd = listener_}};
  epoll_event wake_event{EPOLLIN, {.fd = wake_fd_}};
  if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listen_event) != 0 ||
      ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_fd_, &wake_event) != 0) {
    error = std::strerror(errno);
    return false;
  }
  epoll_event events[EVENTS];
  while (!stopping_) {
    const int n = ::epoll_wait(epoll_, events, EVENTS, wait_ms(Clock::now()));
    if (n < 0 && errno != EINTR) {
      error = std::strerror(errno);
      break;
    }
    for (int i = 0; i < n && !stopping_; ++i) {
      const int fd = events[i].data.fd;
      if (fd == listener_) {
        accept_all();
      } else if (fd == wake_fd_) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t r = ::read(wake_fd_, &count, sizeof count);
        take_back_returned();
      } else if (const auto it = watched_.find(fd); it != watched_.end()) {
        const Shared c = it->second;  // reading may take it out of the table
        read_from(c);
      }
    }
    const Clock::time_point now = Clock::now();
    expire(now);
    if (listener_paused_ && now >= resume_listener_at_) {
      listener_paused_ = false;
      ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &listen_event);
    }
  }
  stopping_ = true;
  for (const auto& [fd, c] : watched_)
    ::close(fd);
  watched_.clear();
  timers_.clear();
  pool_.shutdown();
  pool_down_ = true;
  take_back_returned();
  return error.empty();
}

int HttpFront::wait_ms(Clock::time_point now) const {
  Clock::time_point next = Clock::time_point::max();
  if (!timers_.empty())
    next = timers_.begin()->first;
  if (listener_paused_)
    next = std::min(next, resume_listener_at_);
  if (next == Clock::time_point::max())
    return -1;
  if (next <= now)
    return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

void HttpFront::accept_all() {
  for (;;) {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      auto c = std::make_shared<Connection>();
      c->fd = fd;
      watch(c, Clock::now() + limits_.idle);
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED)
      continue;
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
      ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
      listener_paused_ = true;
      resume_listener_at_ = Clock::now() + ACCEPT_PAUSE;
    }
    return;  // EAGAIN: nothing more waits
  }
}

bool HttpFront::watch(const Shared& c, Clock::time_point deadline) {
  epoll_event event{EPOLLIN, {.fd = c->fd}};
  if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, c->fd, &event) != 0) {
    ::close(c->fd);
    return false;
  }
  c->timer = timers_.emplace(deadline, c->fd);
  watched_.emplace(c->fd, c);
  return true;
}

void HttpFront::set_deadline(Connection& c, Clock::time_point deadline) {
  timers_.erase(c.timer);
  c.timer = timers_.emplace(deadline, c.fd);
}

void HttpFront::close_watched(int fd) {
  const auto it = watched_.find(fd);
  if (it == watched_.end())
    return;
  timers_.erase(it->second->timer);
  watched_.erase(it);
  ::close(fd);
}

void HttpFront::expire(Clock::time_point now) {
  while (!timers_.empty() && timers_.begin()->first <= now)
    close_watched(timers_.begin()->second);
}

// Reads what has arrived without waiting; true when the client closed its side or the connection
// failed.
bool HttpFront::receive(Connection& c) {
  char buf[4096];
  while (c.bytes.size() < MAX_BUFFERED) {
    const ssize_t n = ::recv(c.fd, buf, std::min(sizeof buf, MAX_BUFFERED - c.bytes.size()), 0);
    if (n > 0) {
      c.bytes.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    return !(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
  }
  return false;
}

void HttpFront::read_from(const Shared& c) {
  advance(c, receive(*c));
}

// Moves the connection on by what it has sent: a deadline for the part under way, the request to
// a worker once it is whole, or the end.
void HttpFront::advance(const Shared& c, bool ended) {
  const Clock::time_point now = Clock::now();
  if (c->phase == Phase::Idle && !c->bytes.empty()) {
    c->phase = Phase::Head;
    set_deadline(*c, now + limits_.head);
  }
  RequestFrame frame = frame_request(c->bytes, c->searched);
  if (frame.refused) {
    close_watched(c->fd);
    return;
  }
  if (frame.length > 0) {
    frame.close_after = frame.close_after || ended;
    dispatch(c, frame);
    return;
  }
  if (ended) {
    close_watched(c->fd);
    return;
  }
  if (frame.head > 0) {
    if (c->phase == Phase::Head) {
      c->phase = Phase::Body;
      set_deadline(*c, now + limits_.body);
    }
  } else {
    c->searched = c->bytes.size();
  }
}

void HttpFront::dispatch(const Shared& c, RequestFrame frame) {
  Shared held = c;  // `c` may be the table's own entry
  ::epoll_ctl(epoll_, EPOLL_CTL_DEL, held->fd, nullptr);
  timers_.erase(held->timer);
  watched_.erase(held->fd);
  pool_.enqueue([this, held, frame] { answer(held, frame); });
}

// On a worker: the request is whole in the connection's bytes. A client that sends its next
// request at once (a benchmark, a page loading several files) has it answered here too; one that
// does not within LINGER goes back to the reading thread, so a worker never waits longer.
void HttpFront::answer(const Shared& c, RequestFrame frame) {
  for (;;) {
    const bool last =
        stopping_ || frame.close_after || c->answered + 1 >= limits_.requests_per_connection;
    RequestStream stream(c->fd, std::string_view(c->bytes).substr(0, frame.length),
                         Clock::now() + limits_.answer, stopping_);
    bool closed = false;
    const bool written = answerer_.answer(stream, last, closed);
    ++c->answered;
    c->bytes.erase(0, frame.length);
    if (!written || closed || last) {
      ::close(c->fd);
      return;
    }
    frame = frame_request(c->bytes);
    bool ended = false;
    if (frame.length == 0 && !frame.refused) {
      pollfd p{c->fd, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(LINGER.count())) > 0)
        ended = receive(*c);
      frame = frame_request(c->bytes);
    }
    if (frame.refused || (ended && frame.length == 0)) {
      ::close(c->fd);
      return;
    }
    if (frame.length == 0) {
      hand_back(c);
      return;
    }
    frame.close_after = frame.close_after || ended;
  }
}

// From a worker: the connection waits for its next request on the reading thread. Once the
// server stops it is closed instead (the reading thread takes back what is handed over meanwhile
// when it ends).
void HttpFront::hand_back(const Shared& c) {
  bool kept = false;
  {
    std::lock_guard lock(returned_mutex_);
    if (!stopping_) {
      returned_.push_back(c);
      kept = true;
    }
  }
  if (!kept) {
    ::close(c->fd);
    return;
  }
  wake();
}

void HttpFront::take_back_returned() {
  std::vector<Shared> back;
  {
    std::lock_guard lock(returned_mutex_);
    back.swap(returned_);
  }
  const Clock::time_point now = Clock::now();
  for (const Shared& c : back) {
    if (stopping_) {
      ::close(c->fd);
      continue;
    }
    // Bytes already here are the next request's start (a pipelining client): its head's time runs.
    c->searched = 0;
    c->phase = c->bytes.empty() ? Phase::Idle : Phase::Head;
    if (watch(c, now + (c->bytes.empty() ? limits_.idle : limits_.head)) && !c->bytes.empty())
      advance(c, false);
  }
}

}  // namespace obb::feed
