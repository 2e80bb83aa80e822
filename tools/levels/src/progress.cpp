#include "progress.h"

#include <unistd.h>

#include <ostream>

namespace obb::levels {
namespace {
constexpr int WIDTH = 30;
}

ProgressBar::ProgressBar(std::ostream& out, std::string label, std::size_t total, bool enabled)
    : out_(out), label_(std::move(label)), total_(total == 0 ? 1 : total), enabled_(enabled) {
  update(0);
}

ProgressBar::~ProgressBar() {
  finish();
}

void ProgressBar::update(std::size_t done) {
  if (!enabled_ || finished_)
    return;
  if (done > total_)
    done = total_;
  const int filled = static_cast<int>(done * WIDTH / total_);
  if (filled == last_filled_ && done != total_)
    return;  // redraw only when the bar itself changes
  last_filled_ = filled;
  out_ << '\r' << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(WIDTH - filled), '.') << "] " << done * 100 / total_
       << '%' << std::flush;
}

void ProgressBar::clear() {
  if (!enabled_ || finished_ || last_filled_ < 0)
    return;
  out_ << '\r' << std::string(label_.size() + WIDTH + 32, ' ') << '\r' << std::flush;
  last_filled_ = -1;
}

void ProgressBar::finish() {
  if (!enabled_ || finished_)
    return;
  update(total_);
  finished_ = true;
  out_ << '\n' << std::flush;
}

bool stderr_is_terminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace obb::levels
