// What the title sequence asks of the title scene's controller: its live pieces, the merge of all
// letters, and the hand-over to the play scene once the sequence has ended.
#pragma once

#include <functional>
#include <vector>

#include "engine/object.h"

namespace obb {

class Polyomino;

class SplashHost {
 public:
  virtual ~SplashHost() = default;
  virtual const std::vector<Handle<Polyomino>>& get_all_polyominoes() const = 0;
  // Alive, not being freed, and on the board.
  virtual bool is_live_piece(Handle<Polyomino> piece) const = 0;
  // Merges every movable piece into one; `done` gets the merged piece (or nullptr).
  virtual void merge_all_adjacent_pieces(std::function<void(Polyomino*)> done) = 0;
  virtual void _on_splash_animation_complete() = 0;
};

}  // namespace obb
