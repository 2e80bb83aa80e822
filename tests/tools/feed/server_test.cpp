// obb-feed serve as a client meets it: the real binary on loopback, a feed published into a
// temporary folder, ratings in SQLite and in a PostgreSQL server started for these tests.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "feed_commands.h"
#include "pg_cluster.h"
#include "server_process.h"
#include "temp_dir.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts the built server binary as a child process, talks to it over loopback HTTP and checks
// statuses, headers, log lines and stored rows. One feed for a single day is published on first
// use and shared by the tests, so whatever a test adds to that folder is visible to the later
// ones. The fixtures start a server before each test and build the client only afterwards, because
// the port is known only once the server has printed it. The store tests run the same bodies
// against SQLite and PostgreSQL, and read the database directly where the HTTP answer alone would
// not prove what was kept.
constexpr const char* DAY = "2025-06-01";
// Has to be an id that publishing DAY produces: the file tests fetch it under /levels/, and the
// store tests expect it to be flagged as known.
constexpr const char* EASY = "2025-06-01-easy";

// Builds a body with all six required fields. Platform and app are fixed because the callers vary
// only the device, level, rating and time.
std::string rating_body(const std::string& device, const std::string& level, int rating,
                        long long ts) {
  return json{{"device", device}, {"level", level},      {"rating", rating},
              {"ts", ts},         {"platform", "Linux"}, {"app", "0.1.0"}}
      .dump();
}

// One feed for every test: publishing is the slow part.
class Feed {
 public:
  // Publishes exactly one day, in process rather than through the binary.
  Feed() {
    std::ostringstream out;
    std::ostringstream err;
    Output io{out, err, false};
    PublishOptions options;
    options.from = DAY;
    options.days = 1;
    // A subfolder rather than the temporary folder itself: the server's default ratings file goes
    // beside the feed folder, so it still lands inside this temporary directory.
    options.out_dir = dir_.path() / "feed";
    // Kept as a flag because gtest's fatal assertions cannot be used in a constructor; the tests
    // assert ok() before they start a server.
    ok_ = publish_command(options, io) == EXIT_OK;
  }
  bool ok() const { return ok_; }
  fs::path root() const { return dir_.path(); }
  fs::path feed() const { return dir_.path() / "feed"; }

 private:
  test::TempDir dir_;
  bool ok_ = false;
};

// The function-local static publishes on the first call and keeps the folder until the program
// exits. Tests that write into it have to remove what they added.
Feed& shared_feed() {
  static Feed feed;
  return feed;
}

// Port 0 lets the system pick a free port, which ServerProcess then reads from the log. The caller
// must check port() before using the server, since a failed start also returns an object.
std::unique_ptr<test::ServerProcess> serve(const std::vector<std::string>& extra,
                                           const fs::path& log) {
  std::vector<std::string> args{"--dir", shared_feed().feed().string(), "--port", "0"};
  args.insert(args.end(), extra.begin(), extra.end());
  return std::make_unique<test::ServerProcess>(OBB_FEED_BINARY, args, log);
}

class FeedServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shared_feed().ok());
    server_ = serve({"--db", (scratch_.path() / "ratings.sqlite3").string()},
                    scratch_.path() / "server.log");
    // Port 0 here means the child ended or did not print its serving line within about 5 seconds
    // (200 tries, 25 ms apart); its output is the only hint why.
    ASSERT_NE(server_->port(), 0) << server_->output();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    // Paths go out as written. Otherwise the client could encode the percent signs and dots of the
    // crafted paths again, and the server would see something else.
    client_->set_url_encode(false);
    // Leaves the body as it came over the wire, so the compression test can measure the gzip
    // bytes.
    client_->set_decompress(false);
  }

  // Declared first and so destroyed last: the server is stopped before the folder with its log and
  // database goes away.
  test::TempDir scratch_;
  std::unique_ptr<test::ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(FeedServer, ValidatesRatingsAsListed) {
  const std::string device = "0123456789abcdef";
  const std::string good = rating_body(device, EASY, 3, 1700000000);
  // Both helpers parse a fresh copy of the good body, so each case differs from it in one field
  // only.
  auto with = [&](const char* key, json value) {
    json body = json::parse(good);
    body[key] = std::move(value);
    return body.dump();
  };
  auto without = [&](const char* key) {
    json body = json::parse(good);
    body.erase(key);
    return body.dump();
  };
  struct Case {
    std::string name;
    std::string body;
    int status;
  };
  // Most refusals sit just past a limit: devices of 15 and 17 digits around the 16 allowed, a
  // level of 65 characters, ratings 0 and 6 around 1 to 5, and a ts of 2^64 - 1, which no signed
  // 64-bit integer holds. The oversized body is told apart by 413 instead of 400.
  const std::vector<Case> cases{
      {"a good rating", good, 200},
      {"an id the manifest lacks", rating_body(device, "level_0", 5, 1), 200},
      {"upper-case hex device", with("device", "0123456789ABCDEF"), 200},
      {"empty app text", with("app", ""), 200},
      {"not JSON", "rating=3", 400},
      {"a list", "[1, 2]", 400},
      {"no device", without("device"), 400},
      {"no level", without("level"), 400},
      {"no rating", without("rating"), 400},
      {"no ts", without("ts"), 400},
      {"no platform", without("platform"), 400},
      {"no app", without("app"), 400},
      {"rating 0", with("rating", 0), 400},
      {"rating 6", with("rating", 6), 400},
      {"rating 3.5", with("rating", 3.5), 400},
      {"rating as text", with("rating", "3"), 400},
      {"ts as text", with("ts", "1700000000"), 400},
      {"ts beyond 64 bits", with("ts", 18446744073709551615ULL), 400},
      {"platform a number", with("platform", 5), 400},
      {"unsafe level", with("level", "../../game_save"), 400},
      {"empty level", with("level", ""), 400},
      {"long level", with("level", std::string(65, 'a')), 400},
      {"short device", with("device", "0123456789abcde"), 400},
      {"long device", with("device", "0123456789abcdef0"), 400},
      {"device not hex", with("device", "0123456789abcdeg"), 400},
      {"body over 4 KiB", with("app", std::string(5000, 'x')), 413},
  };
  for (const Case& c : cases) {
    const auto res = client_->Post("/rate", c.body, "application/json");
    // A false result means that no HTTP answer arrived at all; it has to be ruled out before res
    // is dereferenced.
    ASSERT_TRUE(res) << c.name;
    EXPECT_EQ(res->status, c.status) << c.name;
    if (c.status != 200) {
      // With exceptions off, a body that is not JSON becomes a discarded value, which is no
      // object, so the check below fails with the case's name instead of throwing.
      const json answer = json::parse(res->body, nullptr, false);
      EXPECT_TRUE(answer.is_object() && answer.contains("error") && answer["error"].is_string())
          << c.name << ": " << res->body;
    }
  }
}

