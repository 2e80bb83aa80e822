// The merge steps still waiting on a timer, with the pieces each is for. An undo that removes or
// restores a piece stops the steps waiting for it.
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/timer.h"

namespace obb {

class Polyomino;

class MergeSteps {
 public:
  // A step of the pair (first, second); a merged piece's last step names it twice.
  void add(Handle<Polyomino> first, Handle<Polyomino> second, Timer timer);
  // Stops every waiting step of this piece.
  void cancel_for(Handle<Polyomino> piece);
  bool has_pending() const;

 private:
  struct Step {
    Handle<Polyomino> first;
    Handle<Polyomino> second;
    Timer timer;
  };
  void forget_finished();

  std::vector<Step> steps_;
};

}  // namespace obb
