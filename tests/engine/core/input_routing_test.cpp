// Input goes to the key handler, then the GUI, then scene nodes topmost first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_tree.h"

namespace obb {
namespace {

// Logs its name for each event that reaches it; consumes_ decides whether the event stops there.
class Listener : public Node {
 public:
  Listener(std::string name, std::vector<std::string>& log, bool consumes)
      : Node(std::move(name)), log_(log), consumes_(consumes) {}
  bool unhandled_input(const InputEvent&) override {
    log_.push_back(name());
    return consumes_;
  }
  void notification(AppNotice) override { log_.push_back("notice " + name()); }

 private:
  std::vector<std::string>& log_;
  bool consumes_;
};

class InputRouting : public ::testing::Test {
 protected:
  // None of these consumes, so an unhandled event visits the whole tree and the log shows the full
  // route.
  InputRouting() {
    // root -> A -> (A1, A2), B
    Node* a = tree.root()->emplace_child<Listener>("A", log, false);
    a->emplace_child<Listener>("A1", log, false);
    a2 = a->emplace_child<Listener>("A2", log, false);
    tree.root()->emplace_child<Listener>("B", log, false);
  }
  // push_input() only queues the event and the frame delivers it. The log is cleared first, so the
  // result is the route of this event alone.
  std::vector<std::string> route(const InputEvent& e) {
    log.clear();
    tree.push_input(e);
    tree.frame(0.01);
    return log;
  }

  SceneTree tree;
  std::vector<std::string> log;
  Node* a2 = nullptr;
};

TEST_F(InputRouting, SceneNodesInReverseTreeOrder) {
  EXPECT_EQ(route(TouchEvent{0, true, {1, 2}}), (std::vector<std::string>{"B", "A2", "A1", "A"}));
  // Tree order is now A, A1, A2, Top, B. Read backwards, B comes first, then Top, which consumes
  // the event and keeps it from A2, A1 and A.
  a2->add_child(std::make_unique<Listener>("Top", log, true));  // below A2: before A2, after B
  EXPECT_EQ(route(PointerButtonEvent{}), (std::vector<std::string>{"B", "Top"}));
}

TEST_F(InputRouting, KeyHandlerThenGuiThenScene) {
  // Returning true ends the routing, so Escape stops here and other keys go on to the GUI.
  tree.set_key_handler([&](const KeyEvent& k) {
    log.push_back("key " + k.key);
    return k.key == "Escape";
  });
  // Takes only button events, so motion and keys go on to the scene nodes.
  tree.set_gui_input_handler([&](const InputEvent& e) {
    log.push_back("gui");
    return std::holds_alternative<PointerButtonEvent>(e);
  });
  struct Case {
    InputEvent event;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {KeyEvent{"Escape", true}, {"key Escape"}},
      {KeyEvent{"Space", true}, {"key Space", "gui", "B", "A2", "A1", "A"}},
      {PointerButtonEvent{MouseButton::Left, true, {5, 5}},
       {"gui"}},  // keys only go to the key handler
      {PointerMotionEvent{}, {"gui", "B", "A2", "A1", "A"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(route(c.event), c.expected);
}

TEST_F(InputRouting, EventsAndNoticesKeepTheirOrder) {
  std::vector<AppNotice> seen;
  tree.app_notice.connect([&](AppNotice n) { seen.push_back(n); });
  tree.set_gui_input_handler([&](const InputEvent&) {
    log.push_back("gui");
    return true;
  });
  // Input and notices share one order: the pause lands between the key's press and release.
  // Notices visit parents before children, the reverse of input, and the GUI handler cannot stop
  // them. It does consume both key events, so no node logs those.
  tree.push_input(KeyEvent{"A", true});
  tree.push_notice(AppNotice::Paused);
  tree.push_input(KeyEvent{"A", false});
  EXPECT_TRUE(log.empty());  // nothing is delivered before the frame
  tree.frame(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"gui", "notice A", "notice A1", "notice A2", "notice B",
                                           "gui"}));
  // The signal reports the notice once, besides the delivery to the nodes.
  EXPECT_EQ(seen, std::vector<AppNotice>{AppNotice::Paused});
}

}  // namespace
}  // namespace obb