TEST_F(FeedServer, ServesOnlyTheManifestAndLevelFiles) {
  // Things a crafted path could reach: the ratings beside the folder, a file through a link.
  const fs::path feed = shared_feed().feed();
  // Lies one level above the feed folder, where both the ../ paths and the link point.
  std::ofstream(shared_feed().root() / "secret.json") << "{}";
  std::error_code ec;
  // The link has a name that would do for a level file, so only its target outside the folder can
  // be the reason for the 404.
  fs::create_symlink(shared_feed().root() / "secret.json", feed / "levels" / "linked.json", ec);
  struct Case {
    std::string path;
    int status;
  };
  // The parent-folder steps come plain, with an encoded slash and with encoded dots, as a server
  // may decode a path before or after splitting it. The .tmp-1 name stands for a file whose ending
  // is not .json.
  const std::vector<Case> cases{
      {"/manifest.json", 200},
      {std::string("/levels/") + EASY + ".json", 200},
      {std::string("/levels/") + EASY + "_solution.json", 200},
      {"/levels/linked.json", 404},
      {"/levels/..%2Fmanifest.json", 404},
      {"/levels/..%2F..%2Fsecret.json", 404},
      {"/levels/../manifest.json", 404},
      {"/levels/%2e%2e.json", 404},
      {"/levels/a.b.json", 404},
      {"/levels/_solution.json", 404},
      {"/levels/", 404},
      {"/levels/missing.json", 404},
      {"/levels/" + std::string(EASY) + ".json.tmp-1", 404},
      {"/ratings.sqlite3", 404},
      {"/../ratings.sqlite3", 404},
      {"/secret.json", 404},
      {"/", 404},
  };
  for (const Case& c : cases) {
    const auto res = client_->Get(c.path.c_str());
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
  }
  // The feed is shared, so the link must not stay for later tests. The error code keeps a failed
  // removal from throwing.
  fs::remove(feed / "levels" / "linked.json", ec);
}

TEST_F(FeedServer, FilesCarryValidatorsAndAreCompressedWhenAsked) {
  const auto first = client_->Get("/manifest.json");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->status, 200);
  EXPECT_EQ(first->body, test::read_text(shared_feed().feed() / "manifest.json"));
  const std::string etag = first->get_header_value("ETag");
  EXPECT_FALSE(etag.empty());
  EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");
  EXPECT_EQ(first->get_header_value("Content-Type"), "application/json");
  EXPECT_FALSE(first->has_header("Content-Encoding"));

  // Sending the ETag back must give 304 with no body, while a validator that does not match gets
  // the full answer again.
  const auto same = client_->Get("/manifest.json", {{"If-None-Match", etag}});
  ASSERT_TRUE(same);
  EXPECT_EQ(same->status, 304);
  EXPECT_TRUE(same->body.empty());
  const auto stale = client_->Get("/manifest.json", {{"If-None-Match", "\"old\""}});
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->status, 200);

  const auto zipped = client_->Get("/manifest.json", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(zipped);
  EXPECT_EQ(zipped->get_header_value("Content-Encoding"), "gzip");
  // Holds only because the client does not decompress: this compares the gzip size with the plain
  // size.
  EXPECT_LT(zipped->body.size(), first->body.size());
}

TEST_F(FeedServer, AnswersPreflightsOnEveryPathAndMarksEveryAnswer) {
  for (const char* path : {"/rate", "/manifest.json", "/levels/x.json", "/anything"}) {
    const auto res = client_->Options(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 204) << path;
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*") << path;
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Methods"), "GET, POST, OPTIONS");
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
  }
  // httplib::Result can be moved but not copied, so the vector is filled with push_back; an
  // initializer list would need copies.
  const std::vector<httplib::Result> answers = [&] {
    std::vector<httplib::Result> r;
    r.push_back(client_->Get("/manifest.json"));
    r.push_back(client_->Get("/nothing"));
    r.push_back(client_->Post("/rate", "{}", "application/json"));
    r.push_back(client_->Post("/rate", rating_body("0123456789abcdef", EASY, 2, 9), "text/plain"));
    r.push_back(client_->Get("/stats/bad.id"));
    return r;
  }();
  // The answers mix a served file, an unknown path, a refused body, another content type and a bad
  // id. Only the header counts here, so the status is printed but not checked.
  for (const httplib::Result& res : answers) {
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Access-Control-Allow-Origin"), "*") << res->status;
  }
}

