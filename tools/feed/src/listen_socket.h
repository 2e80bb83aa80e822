// The server's listening socket.
#pragma once

#include <string>

namespace obb::feed {

struct Listener {
  int fd = -1;  // -1 when nothing could be bound
  int port = 0;
};

// Binds `host` (a name or an address) on `port`, 0 for any free port, and listens with the
// system's largest backlog: clients whose keep-alive runs out together then never lose their
// handshakes to a full queue. Without SO_REUSEPORT, so a second server on a busy port fails
// instead of taking part of the first one's traffic; accepted sockets inherit TCP_NODELAY, so an
// answer written in two parts does not wait for the client's delayed ACK.
Listener listen_on(const std::string& host, int port);

}  // namespace obb::feed
