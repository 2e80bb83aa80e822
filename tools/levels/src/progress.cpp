/*
 * Draws a bar on one line by returning to its start and printing over it. update skips redraws
 * that would show no change in the bar, clear lends the line to other output, and finish fills the
 * bar and closes the line, after which the other calls do nothing.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>

namespace obb::levels {
namespace {
constexpr int WIDTH = 30;
// A bar with a count redraws as the count moves, but at most this often.
constexpr std::chrono::milliseconds COUNT_REDRAW{200};
}  // namespace

// A total of 0 becomes 1 so that update can divide by it. The empty bar is drawn at once.
ProgressBar::ProgressBar(std::ostream& out, std::string label, std::size_t total, bool enabled,
                         std::string unit)
    : out_(out),
      label_(std::move(label)),
      total_(total == 0 ? 1 : total),
      enabled_(enabled),
      unit_(std::move(unit)) {
  update(0);
}

// Ends the line when the caller leaves without calling finish.
ProgressBar::~ProgressBar() {
  finish();
}

void ProgressBar::update(std::size_t done) {
  if (!enabled_ || finished_)
    return;
  if (done > total_)
    done = total_;
  // last_filled_ is -1 until the first draw and after clear, which lets an unchanged count be
  // drawn then.
  if (done == last_done_ && last_filled_ >= 0)
    return;  // drawn as it stands
  // Rounds down: 146 of 365 fills 12 of 30 cells.
  const int filled = static_cast<int>(done * WIDTH / total_);
  const auto now = std::chrono::steady_clock::now();
  const bool count_moved = !unit_.empty() && done != last_done_ && now - drawn_ >= COUNT_REDRAW;
  // With a total of 1000 and no unit, counts 1 to 33 draw nothing and 34 adds the first mark. The
  // final count passes this test.
  if (filled == last_filled_ && done != total_ && !count_moved)
    return;  // redraw only when the bar itself (or, throttled, its count) changes
  last_filled_ = filled;
  last_done_ = done;
  drawn_ = now;
  out_ << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(WIDTH - filled), '.') << "] " << done * 100 / total_
       << '%';
  if (!unit_.empty()) {
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f",
                  seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
    out_ << ' ' << done << '/' << total_ << ' ' << unit_ << ", " << rate << ' ' << unit_ << "/s  ";
  }
  out_ << std::flush;
}

void ProgressBar::clear() {
  if (!enabled_ || finished_ || last_filled_ < 0)
    return;
  out_ << '\r' << std::string(label_.size() + WIDTH + 32 + 3 * unit_.size() + 40, ' ') << '\r'
       << std::flush;
  last_filled_ = -1;
}

void ProgressBar::finish() {
  if (!enabled_ || finished_)
    return;
  // Must come before finished_ is set, because update returns early afterwards.
  update(total_);
  finished_ = true;
  out_ << '\n' << std::flush;
}

bool stderr_is_terminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace obb::levels
