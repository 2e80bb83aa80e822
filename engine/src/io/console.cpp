/*
 * Sends a printed line to the installed sink, or to stdout when none is set; a Capture swaps in
 * its own sink for its lifetime.
 */
#include "engine/console.h"

#include <cstdio>
#include <utility>

namespace obb::console {
namespace {
Sink& current_sink() {
  static Sink sink;
  return sink;
}
}  // namespace

void print(std::string_view line) {
  if (const Sink& sink = current_sink()) {
    sink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

Sink set_sink(Sink sink) {
  return std::exchange(current_sink(), std::move(sink));
}

// Nested captures must end in reverse order, since each one puts back the sink it replaced.
Capture::Capture()
    : previous_(set_sink([this](std::string_view line) { lines_.emplace_back(line); })) {}

Capture::~Capture() {
  set_sink(std::move(previous_));
}

bool Capture::contains(std::string_view text) const {
  for (const std::string& line : lines_) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace obb::console
