// What the screens ask of the scene's hint system "HintManager". Every call is skipped while the
// scene has none.
#pragma once

#include <string>

namespace obb {

class Node;

struct HintStatus {
  bool has_solution = false;
  int solution_step = 0;
  int solution_length = 0;
  int hints_used = 0;
};

class HintCalls {
 public:
  virtual ~HintCalls() = default;
  // Hint type 1 shows the next move, 0 the final shape.
  virtual void request_hint(int hint_type) = 0;
  virtual HintStatus get_hint_status() const = 0;
  // Shows a hint text above the board; the label it added.
  virtual Node* create_hint_label(const std::string& text) = 0;
};

}  // namespace obb
