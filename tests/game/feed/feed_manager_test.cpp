// The feed client against the real feed server: start, manifest refreshes and their failures,
// downloads and the revision check, and ids that must never become paths.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "feed_fixture.h"

namespace obb::test {
namespace {

using nlohmann::json;

// Runs the client against the real server and compares three things: the outcome it signals, its
// manifest in memory and the files in the user folder. Most tests publish files, start the server,
// start the client on its URL and refresh, in that order, because the URL exists once the server
// is up and revisions are known once the manifest is in. Some publish again while the server runs
// and expect the next refresh to bring the new text. refresh() and download() make the signals
// synchronous by running frames until one of a pair fires.
class FeedManagerTest : public FeedTest {
 protected:
  // Refreshes and waits; the reason of a failure, or "" when the manifest was updated.
  std::optional<std::string> refresh(FeedManager& fm) {
    // Returned as it is: an outcome that stayed empty equals no string, not even "", so a missing
    // answer fails the caller's comparison as well.
    std::optional<std::string> outcome;
    fm.manifest_updated.connect([&] { outcome = ""; });
    fm.manifest_failed.connect([&](const std::string& reason) { outcome = reason; });
    fm.refresh_manifest();
    EXPECT_TRUE(frames_until([&] { return outcome.has_value(); }));
    // The handlers refer to the local outcome and must not outlive this call.
    fm.manifest_updated.disconnect_all();
    fm.manifest_failed.disconnect_all();
    return outcome;
  }
  // Downloads and waits: "" when the level arrived, else the failure's reason.
  std::string download(FeedManager& fm, const std::string& id) {
    std::optional<std::string> outcome;
    // A signal for another level returns that level's id, which then fails the caller's comparison
    // with "".
    fm.level_downloaded.connect([&](const std::string& got) { outcome = got == id ? "" : got; });
    fm.download_failed.connect(
        [&](const std::string&, const std::string& reason) { outcome = reason; });
    fm.download_level(id);
    EXPECT_TRUE(frames_until([&] { return outcome.has_value(); }));
    fm.level_downloaded.disconnect_all();
    fm.download_failed.disconnect_all();
    return outcome.value_or("no answer");
  }
};

TEST_F(FeedManagerTest, StartReadsTheConfiguredUrlAndTheCachedManifest) {
  roots.write_user("levels/manifest.json",
                   json{{"levels", {entry("2025-06-01-easy", "2025-06-01", "easy")}}}.dump());
  // The trailing slash is taken off on reading, so that paths can be added with a slash of their
  // own.
  FeedManager* fm = start_client("http://127.0.0.1:9/feed/");
  EXPECT_EQ(fm->base_url, "http://127.0.0.1:9/feed");
  EXPECT_EQ(fm->manifest_levels.size(), 1u);
  EXPECT_TRUE(console.contains("FeedManager ready, feed url: http://127.0.0.1:9/feed (1 cached"));
}

TEST_F(FeedManagerTest, WithoutAConfigurationTheBuiltInServerIsUsedAndBadCachesAreIgnored) {
  // Valid JSON whose "levels" is an object: it parses, but is still refused because it is no list.
  roots.write_user("levels/manifest.json", R"({"levels": {"not": "a list"}})");
  // Built by hand, because start_client() would write a feed.cfg.
  auto* fm = tree.root()->add_child(std::make_unique<FeedManager>());
  tree.frame(1.0 / 60.0);
  EXPECT_EQ(fm->base_url, FeedManager::DEFAULT_FEED_URL);
  EXPECT_TRUE(fm->manifest_levels.empty());
}

TEST_F(FeedManagerTest, ARefreshAppliesTheManifestAndCachesItAsReceived) {
  // dump(1) indents the text. A cache written from the parsed manifest in another layout would
  // differ, so the comparison at the end shows that the received bytes are kept.
  const std::string text =
      json{{"levels", {entry("2025-06-01-easy", "2025-06-01", "easy", "r1")}}}.dump(1);
  publish("manifest.json", text);
  ASSERT_TRUE(serve());
  FeedManager* fm = start_client(server_url());
  EXPECT_EQ(refresh(*fm), "");
  EXPECT_FALSE(fm->is_refreshing);
  EXPECT_EQ(fm->manifest_levels.size(), 1u);
  EXPECT_EQ(roots.read_user("levels/manifest.json"), text);
}

TEST_F(FeedManagerTest, AFailedRefreshKeepsTheManifestInUseAndItsCache) {
  const std::string cached =
      json{{"levels", json::array({entry("2025-06-01-easy", "2025-06-01", "easy")})}}.dump();
  roots.write_user("levels/manifest.json", cached);
  // Has to come before serve(): dead_url() starts and stops a server through the same member, and
  // called later it would replace and stop the live one.
  const std::string dead = dead_url();
  ASSERT_TRUE(serve());
  FeedManager* fm = start_client(server_url());
  struct Case {
    const char* name;
    std::string manifest;  // what the server holds
    std::string url;       // the client's base URL, or a path on the live server
    std::string reason;
  };
  // An empty url means the live server itself. The first four get an answer with an unusable body,
  // the fifth a 404 status, and the last no answer, hence HTTP 0.
  const std::vector<Case> cases = {
      {"not json", "{\"levels\": [", "", "Feed manifest was malformed"},
      {"no levels", R"({"puzzles": []})", "", "Feed manifest was malformed"},
      {"levels not a list", R"({"levels": "all"})", "", "Feed manifest was malformed"},
      {"a list, not an object", "[]", "", "Feed manifest was malformed"},
      {"not found", "{}", "/elsewhere", "Could not reach the feed (result 0, HTTP 404)"},
      {"server down", "{}", dead, "Could not reach the feed (result 2, HTTP 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    publish("manifest.json", c.manifest);
    // rfind with position 0 tests for a prefix. The dead URL starts with "http" and is used whole;
    // "/elsewhere" is added to the live server's URL, and "" leaves that as it is.
    fm->base_url = c.url.rfind("http", 0) == 0 ? c.url : server_url() + c.url;
    EXPECT_EQ(refresh(*fm), c.reason);
    // One client goes through all the cases, so the single entry has to survive each failure in
    // turn.
    EXPECT_EQ(fm->manifest_levels.size(), 1u);
    EXPECT_EQ(roots.read_user("levels/manifest.json"), cached);
  }
}

TEST_F(FeedManagerTest, ASecondRefreshWhileOneRunsDoesNothing) {
  publish_manifest({});
  ASSERT_TRUE(serve());
  FeedManager* fm = start_client(server_url());
  int answers = 0;
  fm->manifest_updated.connect([&] { ++answers; });
  fm->refresh_manifest();
  // The first request is still running, as no frame has passed since it was started.
  fm->refresh_manifest();
  ASSERT_TRUE(settle());
  // Leaves time for a second answer, had there been one, to be signalled before the count.
  for (int i = 0; i < 5; ++i)
    tree.frame(1.0 / 60.0);
  EXPECT_EQ(answers, 1);
}

TEST_F(FeedManagerTest, AStaleRevisionIsDownloadedAgainAndACurrentOneIsNot) {
  const std::string id = "2025-06-01-easy";
  publish_manifest({entry(id, "2025-06-01", "easy", "r2"), entry("plain", "2025-06-02", "hard")});
  publish("levels/" + id + ".json", level_text("r2"));
  publish("levels/" + id + "_solution.json", R"({"solutions": []})");
  roots.write_user("levels/" + id + ".json", level_text(""));  // cached before revisions
  // Its revision "any" matches nothing in the manifest, which is the point: the entry for "plain"
  // names none.
  roots.write_user("levels/plain.json", level_text("any"));
  ASSERT_TRUE(serve());
  FeedManager* fm = start_client(server_url());
  // Must come before the checks below, since a copy is judged against the revision in the
  // refreshed manifest.
  ASSERT_EQ(refresh(*fm), "");

  EXPECT_FALSE(fm->is_level_downloaded(id)) << "a cached copy without meta is stale";
  EXPECT_TRUE(fm->is_level_downloaded("plain")) << "an entry without rev takes any copy";
  EXPECT_FALSE(fm->is_level_downloaded("never-cached"));

  EXPECT_EQ(download(*fm, id), "");
  // The stale copy is replaced, and its revision now equals the "r2" of the manifest.
  EXPECT_EQ(roots.read_user("levels/" + id + ".json"), level_text("r2"));
  EXPECT_EQ(roots.read_user("levels/" + id + "_solution.json"), R"({"solutions": []})");
  EXPECT_TRUE(fm->is_level_downloaded(id));

  // The publisher changes the puzzle: the copy is stale again.
  publish_manifest({entry(id, "2025-06-01", "easy", "r3")});
  ASSERT_EQ(refresh(*fm), "");
  // The file on disk is untouched; it still says "r2" while the manifest now asks for "r3".
  EXPECT_FALSE(fm->is_level_downloaded(id));
}

TEST_F(FeedManagerTest, AMissingSolutionKeepsTheLevelPlayableAndTheOlderSolution) {
  const std::string id = "2025-06-01-hard";
  publish_manifest({entry(id, "2025-06-01", "hard", "r1")});
  publish("levels/" + id + ".json", level_text("r1"));
  // The served folder holds no solution for this level, so that request fails and this older file
  // must stay.
  roots.write_user("levels/" + id + "_solution.json", "older solution");
  ASSERT_TRUE(serve());
  FeedManager* fm = start_client(server_url());
  ASSERT_EQ(refresh(*fm), "");
  EXPECT_EQ(download(*fm, id), "");
  EXPECT_TRUE(
      console.contains("FeedManager: no solution downloaded for " + id + " (hints unavailable)"));
  // Whether a level counts as downloaded depends on the level file, not on its solution.
  EXPECT_TRUE(fm->is_level_downloaded(id));
  EXPECT_EQ(roots.read_user("levels/" + id + "_solution.json"), "older solution");
}

TEST_F(FeedManagerTest, AFailedOrMalformedDownloadWritesNothing) {
  publish_manifest({entry("broken", "2025-06-01", "easy"), entry("gone", "2025-06-01", "hard")});
  // Valid JSON without "polyominos": the body is checked before it is saved, so parsing alone is
  // not enough.
  publish("levels/broken.json", R"({"grid_size": 4})");
  ASSERT_TRUE(serve());
  FeedManager* fm = start_client(server_url());
  EXPECT_EQ(download(*fm, "broken"), "Level file was malformed");
  // Result 0 with a 404: an answer came, but its status makes it a failure, and its body is not
  // stored as a level.
  EXPECT_EQ(download(*fm, "gone"), "Download failed (result 0, HTTP 404)");
  EXPECT_FALSE(roots.user_has("levels/broken.json"));
  EXPECT_FALSE(roots.user_has("levels/gone.json"));
}

TEST_F(FeedManagerTest, UnsafeIdsAreIgnoredAndNeverBecomePathsOrUrls) {
  // A bystander in the user folder, read again at the end to show that the odd ids left it alone.
  roots.write_user("game_save.json", "the save");
  publish_manifest({entry("../../game_save", "2025-06-01", "easy"),
                    entry("a/b", "2025-06-01", "easy"), entry("", "2025-06-01", "easy"),
                    json("not an object"), entry("ok-1", "2025-06-01", "easy")});
  ASSERT_TRUE(serve());
  FeedManager* fm = start_client(server_url());
  ASSERT_EQ(refresh(*fm), "");
  // Dropped are the two ids with slashes, the empty id and the entry that is no object; one bad
  // entry does not spoil the rest of the manifest.
  EXPECT_EQ(fm->get_ordered_ids(), std::vector<std::string>{"ok-1"});
  // An id that is refused gives an empty path, so callers have to check for "" before using it.
  EXPECT_EQ(fm->get_level_path("../../game_save"), "");
  EXPECT_EQ(fm->get_solution_path("a/b"), "");
  EXPECT_FALSE(fm->is_level_downloaded("../../game_save"));
  EXPECT_TRUE(fm->get_level_entry("a/b").empty());
  // The failure is still signalled, with the text of an unreachable server, so a caller waiting
  // for an answer gets one although no request starts.
  EXPECT_EQ(download(*fm, "../../game_save"), "Download failed (result 2, HTTP 0)");
  EXPECT_FALSE(HttpClient::shared().has_active_requests());
  EXPECT_EQ(roots.read_user("game_save.json"), "the save");
  EXPECT_EQ(server->output().find("game_save"), std::string::npos) << "no request was sent";
}

}  // namespace
}  // namespace obb::test
