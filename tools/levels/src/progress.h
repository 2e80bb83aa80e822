// A one-line progress bar redrawn in place ("label [#####.....] 40%"), for runs that take more
// than a moment. Disabled bars draw nothing, so callers need no checks.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace obb::levels {

class ProgressBar {
 public:
  ProgressBar(std::ostream& out, std::string label, std::size_t total, bool enabled);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void update(std::size_t done);
  // Wipes the bar so that other output can take the line; the next update draws it again.
  void clear();
  // Draws the final state and ends the line.
  void finish();

 private:
  std::ostream& out_;
  std::string label_;
  std::size_t total_;
  bool enabled_;
  bool finished_ = false;
  int last_filled_ = -1;
};

// Whether standard error is a terminal, where a bar redrawn in place reads well.
bool stderr_is_terminal();

}  // namespace obb::levels
