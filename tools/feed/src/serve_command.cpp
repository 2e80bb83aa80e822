#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>

#include "commit_queue.h"
#include "feed_commands.h"
#include "feed_files.h"
#include "feed_server.h"
#include "http_front.h"
#include "line_log.h"
#include "listen_socket.h"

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
void watch_signals(HttpFront& front, const std::atomic<bool>& done) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  const timespec tick{0, 200'000'000};
  while (!done) {
    if (sigtimedwait(&set, nullptr, &tick) > 0) {
      front.stop();
      return;
    }
  }
}

// Each open connection takes a descriptor, slow ones included, and holds at most 32 KiB of a
// request: allow this many descriptors where the system lets this process have them (256 MiB of
// requests at the most).
constexpr rlim_t DESCRIPTORS = 8192;

void raise_descriptor_limit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < DESCRIPTORS) {
    limit.rlim_cur = std::min(limit.rlim_max, DESCRIPTORS);
    ::setrlimit(RLIMIT_NOFILE, &limit);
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
  RequestAnswerer server;
  // Answers say how long an idle connection is kept and for how many requests.
  const FrontLimits limits;
  server.set_keep_alive_max_count(limits.requests_per_connection);
  server.set_keep_alive_timeout(
      std::chrono::duration_cast<std::chrono::seconds>(limits.idle).count());
  install_routes(server, {files, commits, *store, log});

  const Listener listener = listen_on(options.host, options.port);
  if (listener.fd < 0) {
    io.err << "obb-feed serve: cannot listen on " << options.host << ":" << options.port
           << " (is the port in use, or the address not this machine's?)\n";
    return EXIT_FAILED;
  }
  raise_descriptor_limit();
  const int port = listener.port;
  log("obb-feed: serving " + dir.string() + " on http://" + options.host + ":" +
      std::to_string(port) + " (ratings in " + store_name + ")");
  HttpFront front(listener.fd, server, options.threads, limits);
  std::atomic<bool> done{false};
  std::thread watcher([&] { watch_signals(front, done); });
  const bool served = front.run(error);
  done = true;
  watcher.join();
  if (!served) {
    io.err << "obb-feed serve: " << error << '\n';
    return EXIT_FAILED;
  }
  log("obb-feed: stopped");
  return EXIT_OK;
}

}  // namespace obb::feed
