// A feed client in a running scene tree, a feed folder of the test's own making served by the
// real `obb-feed serve` on a free loopback port, and the client's feed.cfg pointing at it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/console.h"
#include "engine/scene_tree.h"
#include "feed/feed_manager.h"
#include "file_roots.h"
#include "server_process.h"
#include "temp_dir.h"

namespace obb::test {

// A level file the client accepts, stamped with `rev` unless it is empty.
inline std::string level_text(const std::string& rev) {
  nlohmann::json level{{"grid_size", 4},
                       {"polyominos",
                        {{{"id", 1}, {"type", "MOVABLE"}, {"cells", {{0, 0}}}},
                         {{"id", 2}, {"type", "MOVABLE"}, {"cells", {{3, 3}}}}}}};
  if (!rev.empty())
    level["meta"] = {{"rev", rev}};
  return level.dump();
}

inline nlohmann::json entry(const std::string& id, const std::string& date, const std::string& band,
                            const std::string& rev = "") {
  nlohmann::json e{{"id", id}, {"date", date}, {"band", band}};
  if (!rev.empty())
    e["rev"] = rev;
  return e;
}

class FeedTest : public ::testing::Test {
 protected:
  FeedTest() { publish_manifest({}); }

  // Files of the served feed folder.
  void publish(const std::string& relative, const std::string& text) {
    served.write("feed/" + relative, text);
  }
  void publish_manifest(const std::vector<nlohmann::json>& levels) {
    nlohmann::json manifest = nlohmann::json::object();
    manifest["levels"] = levels;
    publish("manifest.json", manifest.dump());
  }
  // Starts the server on the feed folder; false when it did not come up.
  bool serve() {
    server = std::make_unique<ServerProcess>(
        OBB_FEED_BINARY,
        std::vector<std::string>{"--dir", (served.path() / "feed").string(), "--port", "0", "--db",
                                 (served.path() / "ratings.sqlite3").string()},
        // A fresh log each time: the port is read from it.
        served.path() / ("server" + std::to_string(++servers_started_) + ".log"));
    return server->port() != 0;
  }
  std::string server_url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }
  // A URL on which nothing listens: a port the server had and gave back.
  std::string dead_url() {
    EXPECT_TRUE(serve());
    const std::string url = server_url();
    server->stop();
    return url;
  }

  // The client as the scene makes it, reading a feed.cfg with this URL and any further lines.
  FeedManager* start_client(const std::string& url, const std::string& more_lines = "") {
    roots.write_user("feed.cfg", "[feed]\nurl=\"" + url + "\"\n" + more_lines);
    auto* fm = tree.root()->add_child(std::make_unique<FeedManager>());
    tree.frame(1.0 / 60.0);
    return fm;
  }

  // Frames with a little real time between them until `done` holds or 10 s pass.
  template <class Pred>
  bool frames_until(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      tree.frame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Frames until no request of the client is in flight.
  bool settle() {
    return frames_until([] { return !HttpClient::shared().has_active_requests(); });
  }

  FileRoots roots;
  TempDir served;
  std::unique_ptr<ServerProcess> server;
  console::Capture console;
  int servers_started_ = 0;
  SceneTree tree;  // last: the client goes before the server and the folders
};

}  // namespace obb::test
