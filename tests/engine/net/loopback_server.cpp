/*
 * Answers HTTP requests with canned replies from a background thread, so that client code is
 * tested over real sockets. The constructor prepares the gzip body, registers the routes, binds a
 * free port and only then starts the thread. Handlers run on the server's threads, so the counter
 * and the two flags they share with the test are guarded by one mutex, and handlers that wait do
 * so on one condition variable. The destructor sets the stop flag and wakes the waiters before it
 * stops the server and joins the thread. A second small class holds a port that refuses
 * connections.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <zlib.h>

#include <chrono>
#include <stdexcept>

namespace obb::test {

namespace {

// The gzip form of padded_json(bomb_bytes()), made once: a small answer that inflates 1000-fold.
const std::string& gzip_bomb() {
  static const std::string bomb = [] {
    const std::string plain = LoopbackServer::padded_json(LoopbackServer::bomb_bytes());
    z_stream z{};
    // Window bits of 15 + 16 ask zlib for a gzip header and trailer around the data instead of its
    // own format.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("cannot start gzip");
    }
    // deflateBound gives the largest possible output, so a single deflate call with Z_FINISH can
    // complete the stream.
    std::string out(deflateBound(&z, plain.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&z, Z_FINISH);
    // total_out is read before deflateEnd, and the result is checked after it, so the stream is
    // released on the failing path too.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END) {
      throw std::runtime_error("cannot gzip the bomb");
    }
    return out;
  }();
  return bomb;
}

}  // namespace

// The result is exactly `bytes` long: for 200, a head of 28, then 171 spaces and the closing
// brace. `bytes` must be at least 29, or the unsigned subtraction wraps.
std::string LoopbackServer::padded_json(std::size_t bytes) {
  const std::string head = R"({"levels":[],"polyominos":[])";
  std::string text = head + std::string(bytes - head.size() - 1, ' ') + "}";
  return text;
}

std::size_t LoopbackServer::big_bytes(const std::string& path) {
  // The length is tested first because size() - 14 would wrap for a shorter path.
  const bool manifest =
      path.size() >= 14 && path.compare(path.size() - 14, 14, "/manifest.json") == 0;
  // 2,097,153 bytes for a manifest, 262,145 for any other path.
  return (manifest ? std::size_t{2} << 20 : std::size_t{256} << 10) + 1;
}

LoopbackServer::LoopbackServer() {
  gzip_bomb();  // made before any request, so that the first answer is not late
  server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello body", "text/plain");
  });
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    // Counted before the wait, so a test can see that the request is being held. The wait gives up
    // the mutex meanwhile, which lets release_slow() in.
    ++slow_seen_;
    released_cv_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; });
    res.set_content("late", "text/plain");
  });
  server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  server_.Get(R"(/bomb/.*)", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Encoding", "gzip");
    res.set_content(gzip_bomb(), "application/octet-stream");
  });
  server_.Get(R"(/big/.*)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(padded_json(big_bytes(req.path)), "application/octet-stream");
  });
  server_.Get(R"(/big-solution/.*)", [](const httplib::Request& req, httplib::Response& res) {
    const std::string tail = "_solution.json";
    const bool solution = req.path.size() >= tail.size() &&
                          req.path.compare(req.path.size() - tail.size(), tail.size(), tail) == 0;
    res.set_content(padded_json(solution ? big_bytes(req.path) : 200), "application/octet-stream");
  });
  server_.Get(R"(/trickle/.*)", [this](const httplib::Request&, httplib::Response& res) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The provider runs after this handler has returned, so `until` is captured by value.
    // Returning false ends the body: on shutdown, after 5 s, or when the client no longer takes
    // bytes.
    res.set_chunked_content_provider(
        "application/octet-stream", [this, until](size_t, httplib::DataSink& sink) {
          std::unique_lock lock(mutex_);
          if (stopping_ || std::chrono::steady_clock::now() > until || !sink.write(" ", 1)) {
            return false;
          }
          released_cv_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; });
          return true;
        });
  });
  const auto moved = [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/landing", 302);
  };
  server_.Get(R"(/moved/.*)", moved);
  server_.Post(R"(/moved/.*)", moved);
  const auto landing = [](const httplib::Request&, httplib::Response& res) {
    res.set_content("landed", "text/plain");
  };
  server_.Get("/landing", landing);
  server_.Post("/landing", landing);
  // One request per connection, answered with "Connection: close": no connection is ever left
  // idle, so the server stops at once, while the wait for a connection's request keeps its full
  // length. (A keep-alive time-out of 0 also dropped a fresh connection whose request arrived
  // more than 10 ms after the accept, which a loaded machine easily takes.)
  server_.set_keep_alive_max_count(1);
  // Bound before the thread starts, so url() has its port as soon as the constructor returns.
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
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // This also wakes trickles, which share the condition variable and now find stopping_ set;
  // otherwise the join could wait for held handlers.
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
    // The flag stays set, so later /slow requests are answered without waiting.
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
  // Port 0 lets the kernel pick a free one, which getsockname reads back below.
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
