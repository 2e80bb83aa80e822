/*
 * Turns an automation script into numbered commands, one per line, without running them. parse
 * cuts the text into lines, drops comments and blank lines, and hands the words of a line to a
 * LineParser, while tapbutton lines go to tap_button because their argument may hold spaces.
 * Helpers report failure as an empty optional and write the message to a shared error string,
 * which parse prefixes with the line number. The first bad line discards everything parsed so far,
 * so a script is accepted whole or not at all.
 */
#include <SDL.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/script.h"

namespace obb::script {

namespace {

// The words are views into the line, not copies, so the script text must outlive them. Carriage
// return counts as a space, which lets scripts with Windows line ends parse.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
      ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
      ++i;
    if (i > start)
      words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number: '1.5x' fails because the scan stops before the end. The finite
// check is needed because from_chars also accepts 'inf' and 'nan'.
std::optional<double> to_number(std::string_view word) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// '3.0' fails here, since the scan stops at the dot, and a value too large for int fails through
// ec.
std::optional<int> to_int(std::string_view word) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end)
    return std::nullopt;
  return value;
}

std::optional<Cell> to_direction(std::string_view word) {
  if (word == "left")
    return Cell{-1, 0};
  if (word == "right")
    return Cell{1, 0};
  if (word == "up")
    return Cell{0, -1};
  if (word == "down")
    return Cell{0, 1};
  return std::nullopt;
}

// Tests whether cell + direction stays within int without doing the addition, since signed
// overflow is undefined. With x at the int maximum, a step of 1 fails and a step of -1 passes.
bool has_neighbour(Cell cell, Cell direction) {
  const auto fits = [](int value, int step) {
    return step > 0 ? value < std::numeric_limits<int>::max()
                    : step == 0 || value > std::numeric_limits<int>::min();
  };
  return fits(cell.x, direction.x) && fits(cell.y, direction.y);
}

// Parses one command; on failure returns the message (without the line prefix) in `error`.
class LineParser {
 public:
  LineParser(std::string_view name, std::vector<std::string_view> args)
      : name_(name), args_(std::move(args)) {}

  std::optional<Command> parse(std::string& error);

 private:
  // Guards the argument count; number and integer index args_ without a check, so a count test has
  // to come before them.
  bool expect(std::size_t count, std::string_view usage, std::string& error) const {
    if (args_.size() == count)
      return true;
    error = std::string(name_) + " expects " + std::string(usage);
    return false;
  }
  std::optional<double> number(std::size_t i, std::string& error) const {
    auto v = to_number(args_[i]);
    if (!v)
      error = std::string(name_) + ": '" + std::string(args_[i]) + "' is not a number";
    return v;
  }
  std::optional<int> integer(std::size_t i, std::string& error) const {
    auto v = to_int(args_[i]);
    if (!v)
      error = std::string(name_) + ": '" + std::string(args_[i]) + "' is not a whole number";
    return v;
  }
  // Reads words i and i + 1; a swipe takes its start from 0 and 1, its end from 2 and 3.
  std::optional<Vec2> point(std::size_t i, std::string& error) const {
    auto x = number(i, error);
    if (!x)
      return std::nullopt;
    auto y = number(i + 1, error);
    if (!y)
      return std::nullopt;
    return Vec2{*x, *y};
  }
  // Both ends are allowed, so 0 and MAX_WAIT_SECONDS pass. It runs before frames_for_seconds,
  // whose cast to int needs a bounded value.
  bool seconds_in_range(double seconds, std::string& error) const {
    if (seconds < 0.0) {
      error = std::string(name_) + ": seconds must not be negative";
      return false;
    }
    if (seconds > MAX_WAIT_SECONDS) {
      error = std::string(name_) + ": at most " +
              std::to_string(static_cast<int>(MAX_WAIT_SECONDS)) + " seconds at a time";
      return false;
    }
    return true;
  }
  std::optional<Cell> cell(std::size_t i, std::string& error) const {
    auto x = integer(i, error);
    if (!x)
      return std::nullopt;
    auto y = integer(i + 1, error);
    if (!y)
      return std::nullopt;
    return Cell{*x, *y};
  }
  std::optional<Command> touch(TouchPhase phase, std::string& error) const {
    if (!expect(2, "X Y", error))
      return std::nullopt;
    auto at = point(0, error);
    if (!at)
      return std::nullopt;
    return Touch{phase, *at};
  }