TEST_F(FeedServer, LogsEachRequestAndStopsCleanlyOnSigterm) {
  ASSERT_TRUE(client_->Get("/manifest.json"));
  ASSERT_TRUE(client_->Get("/nothing"));
  // stop() waits for the process to end, so the log is complete when it is read below. An exit
  // code of 0 shows that the server handled the signal; being ended by SIGTERM itself would give
  // 128 + 15 = 143.
  EXPECT_EQ(server_->stop(SIGTERM), 0);
  const std::string log = server_->output();
  EXPECT_NE(log.find("GET /manifest.json 200"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /nothing 404"), std::string::npos) << log;
  EXPECT_NE(log.find("stopped"), std::string::npos) << log;
}

TEST_F(FeedServer, RefusesABusyPortARatingsFileInsideTheFolderAndAMissingFeed) {
  // Gets a ratings file of its own, which leaves the port taken by server_ as the reason for the
  // refusal.
  test::ServerProcess busy(
      OBB_FEED_BINARY,
      {"--dir", shared_feed().feed().string(), "--port", std::to_string(server_->port()), "--db",
       (scratch_.path() / "other.sqlite3").string()},
      scratch_.path() / "busy.log");
  // A busy port is a failure at run time and gives EXIT_FAILED, while the two bad folder arguments
  // below give EXIT_USAGE.
  EXPECT_EQ(busy.wait(), EXIT_FAILED);
  EXPECT_NE(busy.output().find("cannot listen"), std::string::npos) << busy.output();

  test::ServerProcess inside(OBB_FEED_BINARY,
                             {"--dir", shared_feed().feed().string(), "--port", "0", "--db",
                              (shared_feed().feed() / "levels" / "r.sqlite3").string()},
                             scratch_.path() / "inside.log");
  EXPECT_EQ(inside.wait(), EXIT_USAGE);
  // The refusal has to come before the database is created, or the file would already lie among
  // the served ones.
  EXPECT_FALSE(fs::exists(shared_feed().feed() / "levels" / "r.sqlite3"));

  test::ServerProcess missing(OBB_FEED_BINARY,
                              {"--dir", (scratch_.path() / "none").string(), "--port", "0"},
                              scratch_.path() / "missing.log");
  EXPECT_EQ(missing.wait(), EXIT_USAGE);
}

TEST(FeedServerDefaults, KeepsRatingsBesideTheFeedFolder) {
  ASSERT_TRUE(shared_feed().ok());
  test::TempDir scratch;
  const fs::path db = shared_feed().root() / "ratings.sqlite3";
  // No --db is passed, so the server picks the place of the ratings file itself.
  auto server = serve({}, scratch.path() / "server.log");
  ASSERT_NE(server->port(), 0) << server->output();
  httplib::Client client("127.0.0.1", server->port());
  const auto res =
      client.Post("/rate", rating_body("00000000000000aa", EASY, 4, 1), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(server->stop(), 0);
  EXPECT_TRUE(fs::exists(db));
  // Searching for "sqlite" instead of the exact name also catches journal files that SQLite puts
  // next to a database.
  for (const auto& entry : fs::recursive_directory_iterator(shared_feed().feed()))
    EXPECT_EQ(entry.path().string().find("sqlite"), std::string::npos) << entry.path();
  // The folder above the feed is shared too, so the ratings of this test are removed, after the
  // server has stopped.
  fs::remove(db);
}

// The store behaviours, once with a SQLite file and once with PostgreSQL.
class RatingStores : public ::testing::TestWithParam<std::string> {
 protected:
  // Started on first use and stopped when the test program ends.
  static test::PgCluster& cluster() {
    // A function-local static, reached only on the PostgreSQL paths, so a run with SQLite alone
    // starts no cluster.
    static test::PgCluster cluster;
    return cluster;
  }

  void SetUp() override {
    ASSERT_TRUE(shared_feed().ok());
    if (postgres()) {
      ASSERT_EQ(cluster().problem(), "");
      // The cluster outlives each test, so rows of the previous one must go before the server
      // starts. SQLite needs no such step, as its file lies in a new scratch folder.
      pg_exec("DROP TABLE IF EXISTS ratings");
    }
    start();
  }

  bool postgres() const { return GetParam() == "postgres"; }

  // Also used for a restart on the same store. The new server comes up before the assignment drops
  // the old object, so tests stop the old one first.
  void start() {
    // The old client is bound to the old port and must not be used if the new start fails.
    client_.reset();
    const std::vector<std::string> store =
        postgres() ? std::vector<std::string>{"--postgres", cluster().url()}
                   : std::vector<std::string>{"--db", (scratch_.path() / "r.sqlite3").string()};
    // Each start gets its own log, server1.log, server2.log and so on. With a reused name, the
    // wait for the port could read the earlier server's serving line before the child empties the
    // file.
    server_ = serve(store, scratch_.path() / ("server" + std::to_string(++starts_) + ".log"));
    ASSERT_NE(server_->port(), 0) << server_->output();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  }

  // Returns -1 when no answer arrived, so a lost connection shows up as a wrong status.
  int post(const std::string& body) {
    const auto res = client_->Post("/rate", body, "application/json");
    return res ? res->status : -1;
  }

  // A missing answer or another status gives a null value, which equals none of the expected
  // objects, so the comparison in the test fails.
  json stats(const std::string& id) {
    const auto res = client_->Get(("/stats/" + id).c_str());
    if (!res || res->status != 200)
      return json();
    return json::parse(res->body, nullptr, false);
  }

  // One column of a level's rows as text, read from the store itself.
  std::vector<std::string> stored(const std::string& level, const std::string& column) {
    std::vector<std::string> values;
    // A column name cannot be a bound parameter, so it is joined into the text and must come from
    // the tests themselves; the level is bound in both branches.
    const std::string sql = "SELECT " + column + " FROM ratings WHERE level = ";
    if (postgres()) {
      PGconn* conn = PQconnectdb(cluster().url().c_str());
      const char* params[] = {level.c_str()};
      // One parameter, its type left to the server, with text results. A failed query has no rows
      // and so yields an empty list.
      PGresult* res =
          PQexecParams(conn, (sql + "$1").c_str(), 1, nullptr, params, nullptr, nullptr, 0);
      for (int i = 0; i < PQntuples(res); ++i)
        values.emplace_back(PQgetvalue(res, i, 0));
      PQclear(res);
      PQfinish(conn);
      return values;
    }
    sqlite3* db = nullptr;
    // Read-only, because a server may have the same file open while the test looks into it.
    sqlite3_open_v2((scratch_.path() / "r.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, (sql + "?1").c_str(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, level.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
      values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // Must come before the close: sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return values;
  }

  // The stored "known" flags of a level's rows.
  std::vector<bool> known_flags(const std::string& level) {
    // PostgreSQL gives a boolean as "t" in text form, while the SQLite column is an integer and
    // gives "1".
    std::vector<bool> flags;
    for (const std::string& value : stored(level, "known"))
      flags.push_back(value == "t" || value == "1");
    return flags;
  }

  // Uses PQexec without parameters because it accepts several statements in one string, which the
  // older-layout test needs. Returns void so that ASSERT_EQ can be used.
  void pg_exec(const char* sql) {
    PGconn* conn = PQconnectdb(cluster().url().c_str());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PQclear(PQexec(conn, sql));
    PQfinish(conn);
  }

  test::TempDir scratch_;
  int starts_ = 0;
  std::unique_ptr<test::ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_P(RatingStores, RetriesAddNothingAndStatsTakeEachDevicesLatestRating) {
  const std::string a = "aaaaaaaaaaaaaaaa";
  const std::string b = "bbbbbbbbbbbbbbbb";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(post(rating_body(a, EASY, 2, 100)), 200);  // one rating, retried
  EXPECT_EQ(stats(EASY), (json{{"id", EASY}, {"count", 1}, {"mean", 2.0}}));
  EXPECT_EQ(post(rating_body(b, EASY, 5, 100)), 200);
  EXPECT_EQ(post(rating_body(a, EASY, 1, 200)), 200);  // a rated again, later
  // Device a now counts with its later 1 and b with 5, so the mean is (1 + 5) / 2 = 3.0. Averaging
  // all three stored ratings would give about 2.67.
  EXPECT_EQ(stats(EASY), (json{{"id", EASY}, {"count", 2}, {"mean", 3.0}}));
  // An id without ratings is no error: it gets zeros and status 200.
  EXPECT_EQ(stats("2099-01-01-easy"),
            (json{{"id", "2099-01-01-easy"}, {"count", 0}, {"mean", 0.0}}));
  // Asked through the client directly, since stats() would hide the status.
  const auto unsafe = client_->Get("/stats/a.b");
  ASSERT_TRUE(unsafe);
  EXPECT_EQ(unsafe->status, 400);
}

TEST_P(RatingStores, FlagsRatingsOfIdsTheManifestDoesNotList) {
  EXPECT_EQ(post(rating_body("cccccccccccccccc", "level_0", 4, 1)), 200);
  EXPECT_EQ(post(rating_body("cccccccccccccccc", EASY, 4, 1)), 200);
  // Comparing whole vectors also checks that exactly one row was stored.
  EXPECT_EQ(known_flags("level_0"), std::vector<bool>{false});
  EXPECT_EQ(known_flags(EASY), std::vector<bool>{true});
}

TEST_P(RatingStores, NoAnsweredRatingIsLostWhenTheServerIsKilled) {
  // Several clients at once, so ratings share commits; every 200 must survive SIGKILL.
  constexpr int CLIENTS = 4;
  constexpr int EACH = 25;
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < CLIENTS; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server_->port());
      for (int i = 0; i < EACH; ++i) {
        char device[17];
        // Two 8-digit hex numbers make the 16 digits of a device, plus the terminating zero: c =
        // 1, i = 10 gives 000000010000000a. No two posts share a device, so each adds one to the
        // count.
        std::snprintf(device, sizeof device, "%08x%08x", c, i);
        const auto res = client.Post("/rate", rating_body(device, EASY, 1 + i % 5, 1000 + i),
                                     "application/json");
        if (res && res->status == 200)
          ++answered;
      }
    });
  }
  for (std::thread& t : clients)
    t.join();
  // Checked after the joins, because leaving the test with threads still joinable would end the
  // program.
  ASSERT_EQ(answered, CLIENTS * EACH);
  // SIGKILL leaves the server no chance to flush or close anything, so the restart below finds
  // only what was already in the store.
  EXPECT_EQ(server_->stop(SIGKILL), 128 + SIGKILL);
  start();
  EXPECT_EQ(stats(EASY)["count"], CLIENTS * EACH);
}

TEST_P(RatingStores, TwoServersOnOneStoreShareRatingsAndAKilledOneLosesNoAnsweredOne) {
  // A second server on the same store, as behind a load balancer.
  const std::vector<std::string> store =
      postgres() ? std::vector<std::string>{"--postgres", cluster().url()}
                 : std::vector<std::string>{"--db", (scratch_.path() / "r.sqlite3").string()};
  std::unique_ptr<test::ServerProcess> second = serve(store, scratch_.path() / "second.log");
  ASSERT_NE(second->port(), 0) << second->output();
  // Copied before the threads start, so they need not touch server_ while the main thread stops
  // it.
  const int ports[] = {server_->port(), second->port()};

  // Clients spread over both; the first server is killed while they post.
  constexpr int CLIENTS = 4;
  constexpr int EACH = 30;
  std::atomic<int> posted{0};
  // One list for each client, sized beforehand: every thread appends only to its own, so no lock
  // is needed.
  std::vector<std::vector<std::string>> answered(CLIENTS);
  std::vector<std::thread> clients;
  for (int c = 0; c < CLIENTS; ++c) {
    clients.emplace_back([&, c] {
      for (int i = 0; i < EACH; ++i) {
        char device[17];
        std::snprintf(device, sizeof device, "%08x%08x", c + 16, i);
        // Neighbouring posts of a client alternate between the servers: client 1 begins with the
        // second, then takes the first. A new connection each time keeps the kill from affecting
        // posts to the other server.
        httplib::Client client("127.0.0.1", ports[(c + i) % 2]);
        const auto res = client.Post("/rate", rating_body(device, EASY, 1 + i % 5, 1000 + i),
                                     "application/json");
        if (res && res->status == 200)
          answered[c].push_back(device);
        // Counts attempts, answered or not, so the wait below ends even when posts fail.
        ++posted;
      }
    });
  }
  // Holds the kill back until 60 of the 120 posts are through, so it falls into the running load.
  while (posted < CLIENTS * EACH / 2)
    std::this_thread::yield();
  EXPECT_EQ(server_->stop(SIGKILL), 128 + SIGKILL);
  for (std::thread& t : clients)
    t.join();

  // Every answered rating is in the store (one the killed server took but could not answer may
  // be there too), and the server left standing and a new one give the same stats.
  const std::vector<std::string> rows = stored(EASY, "device");
  const std::set<std::string> devices(rows.begin(), rows.end());
  size_t count = 0;
  for (const auto& client : answered) {
    count += client.size();
    for (const std::string& device : client)
      EXPECT_TRUE(devices.count(device)) << device << " was answered but is not stored";
  }
  // The 60 posts awaited before the kill ran against two live servers, so at least that many
  // answers are expected.
  EXPECT_GE(count, static_cast<size_t>(CLIENTS * EACH / 2));
  client_ = std::make_unique<httplib::Client>("127.0.0.1", second->port());
  const json left_standing = stats(EASY);
  // Compared with the stored devices, not with the answered ones, as a rating may be stored
  // although its answer was lost.
  EXPECT_EQ(left_standing["count"], devices.size());
  start();
  EXPECT_EQ(stats(EASY), left_standing);
}

TEST_P(RatingStores, AStoreMadeWithTheOlderLayoutServesTheSameStatements) {
  // The first layout: the key on (device, level, ts) and a second index for the statistics.
  const std::string older =
      "DROP TABLE ratings;"
      "CREATE TABLE ratings (device TEXT NOT NULL, level TEXT NOT NULL, ts BIGINT NOT NULL,"
      " rating INTEGER NOT NULL, platform TEXT NOT NULL, app TEXT NOT NULL, known " +
      std::string(postgres() ? "BOOLEAN NOT NULL, received TIMESTAMPTZ NOT NULL DEFAULT now()"
                             : "INTEGER NOT NULL, received INTEGER NOT NULL") +
      ", PRIMARY KEY (device, level, ts));"
      "CREATE INDEX ratings_by_level ON ratings (level, device, ts);";
  // The first start has created the table that the script drops without IF EXISTS. The server must
  // be gone before the table is replaced under it.
  ASSERT_EQ(server_->stop(SIGTERM), 0);
  if (postgres()) {
    pg_exec(older.c_str());
  } else {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((scratch_.path() / "r.sqlite3").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, older.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  start();
  const std::string a = "aaaaaaaaaaaaaaaa";
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(post(rating_body(a, EASY, 2, 100)), 200);  // one rating, retried
  EXPECT_EQ(post(rating_body(a, EASY, 4, 200)), 200);
  EXPECT_EQ(post(rating_body("bbbbbbbbbbbbbbbb", EASY, 5, 100)), 200);
  // The retry adds nothing and a counts with its later 4, so the mean is (4 + 5) / 2 = 4.5 from
  // two devices.
  EXPECT_EQ(stats(EASY), (json{{"id", EASY}, {"count", 2}, {"mean", 4.5}}));
}

// The value doubles as the test name's suffix, so it may hold only letters, digits and
// underscores, and "postgres" must match the text that postgres() compares with.
INSTANTIATE_TEST_SUITE_P(Stores, RatingStores, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace obb::feed
