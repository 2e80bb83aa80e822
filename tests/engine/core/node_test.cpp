// Node tree structure, lifecycle order and freeing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/node.h"
#include "engine/scene_tree.h"

namespace obb {
namespace {

class Logged : public Node {
 public:
  Logged(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
  void enter_tree() override { log_.push_back("enter " + name()); }
  void ready() override { log_.push_back("ready " + name()); }
  void exit_tree() override { log_.push_back("exit " + name()); }

 private:
  std::vector<std::string>& log_;
};

TEST(Node, LifecycleOrder) {
  std::vector<std::string> log;  // outlives the tree, whose end sends the last exits
  SceneTree tree;
  auto a = std::make_unique<Logged>("A", log);
  a->emplace_child<Logged>("B", log)->emplace_child<Logged>("C", log);
  a->emplace_child<Logged>("D", log);
  EXPECT_TRUE(log.empty());  // nothing happens outside a tree
  Node* a_raw = tree.root()->add_child(std::move(a));
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "enter C", "enter D", "ready C",
                                           "ready B", "ready D", "ready A"}));

  log.clear();
  std::unique_ptr<Node> removed = tree.root()->remove_child(a_raw);
  EXPECT_EQ(log, (std::vector<std::string>{"exit C", "exit B", "exit D", "exit A"}));
  EXPECT_FALSE(removed->is_inside_tree());

  log.clear();
  tree.root()->add_child(std::move(removed));  // ready comes once in a node's life
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B", "enter C", "enter D"}));
}

TEST(Node, ChildrenPathsAndOrder) {
  SceneTree tree;
  Node* main = tree.root()->emplace_child<Node>("Main");
  Node* board = main->emplace_child<Node>("Board");
  Node* hud = main->emplace_child<Node>("UI");
  Node* button = hud->emplace_child<Node>("HintButton");

  EXPECT_EQ(button->get_path(), "/root/Main/UI/HintButton");
  struct Case {
    const Node* from;
    const char* path;
    const Node* expected;
  };
  const Case cases[] = {
      {main, "UI/HintButton", button}, {button, "../../Board", board},
      {button, ".", button},           {board, "/root/Main/UI", hud},
      {main, "Missing", nullptr},      {main, "UI/../Board", board},
      {board, "/other/Main", nullptr}, {main, "", main},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.from->get_node(c.path), c.expected) << c.path;

  Node* third = main->emplace_child<Node>("Board");  // names are kept as given
  EXPECT_EQ(third->name(), "Board");
  EXPECT_EQ(main->get_node("Board"), board);
  main->move_child(third, 0);
  EXPECT_EQ(main->children(), (std::vector<Node*>{third, board, hud}));
  main->move_child(third, -1);
  EXPECT_EQ(main->children(), (std::vector<Node*>{board, hud, third}));
  main->move_child(board, 99);
  EXPECT_EQ(main->children(), (std::vector<Node*>{hud, third, board}));
  EXPECT_EQ(board->index_in_parent(), 2);

  EXPECT_EQ(main->add_child(std::unique_ptr<Node>()), nullptr);
  EXPECT_EQ(main->remove_child(button), nullptr);  // not a direct child
}

TEST(Node, QueueFreeKillsHandlesAtEndOfFrameChildrenFirst) {
  SceneTree tree;
  Node* parent = tree.root()->emplace_child<Node>("Parent");
  Node* child = parent->emplace_child<Node>("Child");
  const Handle<Node> hp(parent), hc(child);

  std::vector<std::string> order;
  parent->queue_free();
  parent->queue_free();  // twice is harmless
  EXPECT_TRUE(parent->is_queued_for_deletion());
  tree.call_deferred(nullptr, [&] {
    // Deferred calls still see the node: frees come after them.
    order.push_back(hp.alive() ? "alive" : "dead");
  });
  tree.frame(0.1);
  EXPECT_EQ(order, std::vector<std::string>{"alive"});
  EXPECT_FALSE(hp.alive());
  EXPECT_FALSE(hc.alive());
  EXPECT_EQ(hp.get(), nullptr);
  EXPECT_EQ(tree.root()->child_count(), 0u);

  // Ids are never reused: a new node never answers to an old handle.
  Node* fresh = tree.root()->emplace_child<Node>("Parent");
  EXPECT_NE(fresh->object_id(), hp.id());
  EXPECT_FALSE(hp.alive());
}

