// `obb-feed serve --site`: the built web site at "/" and the feed under "/feed/" from one
// address, each site file in the encoding the browser accepts, with its caching rule.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "server_process.h"
#include "site_files.h"
#include "temp_dir.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;

// Checks the server's --site mode, in which one address serves a built web site at the root and
// the feed under /feed/. The choice of encoding is first tested by calling the header parser
// directly, then through a real server over a small site written by hand. Each stored copy of the
// script has its own text, so the body alone tells which file was sent. The last test starts
// servers with folders that must be refused and reads the reason from their output.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SiteEncodings, TheBrowsersHeaderDecidesEachEncoding) {
  struct Case {
    const char* header;
    bool br;
    bool gzip;
  };
  // A q of 0 refuses an encoding and spaces around the parts are ignored. A named encoding wins
  // over the wildcard, so "*;q=0, br" allows br only. Names must match whole, so "brotli" is not
  // br and "xgzip" is not gzip.
  for (const Case& c :
       {Case{"", false, false}, Case{"gzip, deflate, br", true, true}, Case{"gzip", false, true},
        Case{" br ;q=0.5 , gzip;q=0", true, false}, Case{"*", true, true},
        Case{"*;q=0, br", true, false}, Case{"brotli, xgzip", false, false}}) {
    EXPECT_EQ(accepts_encoding(c.header, "br"), c.br) << c.header;
    EXPECT_EQ(accepts_encoding(c.header, "gzip"), c.gzip) << c.header;
  }
}

class SiteServer : public ::testing::Test {
 protected:
  void SetUp() override {
    write(dir_.path() / "feed/manifest.json", R"({"levels": []})");
    const fs::path site = dir_.path() / "site";
    write(site / "index.html", "<!doctype html><title>game</title>");
    write(site / "index.0123456789abcdef.js", "js as it is");
    // The .br and .gz files hold plain text rather than compressed data; the server is expected to
    // send them as they are.
    write(site / "index.0123456789abcdef.js.br", "js as brotli");
    write(site / "index.0123456789abcdef.js.gz", "js as gzip");
    write(site / "icons/icon.svg", "<svg/>");
    // Lies beside the site folder, as the target for the paths that try to climb out of it.
    write(dir_.path() / "secret.txt", "outside the site");
    server_ = std::make_unique<test::ServerProcess>(
        OBB_FEED_BINARY,
        std::vector<std::string>{"--dir", (dir_.path() / "feed").string(), "--site", site.string(),
                                 "--port", "0", "--db", (dir_.path() / "r.sqlite3").string()},
        dir_.path() / "server.log");
    ASSERT_NE(server_->port(), 0) << server_->output();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    // Needed because the "compressed" copies are plain text, which a decompressing client could
    // not decode.
    client_->set_decompress(false);
  }

  // An empty accept adds no Accept-Encoding header here, rather than sending an empty one.
  httplib::Result get(const std::string& path, const std::string& accept = "") {
    httplib::Headers headers;
    if (!accept.empty())
      headers.emplace("Accept-Encoding", accept);
    return client_->Get(path.c_str(), headers);
  }

  // Declared first, so it is destroyed after the server that uses the folder.
  test::TempDir dir_;
  std::unique_ptr<test::ServerProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(SiteServer, ServesTheSiteAtTheRootAndTheFeedUnderFeedOnly) {
  EXPECT_NE(server_->output().find("with the feed"), std::string::npos);
  const auto page = get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<!doctype html><title>game</title>");
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
  const auto manifest = get("/feed/manifest.json");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->status, 200);
  EXPECT_EQ(manifest->body, R"({"levels": []})");
  // The test manifest lists no levels, yet statistics answer 200 for an id it does not know.
  const auto stats = get("/feed/stats/2027-01-01-easy");
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->status, 200);
  // The feed's paths must not answer at the root as well. The .br copy is reachable only through
  // its plain name, and a folder without a page is 404, not a listing.
  for (const char* gone :
       {"/manifest.json", "/stats/2027-01-01-easy", "/index.0123456789abcdef.js.br",
        "/../secret.txt", "/icons/../../secret.txt", "/%2e%2e/secret.txt", "/.hidden", "/icons/"}) {
    const auto res = get(gone);
    ASSERT_TRUE(res) << gone;
    EXPECT_EQ(res->status, 404) << gone;
  }
  // An empty object would be refused with 400 by the rating route, so 404 shows that the route
  // does not exist here.
  const auto rated = client_->Post("/rate", "{}", "application/json");
  ASSERT_TRUE(rated);
  EXPECT_EQ(rated->status, 404);  // ratings go to /feed/rate
}

