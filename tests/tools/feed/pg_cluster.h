// A private PostgreSQL server for one test suite: initdb into a temporary folder owned by the user
// that runs it ("postgres" when the tests run as root, through runuser), listening on a socket in
// that folder and on 127.0.0.1 at a free port. The machine's own cluster is never touched.
#pragma once

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace obb::test {

class PgCluster {
 public:
  PgCluster() {
    const std::filesystem::path bin = find_bin();
    if (bin.empty()) {
      problem_ = "no initdb under /usr/lib/postgresql/*/bin";
      return;
    }
    std::string as_user;
    if (::geteuid() == 0) {
      const passwd* pw = ::getpwnam("postgres");
      if (pw == nullptr) {
        problem_ = "running as root and there is no user postgres";
        return;
      }
      if (::chown(dir_.path().c_str(), pw->pw_uid, pw->pw_gid) != 0) {
        problem_ = "cannot hand the folder to postgres";
        return;
      }
      as_user = "runuser -u postgres -- ";
    }
    port_ = free_port();
    const std::string data = quoted(dir_.path() / "data");
    const std::string initdb = as_user + quoted(bin / "initdb") + " -D " + data +
                               " -A trust -U obb --no-sync >" + quoted(dir_.path() / "init.log") +
                               " 2>&1";
    if (std::system(initdb.c_str()) != 0) {
      problem_ = "initdb failed: " + read_text(dir_.path() / "init.log");
      return;
    }
    const std::string options =
        "-k " + dir_.str() + " -p " + std::to_string(port_) + " -c listen_addresses=127.0.0.1";
    pg_ctl_ = as_user + quoted(bin / "pg_ctl") + " -D " + data;
    const std::string start = pg_ctl_ + " -w -l " + quoted(dir_.path() / "server.log") + " -o '" +
                              options + "' start >/dev/null 2>&1";
    if (std::system(start.c_str()) != 0) {
      problem_ = "postgres did not start: " + read_text(dir_.path() / "server.log");
      return;
    }
    started_ = true;
  }
  ~PgCluster() {
    if (started_)
      std::system((pg_ctl_ + " -m fast -w stop >/dev/null 2>&1").c_str());
  }
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // Empty when the server runs; else why not.
  const std::string& problem() const { return problem_; }
  // A libpq connection string over TCP.
  std::string url() const {
    return "postgresql://obb@127.0.0.1:" + std::to_string(port_) + "/postgres";
  }

 private:
  static std::filesystem::path find_bin() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
      if (std::filesystem::exists(entry.path() / "bin" / "initdb"))
        return entry.path() / "bin";
    }
    return {};
  }
  static int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      port = ntohs(addr.sin_port);
    }
    ::close(fd);
    return port;
  }
  static std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

  TempDir dir_;
  int port_ = 0;
  std::string pg_ctl_;
  std::string problem_;
  bool started_ = false;
};

}  // namespace obb::test
