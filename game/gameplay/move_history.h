// The controller's move history: one undo snapshot per slide, the newest last.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "gameplay/undo_snapshot.h"

namespace obb {

class MoveHistory {
 public:
  void push(UndoSnapshot snapshot) { snapshots_.push_back(std::move(snapshot)); }
  // The newest snapshot, taken out of the history; nothing when it is empty.
  std::optional<UndoSnapshot> pop() {
    if (snapshots_.empty())
      return std::nullopt;
    UndoSnapshot last = std::move(snapshots_.back());
    snapshots_.pop_back();
    return last;
  }
  void clear() { snapshots_.clear(); }
  bool empty() const { return snapshots_.empty(); }
  std::size_t size() const { return snapshots_.size(); }

 private:
  std::vector<UndoSnapshot> snapshots_;
};

}  // namespace obb
