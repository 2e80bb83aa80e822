// engine/src/io: INI-style settings files: a reader of our own (the same on every platform) and a
// writer of the form the game's files use.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obb::ini {

// Sections of key=value pairs as read. Texts written in double quotes come back without them.
class Document {
 public:
  // Parses INI text. A line that cannot be parsed is skipped (its number, the first such, goes
  // to `error_line` when given, else 0), so one bad line loses nothing else.
  static Document parse(std::string_view text, int* error_line = nullptr);
  // Reads a file through obb::files; nullopt when it is missing or unreadable.
  static std::optional<Document> read_file(std::string_view path);

  bool has(std::string_view section, std::string_view key) const;
  // The value as written (quotes stripped), or the fallback when absent.
  std::string get_string(std::string_view section, std::string_view key,
                         std::string_view fallback = "") const;
  // "true"/"false" (also 1/0, yes/no, on/off); anything else gives the fallback.
  bool get_bool(std::string_view section, std::string_view key, bool fallback) const;
  // A decimal integer; anything else gives the fallback.
  std::int64_t get_int(std::string_view section, std::string_view key, std::int64_t fallback) const;

  void set(std::string_view section, std::string_view key, std::string value);

 private:
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
};

// Builds file text section by section, keys in the order they are added:
//   [audio]
//   sound_enabled=true
//
//   [graphics]
//   gradient_type="background"
class Writer {
 public:
  Writer& section(std::string_view name);
  Writer& text(std::string_view key, std::string_view value);  // written in double quotes
  Writer& boolean(std::string_view key, bool value);
  Writer& integer(std::string_view key, std::int64_t value);
  const std::string& str() const { return out_; }

 private:
  Writer& line(std::string_view key, std::string_view value);
  std::string out_;
};

}  // namespace obb::ini
