#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <thread>

#include "commit_queue.h"
#include "feed_commands.h"
#include "feed_files.h"
#include "feed_server.h"
#include "line_log.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;

// The SQLite file beside the feed folder (never inside it, where it could be published).
fs::path default_db(const fs::path& dir) {
  return dir.parent_path() / "ratings.sqlite3";
}

bool is_inside(const fs::path& file, const fs::path& dir) {
  const fs::path rel = file.lexically_relative(dir);
  return !rel.empty() && *rel.begin() != "..";
}

// Waits for SIGTERM or SIGINT (blocked in every thread, so only this one sees them) and stops
// the server; ends by itself once `done` is set.
void watch_signals(httplib::Server& server, const std::atomic<bool>& done) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  const timespec tick{0, 200'000'000};
  while (!done) {
    if (sigtimedwait(&set, nullptr, &tick) > 0) {
      server.stop();
      return;
    }
  }
}

}  // namespace

int serve_command(const ServeOptions& options, Output& io) {
  std::error_code ec;
  const fs::path dir = fs::weakly_canonical(fs::absolute(options.dir, ec), ec);
  if (ec || !fs::is_directory(dir, ec)) {
    io.err << "obb-feed serve: " << options.dir.string() << " is not a folder\n";
    return EXIT_USAGE;
  }
  if (!fs::exists(dir / "manifest.json", ec)) {
    io.err << "obb-feed serve: " << (dir / "manifest.json").string()
           << " is missing; publish a feed into the folder first\n";
    return EXIT_USAGE;
  }
  // Blocked before any thread starts (the SQLite store has one), so every thread inherits the mask.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);

  std::string error;
  std::unique_ptr<RatingStore> store;
  std::string store_name;
  if (!options.postgres.empty()) {
    store = open_postgres_store(options.postgres, error);
    store_name = "PostgreSQL";
  } else {
    const fs::path db =
        options.db.empty() ? default_db(dir) : fs::weakly_canonical(fs::absolute(options.db), ec);
    if (is_inside(db, dir)) {
      io.err << "obb-feed serve: the ratings file " << db.string()
             << " lies inside the served folder; put it elsewhere\n";
      return EXIT_USAGE;
    }
    store = open_sqlite_store(db, error);
    store_name = db.string();
  }
  if (!store) {
    io.err << "obb-feed serve: cannot open the ratings store: " << error << '\n';
    return EXIT_FAILED;
  }

  LineLog lines(io.out);
  auto log = [&lines](const std::string& line) { lines.write(line); };
  FeedFiles files(dir);
  CommitQueue commits(*store);
  httplib::Server server;
  const int threads = options.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // The library's default adds SO_REUSEPORT, with which a second server on a busy port binds
  // without an error and takes part of the first one's traffic. Without TCP_NODELAY (inherited
  // by accepted sockets) an answer written in two parts waits for the client's delayed ACK.
  socket_t listener = INVALID_SOCKET;
  server.set_socket_options([&listener](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    listener = sock;  // the last one offered is the one that got bound
  });
  server.set_keep_alive_max_count(1000);
  server.set_keep_alive_timeout(1);
  install_routes(server, {files, commits, *store, log});

  int port = options.port;
  if (port == 0) {
    port = server.bind_to_any_port(options.host);
  } else if (!server.bind_to_port(options.host, port)) {
    port = -1;
  }
  if (port <= 0) {
    io.err << "obb-feed serve: cannot listen on " << options.host << ":" << options.port
           << " (is the port in use, or the address not this machine's?)\n";
    return EXIT_FAILED;
  }
  // The library listens with a backlog of 5. Clients whose keep-alive runs out together (posts
  // answered by one commit keep in step) overflow it, and the kernel drops their handshakes,
  // which then wait 200 ms or more for a retransmission. Listening again raises the backlog.
  if (::listen(listener, SOMAXCONN) != 0)
    log("obb-feed: cannot raise the listen backlog: " + std::string(std::strerror(errno)));
  log("obb-feed: serving " + dir.string() + " on http://" + options.host + ":" +
      std::to_string(port) + " (ratings in " + store_name + ")");
  std::atomic<bool> done{false};
  std::thread watcher([&] { watch_signals(server, done); });
  server.listen_after_bind();
  done = true;
  watcher.join();
  log("obb-feed: stopped");
  return EXIT_OK;
}

}  // namespace obb::feed
