// Signals: receivers' lifetimes, one-shot connections and changes made during an emit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/signal.h"

namespace obb {
namespace {

// The count must drop as soon as the receiver is destroyed, before another emit. The first emit
// yields 1 and 10, the second only 20 from the unowned slot.
TEST(Signal, ConnectionsDieWithTheirReceiver) {
  Signal<int> changed;
  auto receiver = std::make_unique<Object>();
  std::vector<int> got;
  changed.connect(receiver.get(), [&](int v) { got.push_back(v); });
  changed.connect([&](int v) { got.push_back(v * 10); });  // unowned: lives on
  changed.emit(1);
  EXPECT_EQ(changed.connection_count(), 2u);
  receiver.reset();
  EXPECT_EQ(changed.connection_count(), 1u);
  changed.emit(2);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
}

// A null receiver makes a connection without an owner, and calling the signal like a function does
// the same as emit().
TEST(Signal, OnceAndDisconnect) {
  Signal<> fired;
  int once = 0, always = 0;
  fired.connect_once(nullptr, [&] { ++once; });
  const ConnectionId id = fired.connect([&] { ++always; });
  fired.emit();
  fired.emit();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 2);
  EXPECT_TRUE(fired.is_connected(id));
  fired.disconnect(id);
  EXPECT_FALSE(fired.is_connected(id));
  fired();
  EXPECT_EQ(always, 2);

  Object receiver;
  fired.connect(&receiver, [&] { ++always; });
  fired.connect(&receiver, [&] { ++always; });
  // Removes both connections of this receiver with one call, so the count stays at 2.
  fired.disconnect_all(&receiver);
  fired.emit();
  EXPECT_EQ(always, 2);
}

// In the second emit the first slot runs again: its disconnect and reset now find nothing left to
// remove, and it adds another slot that pushes 4. Only the one added during the first emit is
// called, hence {1, 4}.
TEST(Signal, ChangesDuringEmit) {
  Signal<> s;
  std::vector<int> calls;
  ConnectionId second = 0;
  auto doomed = std::make_unique<Object>();
  s.connect([&] {
    calls.push_back(1);
    s.disconnect(second);                    // not called any more in this emit
    doomed.reset();                          // its connection is skipped as well
    s.connect([&] { calls.push_back(4); });  // first called by the next emit
  });
  second = s.connect([&] { calls.push_back(2); });
  s.connect(doomed.get(), [&] { calls.push_back(3); });
  s.emit();
  EXPECT_EQ(calls, std::vector<int>{1});
  calls.clear();
  s.emit();
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));
}

// The first slot destroys the signal while emit() is still running in it. After the slot returns,
// emit() must not touch the signal's members or go on to the second slot.
TEST(Signal, SlotMayDestroyTheSignal) {
  auto s = std::make_unique<Signal<int>>();
  int after = 0;
  s->connect([&](int) { s.reset(); });
  s->connect([&](int) { ++after; });
  s->emit(7);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(after, 0);
}

// The one-shot slot must be removed before it is called, or the nested emit would enter it again
// without end. The order is 1 from the outer emit, 102 from the nested emit(2), then 101 when the
// outer emit reaches the lasting slot.
TEST(Signal, NestedEmitKeepsConnectionsIntact) {
  Signal<int> s;
  std::vector<int> got;
  s.connect_once(nullptr, [&](int v) {
    got.push_back(v);
    s.emit(v + 1);  // the one-shot slot is already spent
  });
  s.connect([&](int v) { got.push_back(100 + v); });
  s.emit(1);
  EXPECT_EQ(got, (std::vector<int>{1, 102, 101}));
  EXPECT_EQ(s.connection_count(), 1u);
}

}  // namespace
}  // namespace obb
