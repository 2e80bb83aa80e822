// The feed client against answers no honest feed gives: a gzip body that inflates a thousandfold,
// a plain body over its limit, a body that trickles past the time-out, a rating post redirected
// elsewhere. Each fails through the usual failure path and writes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "feed_fixture.h"
#include "loopback_server.h"
#include "progress/save_manager.h"

namespace obb::test {
namespace {

using nlohmann::json;

// Points the client at a loopback server whose paths each misbehave in their own way, then
// compares the reported reason and the files in the user folder. refresh() and download() turn a
// pair of signals into one string: they connect, start the request, run frames until either signal
// fires, and disconnect. Tests choose the behaviour by setting base_url to another path, to which
// the client adds its file names. SetUp() writes the cached manifest before the client starts, so
// there is a known state that failures must leave alone.
class FeedLimitsTest : public FeedTest {
 protected:
  // A client of the hostile server with a short time-out, over a cached one-entry manifest.
  void SetUp() override {
    roots.write_user("levels/manifest.json", cached);
    // The short time-out keeps the trickling case far below the 10 s that frames_until() waits.
    fm = start_client(hostile.url("/bomb"), "timeout=0.3\n");
  }
  // Returns "" when the manifest was updated, else the failure's reason. A test's own handlers on
  // these two signals do not survive the call, as everything is disconnected at its end.
  std::string refresh() {
    // Empty until a signal fires, which keeps "no answer yet" apart from success, whose text is
    // "".
    std::optional<std::string> outcome;
    fm->manifest_updated.connect([&] { outcome = ""; });
    fm->manifest_failed.connect([&](const std::string& reason) { outcome = reason; });
    fm->refresh_manifest();
    EXPECT_TRUE(frames_until([&] { return outcome.has_value(); }));
    // The handlers hold a reference to the local outcome, so they must be gone before this
    // function returns.
    fm->manifest_updated.disconnect_all();
    fm->manifest_failed.disconnect_all();
    return outcome.value_or("no answer");
  }
  // "" when the level arrived, else the failure's reason.
  std::string download(const std::string& id) {
    std::optional<std::string> outcome;
    fm->level_downloaded.connect([&](const std::string&) { outcome = ""; });
    fm->download_failed.connect(
        [&](const std::string&, const std::string& reason) { outcome = reason; });
    fm->download_level(id);
    EXPECT_TRUE(frames_until([&] { return outcome.has_value(); }));
    fm->level_downloaded.disconnect_all();
    fm->download_failed.disconnect_all();
    // A failed EXPECT_TRUE does not leave the function, so the value may still be missing here.
    return outcome.value_or("no answer");
  }

