// engine/src/core: typed, synchronous signals. A connection made with a receiver dies with the
// receiver (the next emit skips and drops it), so slots may capture their receiver freely. Slots
// may connect, disconnect, free objects or even destroy the signal while it is being emitted: slots
// connected during an emit are first called by the next emit, slots disconnected during an emit are
// not called any more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace obb {

using ConnectionId = std::uint64_t;  // 0 is never a connection

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() { *alive_ = false; }

  // receiver may be nullptr: the connection then lives until disconnected.
  ConnectionId connect(Object* receiver, Slot slot) {
    return add(receiver, std::move(slot), false);
  }
  ConnectionId connect(Slot slot) { return add(nullptr, std::move(slot), false); }
  // Called by the next emit only, then disconnected.
  ConnectionId connect_once(Object* receiver, Slot slot) {
    return add(receiver, std::move(slot), true);
  }

  void disconnect(ConnectionId id) {
    for (auto& e : entries_) {
      if (e.id == id)
        e.removed = true;
    }
    compact();
  }
  void disconnect_all(const Object* receiver) {
    const ObjectId rid = receiver ? receiver->object_id() : 0;
    for (auto& e : entries_) {
      if (e.receiver == rid)
        e.removed = true;
    }
    compact();
  }
  void disconnect_all() {
    for (auto& e : entries_)
      e.removed = true;
    compact();
  }

  bool is_connected(ConnectionId id) const {
    for (const auto& e : entries_) {
      if (e.id == id)
        return live(e);
    }
    return false;
  }
  // Connections whose receiver still lives.
  std::size_t connection_count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
      n += live(e) ? 1 : 0;
    return n;
  }

  void emit(const Args&... args) {
    const std::shared_ptr<bool> alive = alive_;
    const std::size_t count = entries_.size();
    ++emitting_;
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];
      if (!live(e)) {
        e.removed = true;
        continue;
      }
      if (e.once)
        e.removed = true;
      const std::shared_ptr<Slot> slot = e.slot;  // `e` may move if a slot connects
      (*slot)(args...);
      if (!*alive)
        return;  // a slot destroyed this signal
    }
    --emitting_;
    compact();
  }
  void operator()(const Args&... args) { emit(args...); }

 private:
  struct Entry {
    ConnectionId id;
    ObjectId receiver;  // 0: none
    bool once;
    bool removed;
    std::shared_ptr<Slot> slot;
  };

  static bool live(const Entry& e) {
    return !e.removed && (e.receiver == 0 || Object::is_alive(e.receiver));
  }
  ConnectionId add(Object* receiver, Slot slot, bool once) {
    const ConnectionId id = ++next_id_;
    entries_.push_back(Entry{id, receiver ? receiver->object_id() : 0, once, false,
                             std::make_shared<Slot>(std::move(slot))});
    return id;
  }
  void compact() {
    if (emitting_ > 0)
      return;
    std::erase_if(entries_, [](const Entry& e) { return !live(e); });
  }

  std::vector<Entry> entries_;
  ConnectionId next_id_ = 0;
  int emitting_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace obb
