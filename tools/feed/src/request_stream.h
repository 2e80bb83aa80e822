// One collected request as the HTTP library reads it, and the connection its answer goes to. The
// answer's writes share a deadline and end early once the server stops, so no client that reads
// slowly holds a worker for long.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string_view>

namespace obb::feed {

class RequestStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;
  RequestStream(int fd, std::string_view request, Clock::time_point deadline,
                const std::atomic<bool>& stopping)
      : fd_(fd), request_(request), deadline_(deadline), stopping_(stopping) {}

  bool is_readable() const override { return !request_.empty(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

 private:
  int fd_;
  std::string_view request_;  // what the library has not read yet
  Clock::time_point deadline_;
  const std::atomic<bool>& stopping_;
};

}  // namespace obb::feed
