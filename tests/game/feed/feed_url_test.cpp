// Which feed addresses the client takes, and what it does with one it cannot use.
#include <gtest/gtest.h>

#include <algorithm>

#include "feed/feed_url.h"
#include "feed_fixture.h"
#include "progress/save_manager.h"

namespace obb::test {
namespace {

// Each row is checked on its own with EXPECT, so one wrong row does not hide the rest. The rows
// fix the port range at 1 to 65535 (0 and 65536 fail) and refuse a colon with no digits after it,
// while a scheme in capitals passes.
TEST(FeedUrlTest, OnlyUsableHttpAndHttpsAddressesPass) {
  struct Case {
    const char* url;
    bool valid;
  };
  for (const Case& c : {
           Case{"http://127.0.0.1:8765", true},
           Case{"https://feed.example.com", true},
           Case{"HTTPS://Feed.Example.com/daily/", true},
           Case{"http://localhost:1/a/b-c_d.e~f%20g", true},
           Case{"http://[::1]:8080/feed", true},
           Case{"http://my_host:65535", true},
           Case{"", false},
           Case{"feed.example.com", false},
           Case{"ftp://feed.example.com", false},
           Case{"file:///etc/passwd", false},
           Case{"http:/feed.example.com", false},
           Case{"http://", false},
           Case{"http:///levels", false},
           Case{"http://:8765", false},
           Case{"http://host:", false},
           Case{"http://host:/feed", false},
           Case{"http://host:0", false},
           Case{"http://host:65536", false},
           Case{"http://host:80a", false},
           Case{"http://host:8765:1", false},
           Case{"http://[::1", false},
           Case{"http://[]:80", false},
           Case{"http://[::1]x:80", false},
           Case{"http://feed example.com", false},
           Case{"http://host/daily feed", false},
           Case{" http://host", false},
           Case{"http://host/\t", false},
           Case{"http://user:pw@host", false},
           Case{"http://host/feed?x=1", false},
           Case{"http://host/feed#top", false},
           Case{"http://host\\feed", false},
           Case{"http://h\xc3\xb6st", false},
       }) {
    // The quotes in the message make an empty address, a leading blank or a tab visible when a row
    // fails.
    EXPECT_EQ(feed::is_valid_feed_url(c.url), c.valid) << '"' << c.url << '"';
  }
}

class FeedBadUrlTest : public FeedTest {};

TEST_F(FeedBadUrlTest, AnUnusableUrlTurnsTheFeedOffOnceAndKeepsTheQueue) {
  FeedManager* fm = start_client("http://feed.example.com:");
  auto* save = tree.root()->add_child(std::make_unique<SaveManager>());
  save->load_game();
  save->set_difficulty_rating("level_2", 5);
  std::optional<std::string> failed;
  // Connected before the refresh, so a failure reported during the call itself is caught as well.
  fm->manifest_failed.connect([&](const std::string& reason) { failed = reason; });
  fm->refresh_manifest();
  fm->flush_pending_ratings(*save);
  // A few frames pass before the checks, so an outcome reported a little after the call still
  // counts.
  for (int i = 0; i < 3; ++i)
    tree.frame(1.0 / 60.0);
  // The same result 2 and HTTP 0 that an unreachable server gives for ratings.
  EXPECT_EQ(failed, "Could not reach the feed (result 2, HTTP 0)");
  EXPECT_FALSE(fm->is_refreshing);
  EXPECT_FALSE(fm->is_flushing_ratings);
  EXPECT_EQ(save->get_pending_ratings().size(), 1u);
  EXPECT_TRUE(console.contains("(result 2, HTTP 0); 1 left queued"));
  EXPECT_FALSE(HttpClient::shared().has_active_requests());
  const std::string line =
      "FeedManager ERROR: feed url http://feed.example.com: is not a valid http(s) URL; the feed "
      "is off";
  // Two operations ran into the bad address, yet the line may appear once only. The count compares
  // whole lines, so any change in the wording gives 0.
  EXPECT_EQ(std::count(console.lines().begin(), console.lines().end(), line), 1);
}

}  // namespace
}  // namespace obb::test