TEST_F(SiteServer, SendsTheBestCopyTheBrowserAcceptsKeptForGoodWhenItsNameIsHashed) {
  struct Case {
    const char* accept;
    const char* body;
    const char* encoding;
  };
  std::string etags;
  // Brotli wins when both encodings are accepted, and refusing both with q=0 gives the plain file,
  // just as sending no header does.
  for (const Case& c :
       {Case{"gzip, deflate, br", "js as brotli", "br"}, Case{"gzip", "js as gzip", "gzip"},
        Case{"", "js as it is", ""}, Case{"br;q=0, gzip;q=0", "js as it is", ""}}) {
    const auto res = get("/index.0123456789abcdef.js", c.accept);
    ASSERT_TRUE(res) << c.accept;
    EXPECT_EQ(res->status, 200) << c.accept;
    EXPECT_EQ(res->body, c.body) << c.accept;
    EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding) << c.accept;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/javascript; charset=utf-8");
    // 31536000 seconds are 365 days. That suits a name with a hash in it, while index.html and the
    // icon keep their names and get no-cache.
    EXPECT_EQ(res->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    // Expected for the plain copy too, since a shared cache must not hand one browser's encoding
    // to another.
    EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding");
    etags += res->get_header_value("ETag") + " ";
    // The same copy again, by its validator: no body.
    httplib::Headers again{{"If-None-Match", res->get_header_value("ETag")}};
    // The request has to accept the same encodings as before, so that the server picks the same
    // copy to compare the validator with.
    if (*c.accept)
      again.emplace("Accept-Encoding", c.accept);
    const auto revalidated = client_->Get("/index.0123456789abcdef.js", again);
    ASSERT_TRUE(revalidated);
    EXPECT_EQ(revalidated->status, 304) << c.accept;
  }
  const auto svg = get("/icons/icon.svg", "br");
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->body, "<svg/>");  // no precompressed copy: the file as it is
  EXPECT_EQ(svg->get_header_value("Cache-Control"), "no-cache");
}

TEST(SiteServerStart, RefusesAFolderThatIsNoSiteAndASiteThatHoldsTheFeed) {
  test::TempDir dir;
  write(dir.path() / "feed/manifest.json", R"({"levels": []})");
  write(dir.path() / "site/index.html", "<html></html>");
  write(dir.path() / "site/feed/manifest.json", R"({"levels": []})");
  // The first folder exists but has no index.html, and the second does not exist; both must give
  // the same message.
  for (const fs::path& site : {dir.path() / "feed", dir.path() / "nothing"}) {
    test::ServerProcess server(
        OBB_FEED_BINARY,
        {"--dir", (dir.path() / "feed").string(), "--site", site.string(), "--port", "0"},
        dir.path() / "server.log");
    // wait() is enough because the server ends by itself when it refuses its arguments.
    EXPECT_EQ(server.wait(), 2) << site;
    EXPECT_NE(server.output().find("is not a built web site"), std::string::npos);
  }
  // Here the site is valid and holds a feed of its own, so the nesting of the two folders is what
  // gets refused.
  test::ServerProcess nested(OBB_FEED_BINARY,
                             {"--dir", (dir.path() / "site/feed").string(), "--site",
                              (dir.path() / "site").string(), "--port", "0"},
                             dir.path() / "nested.log");
  EXPECT_EQ(nested.wait(), 2);
  EXPECT_NE(nested.output().find("must not hold one another"), std::string::npos);
}

}  // namespace
}  // namespace obb::feed
