// The desktop client against a real loopback server, polled the way the frame loop polls it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "loopback_server.h"

namespace obb {
namespace {

// Requests advance only while the test polls, so each wait goes through poll_until(). The client
// is declared after the server and therefore destroyed first, while the server it may still be
// connected to exists.
class HttpClientTest : public ::testing::Test {
 protected:
  // Polls like the frame loop until `done` holds or 5 s of real time pass.
  template <class Pred>
  bool poll_until(Pred done) {
    return test::step_until(done, [this] { client->poll(); });
  }

  // Starts one request and polls until its callback stores a copy of the response. The result is
  // empty if no answer came in time, so callers assert on it before reading fields.
  std::optional<HttpResponse> run(HttpRequestSpec spec) {
    std::optional<HttpResponse> got;
    const auto id = client->start(std::move(spec), [&](const HttpResponse& r) { got = r; });
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(poll_until([&] { return got.has_value(); }));
    return got;
  }

  test::LoopbackServer server;
  std::unique_ptr<HttpClient> client = HttpClient::create();
};

// The result tells whether an answer arrived and the status tells what the server said, so a 404
// is still a Success. A null body in the table means the body is not compared.
TEST_F(HttpClientTest, AnswersWithResultStatusAndBody) {
  struct Case {
    const char* path;
    int status;
    const char* body;
  };
  for (const Case& c : {Case{"/hello", 200, "hello body"}, Case{"/nothing/here", 404, nullptr}}) {
    SCOPED_TRACE(c.path);
    const auto r = run({HttpMethod::Get, server.url(c.path), {}, "", 5.0});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, HttpResult::Success);
    EXPECT_EQ(r->status, c.status);
    if (c.body) {
      EXPECT_EQ(r->body, c.body);
    }
  }
  EXPECT_FALSE(client->has_active_requests());
}

// The server echoes the content type, a bar and the body, so one comparison proves that both the
// header and the body arrived.
TEST_F(HttpClientTest, PostDeliversBodyAndContentType) {
  const std::string rating = R"({"level":"2024-05-01-a","rating":4,"ts":1714550000})";
  const auto r =
      run({HttpMethod::Post, server.url("/echo"), {"Content-Type: application/json"}, rating, 5.0});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, HttpResult::Success);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "application/json|" + rating);
}

// The echo must contain all 200000 bytes, so a body cut off after a partial send would show.
TEST_F(HttpClientTest, LargePostBodyArrivesWhole) {
  const std::string big(200000, 'x');
  const auto r =
      run({HttpMethod::Post, server.url("/echo"), {"Content-Type: text/plain"}, big, 5.0});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "text/plain|" + big);
}

// The limit of 0.2 s ends the request long before the 5 s for which run() polls. The last two
// checks pin the numeric values, since the result is also used as a plain number; 2 already means
// that no connection was made.
TEST_F(HttpClientTest, TimeOutIsItsOwnResultWithoutStatus) {
  const auto r = run({HttpMethod::Get, server.url("/slow"), {}, "", 0.2});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, HttpResult::Timeout);
  EXPECT_EQ(r->status, 0);
  EXPECT_NE(static_cast<int>(HttpResult::Timeout), 0);
  EXPECT_NE(static_cast<int>(HttpResult::Timeout), 2);
}

// A bad request may be refused at once with id 0 or fail later through the callback, and both are
// accepted here. The file URL must not be served from the local disk, and an unfinished or empty
// URL must not crash the client.
TEST_F(HttpClientTest, UnreachableOrUnstartableRequestsReportCantConnect) {
  test::RefusingPort refusing;
  const std::string refused = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/x";
  for (const std::string& url : {refused, std::string("file:///etc/hostname"),
                                 std::string("http://[::1"), std::string("")}) {
    SCOPED_TRACE(url);
    std::optional<HttpResponse> got;
    const auto id =
        client->start({HttpMethod::Get, url, {}, "", 5.0}, [&](const HttpResponse& r) { got = r; });
    if (id == 0) {
      continue;  // refused before starting: the caller reports it as result 2 itself
    }
    ASSERT_TRUE(poll_until([&] { return got.has_value(); }));
    EXPECT_EQ(static_cast<int>(got->result), 2);
    EXPECT_EQ(got->status, 0);
  }
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  bool called = false;
  const auto id = client->start({HttpMethod::Get, server.url("/slow"), {}, "", 5.0},
                                [&](const HttpResponse&) { called = true; });
  // Waits until the server holds the request, so the cancel hits one that is under way and not one
  // still unsent.
  ASSERT_TRUE(poll_until([&] { return server.slow_requests_seen() > 0; }));
  client->cancel(id);
  EXPECT_FALSE(client->has_active_requests());
  // Lets the server answer after the cancel. The 50 polls with 2 ms pauses then give a late answer
  // at least 100 ms to reach the callback by mistake.
  server.release_slow();
  for (int i = 0; i < 50; ++i) {
    client->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(called);
  client->cancel(id);  // a second cancel of a gone request is harmless
}

// The new request is started while poll() is still delivering the previous one, so the client must
// allow its set of requests to change at that point. The first two callbacks each start another
// and the third does not, which makes three in all. The function refers to itself by reference and
// must outlive the last request.
TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
  // The rating queue posts one entry after another from each completion.
  std::vector<int> statuses;
  std::function<void(const HttpResponse&)> next = [&](const HttpResponse& r) {
    statuses.push_back(r.status);
    if (statuses.size() < 3) {
      client->start({HttpMethod::Post, server.url("/echo"), {}, "n", 5.0}, next);
    }
  };
  client->start({HttpMethod::Post, server.url("/echo"), {}, "n", 5.0}, next);
  ASSERT_TRUE(poll_until([&] { return statuses.size() == 3; }));
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200}));
}

