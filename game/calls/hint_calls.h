// What the HUD's hint menu asks of the scene's hint manager "HintManager". Every call is skipped
// while the scene has none.
#pragma once

namespace obb {

// The hint status the hint menu shows.
struct HintStatus {
  bool has_solution = false;  // the level has a solution file, so hints can be given
  int solution_step = 0;      // slides since the level started, capped at the solution's moves
  int solution_length = 0;    // the solution file's own move count
  int hints_used = 0;         // hints given since the level started
};

class HintCalls {
 public:
  virtual ~HintCalls() = default;
  // 1 the next move ("SHOW NEXT MOVE"), 0 the final shape ("SHOW FINAL SHAPE").
  virtual void request_hint(int hint_type) = 0;
  virtual HintStatus get_hint_status() const = 0;
};

}  // namespace obb