  // Both members are views into the script text; commands that keep a word copy it into a string.
  std::string_view name_;
  std::vector<std::string_view> args_;
};

std::optional<Command> LineParser::parse(std::string& error) {
  if (name_ == "wait") {
    if (!expect(1, "S (seconds)", error))
      return std::nullopt;
    auto s = number(0, error);
    if (!s)
      return std::nullopt;
    if (!seconds_in_range(*s, error))
      return std::nullopt;
    return Frames{frames_for_seconds(*s)};
  }
  if (name_ == "frames") {
    if (!expect(1, "N (frames)", error))
      return std::nullopt;
    auto n = integer(0, error);
    if (!n)
      return std::nullopt;
    if (*n < 0) {
      error = "frames: count must not be negative";
      return std::nullopt;
    }
    return Frames{*n};
  }
  if (name_ == "tap")
    return touch(TouchPhase::Tap, error);
  if (name_ == "press")
    return touch(TouchPhase::Press, error);
  if (name_ == "move")
    return touch(TouchPhase::Move, error);
  if (name_ == "release")
    return touch(TouchPhase::Release, error);
  if (name_ == "swipe") {
    if (args_.size() != 4 && args_.size() != 5) {
      error = "swipe expects X1 Y1 X2 Y2 [S]";
      return std::nullopt;
    }
    auto from = point(0, error);
    if (!from)
      return std::nullopt;
    auto to = point(2, error);
    if (!to)
      return std::nullopt;
    double seconds = DEFAULT_SWIPE_SECONDS;
    if (args_.size() == 5) {
      auto s = number(4, error);
      if (!s)
        return std::nullopt;
      if (!seconds_in_range(*s, error))
        return std::nullopt;
      seconds = *s;
    }
    // At least one frame, because the runner divides by this count: a swipe of 0 seconds gives 0
    // frames here and is raised to 1.
    return Swipe{*from, *to, std::max(1, frames_for_seconds(seconds))};
  }
  if (name_ == "click") {
    if (!expect(2, "X Y", error))
      return std::nullopt;
    auto at = point(0, error);
    if (!at)
      return std::nullopt;
    return Click{*at};
  }
  if (name_ == "tapcell") {
    if (!expect(2, "X Y (board cell)", error))
      return std::nullopt;
    auto c = cell(0, error);
    if (!c)
      return std::nullopt;
    return TapCell{*c};
  }
  if (name_ == "swipecell") {
    if (!expect(3, "X Y DIR (board cell; DIR is left, right, up or down)", error)) {
      return std::nullopt;
    }
    auto c = cell(0, error);
    if (!c)
      return std::nullopt;
    auto dir = to_direction(args_[2]);
    if (!dir) {
      error = "swipecell: '" + std::string(args_[2]) + "' is not left, right, up or down";
      return std::nullopt;
    }
    // The drag aims at the neighbouring cell, which must have coordinates of its own.
    if (!has_neighbour(*c, *dir)) {
      error = "swipecell: the cell beside (" + std::to_string(c->x) + ", " + std::to_string(c->y) +
              ") is out of range";
      return std::nullopt;
    }
    return SwipeCell{*c, *dir};
  }
  if (name_ == "key") {
    if (!expect(1, "NAME (an SDL key name such as Escape, Space, Up, A, F1)", error)) {
      return std::nullopt;
    }
    const std::string given(args_[0]);
    const SDL_Keycode code = SDL_GetKeyFromName(given.c_str());
    if (code == SDLK_UNKNOWN) {
      error = "key: unknown key name '" + given + "'";
      return std::nullopt;
    }
    // Stores SDL's own spelling of the key, so 'escape' becomes 'Escape' and letter case in the
    // script does not matter.
    return Key{SDL_GetKeyName(code)};
  }
  const std::pair<std::string_view, AppNotice> notices[] = {
      {"pause", AppNotice::Paused},
      {"resume", AppNotice::Resumed},
      {"focus_lost", AppNotice::FocusLost},
      {"focus_gained", AppNotice::FocusGained},
  };
  for (const auto& [word, notice] : notices) {
    if (name_ == word) {
      if (!expect(0, "no arguments", error))
        return std::nullopt;
      return Notice{notice};
    }
  }
  if (name_ == "screenshot" || name_ == "dump") {
    if (!expect(1, "PATH", error))
      return std::nullopt;
    if (name_ == "screenshot")
      return Screenshot{std::string(args_[0])};
    return Dump{std::string(args_[0])};
  }
  if (name_ == "netwait") {
    if (args_.size() > 1) {
      error = "netwait expects [S] (seconds)";
      return std::nullopt;
    }
    // Without an argument, seconds stays as NetWait initialises it.
    NetWait wait;
    if (args_.size() == 1) {
      auto s = number(0, error);
      if (!s || !seconds_in_range(*s, error))
        return std::nullopt;
      wait.seconds = *s;
    }
    return wait;
  }
  if (name_ == "quit") {
    if (!expect(0, "no arguments", error))
      return std::nullopt;
    return Quit{};
  }
  error = "unknown command '" + std::string(name_) + "'";
  return std::nullopt;
}

