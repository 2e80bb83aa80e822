// What the gameplay's tutorial asks of the scene's hint system "HintManager". Every call is
// skipped while the scene has none.
#pragma once

namespace obb {

class HintCalls {
 public:
  virtual ~HintCalls() = default;
  // Forgets the hints of the level that was in play.
  virtual void reset_for_new_level() = 0;
  // Shows the next move of the current level's solution.
  virtual void show_next_move_hint() = 0;
};

}  // namespace obb
