// engine/src/io: the one place console lines are printed. Tests capture them instead of reading
// stdout.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace obb::console {

// Prints one line (a newline is added) to stdout, or to the capture sink when one is set.
void print(std::string_view line);

// Replaces where lines go; an empty function restores stdout. Returns the previous sink.
using Sink = std::function<void(std::string_view)>;
Sink set_sink(Sink sink);

// Collects every line printed while it lives; restores the previous sink when it ends.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // True when some captured line contains `text`.
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Sink previous_;
};

}  // namespace obb::console
