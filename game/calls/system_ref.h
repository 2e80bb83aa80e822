// A typed reference to a system of the scene: the system's node, remembered by id, and the
// interface its callers use, taken once where the system's class is known (where it is made).
// get() is nullptr once the node is gone, so a caller never reaches a freed system.
#pragma once

#include "engine/node.h"

namespace obb {

template <class Calls>
class SystemRef {
 public:
  SystemRef() = default;
  // `system` is a node that implements Calls.
  template <class System>
  SystemRef(System* system)  // NOLINT: implicit on purpose, as Handle
      : node_(system), calls_(system) {}

  // A part of `owner` (an object it owns) that answers the calls; it lives as long as the node.
  SystemRef(Node* owner, Calls* calls) : node_(owner), calls_(calls) {}

  Calls* get() const { return node_.alive() ? calls_ : nullptr; }
  Calls* operator->() const { return get(); }
  bool alive() const { return node_.alive(); }
  // The system's node, for its place in the tree.
  Node* node() const { return node_.get(); }
  void reset() { *this = SystemRef(); }

 private:
  Handle<Node> node_;
  Calls* calls_ = nullptr;
};

}  // namespace obb