  const std::string cached =
      json{{"levels", json::array({entry("2025-06-01-easy", "2025-06-01", "easy")})}}.dump();
  LoopbackServer hostile;
  FeedManager* fm = nullptr;
};

TEST_F(FeedLimitsTest, AnAnswerOverItsLimitOrPastTheTimeOutFailsAndWritesNothing) {
  // The value comes from the timeout line in SetUp(); the two limits have no line and so hold
  // their defaults.
  EXPECT_EQ(fm->request_timeout, 0.3);
  EXPECT_EQ(fm->max_manifest_bytes, FeedManager::MAX_MANIFEST_BYTES);
  EXPECT_EQ(fm->max_file_bytes, FeedManager::MAX_FILE_BYTES);
  struct Case {
    const char* base;  // every file under it answers the same way
    const char* refresh_reason;
    const char* download_reason;
  };
  // All three report HTTP 200: the status had already arrived when the body broke a rule. Both
  // oversized bodies give result 8, whether compressed or plain, and the slow one gives result 4.
  for (const Case& c : {
           Case{"/bomb", "Could not reach the feed (result 8, HTTP 200)",
                "Download failed (result 8, HTTP 200)"},
           Case{"/big", "Could not reach the feed (result 8, HTTP 200)",
                "Download failed (result 8, HTTP 200)"},
           Case{"/trickle", "Could not reach the feed (result 4, HTTP 200)",
                "Download failed (result 4, HTTP 200)"},
       }) {
    SCOPED_TRACE(c.base);
    // The client takes the new base URL with its next request; no restart is needed.
    fm->base_url = hostile.url(c.base);
    EXPECT_EQ(refresh(), c.refresh_reason);
    // The list in memory has to survive as well as the file checked next.
    EXPECT_EQ(fm->manifest_levels.size(), 1u);
    EXPECT_TRUE(roots.read_user("levels/manifest.json") == cached) << "the cache is kept as it was";
    // "p1" is not in the manifest; a download does not need an entry there.
    EXPECT_EQ(download("p1"), c.download_reason);
    EXPECT_FALSE(roots.user_has("levels/p1.json"));
    EXPECT_FALSE(roots.user_has("levels/p1_solution.json"));
  }
}

TEST_F(FeedLimitsTest, ASolutionOverItsLimitIsNotKeptButTheLevelStillPlays) {
  // Planted so that both an overwrite and a deletion by the failed solution download would show.
  roots.write_user("levels/p1_solution.json", "older solution");
  fm->base_url = hostile.url("/big-solution");
  // The level alone decides the outcome: it is reported as arrived although its solution was
  // refused.
  EXPECT_EQ(download("p1"), "");
  EXPECT_EQ(roots.read_user("levels/p1.json"), LoopbackServer::padded_json(200));
  EXPECT_EQ(roots.read_user("levels/p1_solution.json"), "older solution");
  EXPECT_TRUE(console.contains("FeedManager: no solution downloaded for p1 (hints unavailable)"));
}

TEST_F(FeedLimitsTest, TheLimitsComeFromTheConfigurationAndBadValuesKeepTheDefaults) {
  // Takes the client of SetUp() out, so that each case runs with just its own; fm is not used
  // after this.
  tree.root()->remove_child(fm);
  struct Case {
    const char* lines;
    double timeout;
    std::size_t manifest;
    std::size_t file;
    const char* printed;  // "" when nothing is
  };
  // The first case also shows that text after ";" is dropped from a value. In the last, 0 and 1.5
  // are both refused and both limits fall back separately; of the two messages the later one is
  // looked for.
  for (const Case& c : {
           Case{"timeout=2.5 ; seconds\nmax_manifest_bytes=1000\nmax_file_bytes=10\n", 2.5, 1000,
                10, ""},
           Case{"timeout=soon\n", FeedManager::REQUEST_TIMEOUT, FeedManager::MAX_MANIFEST_BYTES,
                FeedManager::MAX_FILE_BYTES,
                "FeedManager ERROR: feed timeout \"soon\" is not a number above 0 and at most "
                "3600; using 15"},
           Case{"max_manifest_bytes=0\nmax_file_bytes=1.5\n", FeedManager::REQUEST_TIMEOUT,
                FeedManager::MAX_MANIFEST_BYTES, FeedManager::MAX_FILE_BYTES,
                "FeedManager ERROR: feed max_file_bytes \"1.5\" is not a whole number above 0"},
       }) {
    SCOPED_TRACE(c.lines);
    // The capture gathers output across cases, so an error from the case before would spoil the
    // search for "ERROR".
    console.clear();
    FeedManager* client = start_client(hostile.url("/big"), c.lines);
    EXPECT_EQ(client->request_timeout, c.timeout);
    EXPECT_EQ(client->max_manifest_bytes, c.manifest);
    EXPECT_EQ(client->max_file_bytes, c.file);
    if (*c.printed != '\0')
      EXPECT_TRUE(console.contains(c.printed));
    else
      EXPECT_FALSE(console.contains("ERROR"));
    tree.root()->remove_child(client);
  }
}

TEST_F(FeedLimitsTest, ARatingPostAnsweredWithARedirectStaysQueued) {
  auto* save = tree.root()->add_child(std::make_unique<SaveManager>());
  save->load_game();
  // Rating a level puts it in the queue of pending ratings, which is what the flush below sends.
  save->set_difficulty_rating("level_3", 4);
  int delivered = 0;
  fm->rating_delivered.connect([&](const std::string&) { ++delivered; });
  // /moved/rate answers 302 to /landing, which answers 200 to anything.
  fm->base_url = hostile.url("/moved");
  fm->flush_pending_ratings(*save);
  ASSERT_TRUE(settle());
  // The flag has to drop after a failure too, or it would still report a flush that has ended.
  EXPECT_FALSE(fm->is_flushing_ratings);
  EXPECT_EQ(delivered, 0);
  // Result 0 with HTTP 302 means the exchange itself went through; the status alone keeps the
  // rating queued.
  EXPECT_EQ(save->get_pending_ratings().size(), 1u);
  EXPECT_TRUE(
      console.contains("FeedManager: rating not delivered (result 0, HTTP 302); 1 left queued"));
}

}  // namespace
}  // namespace obb::test
