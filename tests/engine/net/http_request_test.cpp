// Request nodes inside a running scene tree: owned by their node, polled by the frame loop.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/http.h"
#include "engine/scene_tree.h"
#include "loopback_server.h"

namespace obb {
namespace {

// Each test gets its own server and its own tree. The tree is declared last and so destroyed
// first, which means requests still in it go while the server is up.
class HttpRequestTest : public ::testing::Test {
 protected:
  // Runs frames (with a little real time between them) until `done` holds or 5 s pass.
  template <class Pred>
  bool frames_until(Pred done) {
    return test::step_until(done, [this] { tree.frame(1.0 / 60.0); });
  }

  // The parent takes ownership; the returned pointer is only borrowed and dangles once the node is
  // freed.
  HttpRequest* add_request(Node* parent) {
    return parent->add_child(std::make_unique<HttpRequest>());
  }

  test::LoopbackServer server;
  SceneTree tree;
};

TEST_F(HttpRequestTest, CompletesThroughItsSignalAndKeepsFramesComingMeanwhile) {
  HttpRequest* req = add_request(tree.root());
  req->set_timeout(5.0);
  std::optional<HttpResponse> got;
  req->request_completed.connect([&](const HttpResponse& r) { got = r; });
  ASSERT_EQ(req->request(server.url("/hello")), HttpResult::Success);
  // Success from request() means only that the transfer started; the outcome comes later through
  // the signal, during a frame.
  EXPECT_TRUE(req->is_busy());
  tree.frame(1.0 / 60.0);
  EXPECT_TRUE(tree.is_animating()) << "an idle loop would sleep through the transfer";
  ASSERT_TRUE(frames_until([&] { return got.has_value(); }));
  EXPECT_EQ(got->result, HttpResult::Success);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "hello body");
  EXPECT_FALSE(req->is_busy());
  tree.frame(1.0 / 60.0);
  tree.frame(1.0 / 60.0);
  EXPECT_FALSE(tree.is_animating());
}

TEST_F(HttpRequestTest, SlotMayFreeItsRequestBeforeUsingTheResult) {
  HttpRequest* req = add_request(tree.root());
  // The handle can be asked about the node after it is gone, when req itself must no longer be
  // touched.
  const Handle<Node> handle(req);
  std::optional<int> status;
  req->request_completed.connect([&, req](const HttpResponse& r) {
    // The free is queued first on purpose: the response must stay readable for the rest of the
    // slot.
    req->queue_free();
    status = r.status;
  });
  ASSERT_EQ(req->request(server.url("/nothing")), HttpResult::Success);
  ASSERT_TRUE(frames_until([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 404);
  // One more frame lets the queued free take effect.
  tree.frame(1.0 / 60.0);
  EXPECT_FALSE(handle.alive());
}

TEST_F(HttpRequestTest, FreedWithItsOwnerBeforeCompletionNeverSignals) {
  Node* owner = tree.root()->add_child(std::make_unique<Node>("FeedManager"));
  HttpRequest* req = add_request(owner);
  bool signalled = false;
  req->request_completed.connect([&](const HttpResponse&) { signalled = true; });
  ASSERT_EQ(req->request(server.url("/slow")), HttpResult::Success);
  // Waiting until the handler has been entered makes sure that the free meets a transfer in
  // flight, not one still unsent.
  ASSERT_TRUE(frames_until([&] { return server.slow_requests_seen() > 0; }));
  owner->queue_free();
  tree.frame(1.0 / 60.0);
  // Released only after the owner and its child request are gone, so the answer comes back with no
  // node to receive it. The 30 frames below give it at least 60 ms to show up.
  server.release_slow();
  for (int i = 0; i < 30; ++i) {
    tree.frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(signalled);
  EXPECT_FALSE(HttpClient::shared().has_active_requests());
  EXPECT_FALSE(tree.is_animating());
}

TEST_F(HttpRequestTest, RefusesToStartOutsideTheTreeOrWhileBusy) {
  HttpRequest loose;
  EXPECT_EQ(loose.request(server.url("/hello")), HttpResult::CantConnect);
  EXPECT_FALSE(loose.is_busy());

  HttpRequest* req = add_request(tree.root());
  ASSERT_EQ(req->request(server.url("/slow")), HttpResult::Success);
  // The server still holds /slow, so this second call finds the node busy; its refusal must leave
  // the first transfer running.
  EXPECT_EQ(req->request(server.url("/hello")), HttpResult::CantConnect);
  EXPECT_TRUE(req->is_busy());
  req->cancel_request();
  EXPECT_FALSE(req->is_busy());
}

TEST_F(HttpRequestTest, TimeOutArrivesAsResult) {
  HttpRequest* req = add_request(tree.root());
  // 0.2 s is far below the 5 s for which the server holds /slow and frames_until keeps trying, so
  // the request's own limit is what ends the wait.
  req->set_timeout(0.2);
  std::optional<HttpResponse> got;
  req->request_completed.connect([&](const HttpResponse& r) { got = r; });
  ASSERT_EQ(req->request(server.url("/slow")), HttpResult::Success);
  ASSERT_TRUE(frames_until([&] { return got.has_value(); }));
  EXPECT_EQ(got->result, HttpResult::Timeout);
  EXPECT_EQ(got->status, 0);
}

}  // namespace
}  // namespace obb