TEST(Node, FreedNodeIsDeadWhileItsChildrenAreDestroyed) {
  struct Probe : Node {
    Probe(Handle<Node> parent, bool& parent_alive) : parent_(parent), seen_(parent_alive) {}
    ~Probe() override { seen_ = parent_.alive(); }
    Handle<Node> parent_;
    bool& seen_;
  };
  SceneTree tree;
  bool parent_alive_seen = true;
  Node* parent = tree.root()->emplace_child<Node>("P");
  parent->emplace_child<Probe>(Handle<Node>(parent), parent_alive_seen);
  parent->queue_free();
  tree.frame(0.1);
  // Children go first; the parent is still registered then, and dead right after.
  EXPECT_TRUE(parent_alive_seen);
}

// Siblings freed in one frame: each leaves once, in queue order with children first, even when
// an exit_tree() removes, reorders or re-adds other nodes; the rest keep their order.
TEST(Node, ManySiblingsFreedInOneFrame) {
  struct Hooked : Node {
    Hooked(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    void exit_tree() override {
      log_.push_back("exit " + name());
      if (on_exit)
        on_exit();
    }
    std::function<void()> on_exit;
    std::vector<std::string>& log_;
  };
  std::vector<std::string> log;
  SceneTree tree;
  Node* parent = tree.root()->emplace_child<Node>("Parent");
  std::vector<Hooked*> kids;
  std::vector<Handle<Node>> handles;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) {
    kids.push_back(parent->emplace_child<Hooked>(name, log));
    handles.emplace_back(kids.back());
  }
  kids[6]->emplace_child<Hooked>("G1", log);
  Hooked* c = kids[2];
  Hooked* e = kids[4];
  Hooked* g = kids[6];
  // E drops C (queued after it) at once; G moves B to the end and puts A, which left before it
  // but lives until all of them left, back into the tree, so A leaves again in a later round of
  // the same frame.
  e->on_exit = [&] { parent->remove_child(c); };
  g->on_exit = [&] {
    parent->move_child(kids[1], -1);
    std::unique_ptr<Node> back = parent->remove_child(handles[0].get());
    if (back)
      tree.root()->add_child(std::move(back));
  };
  for (Hooked* k : {e, kids[0], g, c})
    k->queue_free();
  tree.frame(0.1);

  EXPECT_EQ(
      log, (std::vector<std::string>{"exit E", "exit C", "exit A", "exit G1", "exit G", "exit A"}));
  for (std::size_t i : {0u, 2u, 4u, 6u})
    EXPECT_FALSE(handles[i].alive()) << i;
  EXPECT_EQ(parent->children(), (std::vector<Node*>{kids[3], kids[5], kids[7], kids[1]}));
  EXPECT_EQ(tree.root()->child_count(), 1u);
}

TEST(Node, TimersTweensAndCallsDieWithTheirOwner) {
  SceneTree tree;
  Node* owner = tree.root()->emplace_child<Node>("Owner");
  int calls = 0;
  Timer timer = owner->start_timer(0.05, [&] { ++calls; });
  Tween* tween = owner->create_tween();
  tween->tween_interval(0.05).tween_callback([&] { ++calls; });
  const Handle<Tween> tween_handle(tween);
  owner->call_next_frame([&] { ++calls; });
  owner->queue_free();
  owner->call_deferred([&] { ++calls; });  // still runs: the owner lives until the frees
  tree.frame(0.01);
  EXPECT_EQ(calls, 2);  // the next-frame call and the deferred call
  EXPECT_FALSE(timer.is_active());
  EXPECT_FALSE(tween_handle.alive());
  tree.frame(0.1);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(tree.next_timer_deadline().has_value());
}

TEST(Node, CallsThatNeedATreeSayWhyOnTheConsole) {
  // Outside a tree nothing would run them: each refusal is a console line, never a crash.
  console::Capture console;
  Node loose("Loose");
  EXPECT_FALSE(loose.start_timer(0.1, [] {}).is_active());
  loose.call_deferred([] {});
  loose.call_next_frame([] {});
  loose.queue_free();
  EXPECT_EQ(loose.add_child(nullptr), nullptr);
  for (const char* call : {"start_timer", "call_deferred", "call_next_frame", "queue_free"}) {
    EXPECT_TRUE(
        console.contains(std::string("Node: ") + call + " of \"Loose\" without a scene tree"))
        << call;
  }
  EXPECT_TRUE(console.contains("Node: add_child refused"));
}

}  // namespace
}  // namespace obb