// `tapbutton` takes the rest of the line as one argument, spaces between words included.
std::optional<Command> tap_button(std::string_view line, std::string& error) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  // parse sends only lines whose first word is tapbutton, so the search finds the command itself.
  // 'tapbutton  Play again ' yields 'Play again', with inner spaces kept as written.
  std::size_t start = line.find("tapbutton") + std::string_view("tapbutton").size();
  while (start < line.size() && is_space(line[start]))
    ++start;
  std::size_t end = line.size();
  while (end > start && is_space(line[end - 1]))
    --end;
  if (end == start) {
    error = "tapbutton expects NAME_OR_TEXT (a button's node name or its shown text)";
    return std::nullopt;
  }
  return TapButton{std::string(line.substr(start, end - start))};
}

}  // namespace

// Rounds up to whole frames: at 60 a second, 0.11 s is 6.6 frames and becomes 7.
int frames_for_seconds(double seconds) {
  // The small tolerance keeps decimal inputs such as 0.1 (6.000000000000001 frames) exact.
  return static_cast<int>(std::ceil(seconds * FRAMES_PER_SECOND - 1e-9));
}

std::string error_at(int line, std::string_view message) {
  return "script:" + std::to_string(line) + ": " + std::string(message);
}

Parsed parse(std::string_view text) {
  Parsed parsed;
  int number = 0;
  // The number test makes an empty script go round once; it then yields no lines and no error. A
  // newline at the very end does not open another line.
  while (!text.empty() || number == 0) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The cut comes before any command sees the line, so a '#' cannot appear in a path or a button
    // name.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    auto words = split_words(line);
    if (words.empty())
      continue;
    const std::string_view name = words.front();
    // name stays valid after the erase because it views the script text, not the vector.
    words.erase(words.begin());
    std::string error;
    auto command = name == "tapbutton" ? tap_button(line, error)
                                       : LineParser(name, std::move(words)).parse(error);
    if (!command) {
      parsed.lines.clear();
      parsed.error = error_at(number, error);
      return parsed;
    }
    parsed.lines.push_back({number, std::move(*command)});
  }
  return parsed;
}

}  // namespace obb::script
