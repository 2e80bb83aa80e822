// A one-line progress bar redrawn in place ("label [#####.....] 40%"), for runs that take more
// than a moment; given a unit it also shows the count and the rate ("40% 146/365 days, 12.1
// days/s"). Disabled bars draw nothing, so callers need no checks.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace obb::levels {

class ProgressBar {
 public:
  ProgressBar(std::ostream& out, std::string label, std::size_t total, bool enabled,
              std::string unit = "");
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
  std::string unit_;
  bool finished_ = false;
  int last_filled_ = -1;
  std::size_t last_done_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn_;
};

// Whether standard error is a terminal, where a bar redrawn in place reads well.
bool stderr_is_terminal();

}  // namespace obb::levels
