/*
 * Opens a non-blocking TCP listening socket on the first resolved address that accepts one, and
 * reports its port. When nothing resolves or binds, the caller gets a default Listener.
 */
#include "listen_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace obb::feed {
namespace {

// Asks the kernel, because a requested port of 0 lets the system pick one; 0 means the port is
// unknown.
int bound_port(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return 0;
  if (address.ss_family == AF_INET)
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
  if (address.ss_family == AF_INET6)
    return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  return 0;
}

}  // namespace

Listener listen_on(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  // A null host with AI_PASSIVE yields the wildcard address, so an empty name listens on every
  // interface.
  if (::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &found) != 0)
    return {};
  Listener out;
  for (const addrinfo* a = found; a != nullptr && out.fd < 0; a = a->ai_next) {
    const int fd =
        ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0)
      continue;
    // SO_REUSEADDR lets a restarted server bind while old connections linger in TIME_WAIT;
    // accepted sockets inherit TCP_NODELAY on Linux.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
      out.fd = fd;
      out.port = bound_port(fd);
    } else {
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  return out;
}

}  // namespace obb::feed
