#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace obb::test {

LoopbackServer::LoopbackServer() {
  server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello body", "text/plain");
  });
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    ++slow_seen_;
    released_cv_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
    res.set_content("late", "text/plain");
  });
  server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  // One request per connection, answered with "Connection: close": no connection is ever left
  // idle, so the server stops at once, while the wait for a connection's request keeps its full
  // length. (A keep-alive time-out of 0 also dropped a fresh connection whose request arrived
  // more than 10 ms after the accept, which a loaded machine easily takes.)
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    throw std::runtime_error("cannot bind a loopback port");
  }
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackServer::~LoopbackServer() {
  release_slow();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::release_slow() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  released_cv_.notify_all();
}

int LoopbackServer::slow_requests_seen() {
  std::lock_guard lock(mutex_);
  return slow_seen_;
}

RefusingPort::RefusingPort() {
  // Bound but not listening: the kernel refuses connections, and no other test can take the port.
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    throw std::runtime_error("cannot bind a loopback port");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
  ::close(fd_);
}

}  // namespace obb::test
