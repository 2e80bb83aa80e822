/*
 * Serves the library's reads from a request already held in memory and sends the answer to the
 * socket in non-blocking steps. The request bytes are viewed, not owned, so their buffer must
 * outlive the stream. Writes count against one deadline, and a failed write returns -1 even if
 * part of the data has gone out.
 */
#include "request_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace obb::feed {
namespace {

// How often a write that waits for the client looks whether the server stops.
constexpr auto STOP_CHECK = std::chrono::milliseconds(100);

// Numeric forms avoid a name lookup; on failure ip and port keep the caller's values.
void numeric_address(const sockaddr_storage& address, socklen_t length, std::string& ip,
                     int& port) {
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host;
    port = std::atoi(service);
  }
}

}  // namespace

ssize_t RequestStream::read(char* ptr, size_t size) {
  const std::size_t n = std::min(size, request_.size());
  std::memcpy(ptr, request_.data(), n);
  request_.remove_prefix(n);
  return static_cast<ssize_t>(n);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // A full socket buffer returns at once instead of blocking, and a closed connection gives an
    // error rather than SIGPIPE.
    const ssize_t n = ::send(fd_, ptr + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      return -1;
    const auto left = deadline_ - Clock::now();
    if (left <= Clock::duration::zero() || stopping_)
      return -1;
    pollfd p{fd_, POLLOUT, 0};
    // Waits 100 ms at most so that a stop is noticed. Rounding up turns 0.4 ms left into 1, where
    // 0 would make the loop spin.
    const auto wait = std::min<Clock::duration>(left, STOP_CHECK);
    ::poll(&p, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
  }
  return static_cast<ssize_t>(size);
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    numeric_address(address, length, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    numeric_address(address, length, ip, port);
}

}  // namespace obb::feed