TEST_F(HttpClientTest, ARequestWrittenLateOnItsConnectionIsStillAnswered) {
  // A busy machine may let the frame loop's polls fall far behind the connection's accept; the
  // server must wait for the request rather than drop the connection unanswered.
  std::optional<HttpResponse> got;
  client->start({HttpMethod::Post, server.url("/echo"), {}, "n", 5.0},
                [&](const HttpResponse& r) { got = r; });
  // One poll begins the work, then the pause leaves the connection without progress before polling
  // goes on.
  client->poll();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(poll_until([&] { return got.has_value(); }));
  EXPECT_EQ(got->status, 200);
}

// All eight are started before the first poll. Only answers with status 200 are counted, so a
// single failure keeps the count below 8 and the wait runs out.
TEST_F(HttpClientTest, ManyRequestsRunTogether) {
  int done = 0;
  for (int i = 0; i < 8; ++i) {
    client->start({HttpMethod::Get, server.url("/hello"), {}, "", 5.0},
                  [&](const HttpResponse& r) { done += r.status == 200 ? 1 : 0; });
  }
  EXPECT_TRUE(client->has_active_requests());
  ASSERT_TRUE(poll_until([&] { return done == 8; }));
}

// The limit applies to the bytes after decompression, since the size on the wire says little about
// the memory needed. A body of exactly the limit passes, one byte more is refused, and 0 means no
// limit. A refused response carries no partial body.
TEST_F(HttpClientTest, ABodyLimitHoldsOnTheDecodedBytesWhileTheyArrive) {
  const std::size_t big = test::LoopbackServer::big_bytes("/big/levels/x.json");
  struct Case {
    const char* path;
    std::size_t limit;
    HttpResult result;
    std::size_t body_bytes;
  };
  for (const Case& c : {
           // A few kilobytes on the wire, 64 MiB inflated: stopped at the limit.
           Case{"/bomb/manifest.json", std::size_t{2} << 20, HttpResult::BodyTooLarge, 0},
           Case{"/big/levels/x.json", big - 1, HttpResult::BodyTooLarge, 0},
           Case{"/big/levels/x.json", big, HttpResult::Success, big},
           Case{"/big/levels/x.json", 0, HttpResult::Success, big},
       }) {
    SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
    HttpRequestSpec spec{HttpMethod::Get, server.url(c.path), {}, "", 5.0};
    spec.max_body_bytes = c.limit;
    const auto r = run(spec);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->result, c.result);
    EXPECT_EQ(r->body.size(), c.body_bytes);
  }
}

// Data keeps arriving, so a limit on idle time alone would never trigger; the 0.3 s must cover the
// whole transfer. The part already received is dropped. The bound of 3 s leaves room for a slow
// machine while staying under the 5 s polling limit.
TEST_F(HttpClientTest, TheTimeOutCoversABodyThatKeepsTrickling) {
  const auto started = std::chrono::steady_clock::now();
  const auto r = run({HttpMethod::Get, server.url("/trickle/manifest.json"), {}, "", 0.3});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, HttpResult::Timeout);
  EXPECT_TRUE(r->body.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

// With redirects followed, the caller sees only the final answer. With them off, the 302 itself is
// the answer and counts as Success, for GET and POST alike.
TEST_F(HttpClientTest, ARequestThatFollowsNoRedirectIsAnsweredByTheRedirect) {
  for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post}) {
    HttpRequestSpec spec{method, server.url("/moved/rate"), {}, "body", 5.0};
    const auto followed = run(spec);
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->status, 200);
    EXPECT_EQ(followed->body, "landed");

    spec.follow_redirects = false;
    const auto stopped = run(spec);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->result, HttpResult::Success);
    EXPECT_EQ(stopped->status, 302);
  }
}

// A backend that keeps the URLs it is asked for and answers none.
class RecordingClient final : public HttpClient {
 public:
  // The list is shared by all instances, because the test gets its client through the factory as a
  // plain HttpClient and cannot ask that object for it.
  static std::vector<std::string>& urls() {
    static std::vector<std::string> asked;
    return asked;
  }
  RequestId start(HttpRequestSpec spec, HttpCallback) override {
    urls().push_back(spec.url);
    // The URL is added first, so ids begin at 1 and never take the value 0, which stands for a
    // request that was not started.
    return urls().size();
  }
  void cancel(RequestId) override {}
  void poll() override {}
  bool has_active_requests() const override { return false; }
};

TEST_F(HttpClientTest, CreateMakesTheInstalledBackendsClientsAndNullptrGoesBackToLibcurl) {
  // The factory is process-wide. The destructor clears it even when an ASSERT leaves the test
  // early, so later tests do not get the recording client.
  struct Reset {
    ~Reset() { HttpClient::set_factory(nullptr); }
  } reset;
  HttpClient::set_factory(
      []() -> std::unique_ptr<HttpClient> { return std::make_unique<RecordingClient>(); });
  client = HttpClient::create();
  EXPECT_EQ(client->start({HttpMethod::Get, server.url("/hello"), {}, "", 5.0}, nullptr), 1u);
  EXPECT_EQ(RecordingClient::urls(), std::vector<std::string>{server.url("/hello")});

  // The factory affects only later create() calls, so the client has to be made anew. A real body
  // and a list that still holds one URL show that this request went to the built-in client.
  HttpClient::set_factory(nullptr);
  client = HttpClient::create();
  const auto answered = run({HttpMethod::Get, server.url("/hello"), {}, "", 5.0});
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->body, "hello body");
  EXPECT_EQ(RecordingClient::urls().size(), 1u);
}

}  // namespace
}  // namespace obb
