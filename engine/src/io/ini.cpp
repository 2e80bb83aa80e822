/*
 * Reads INI text into a document of sections and keys, answers typed lookups from it, and builds
 * INI text with a chained writer. Parsing hands each pair from the line reader to on_pair(), which
 * stores it unquoted as a string; conversion waits until a getter asks. A getter returns its
 * fallback when the key is missing or its text does not convert.
 */
#include "engine/ini.h"

#include <cctype>
#include <charconv>

#include "engine/files.h"
#include "ini_lines.h"

namespace obb::ini {
namespace {
std::string strip_quotes(std::string value) {
  // The size test keeps a lone quote from matching as both ends. One outer pair is removed, and
  // quotes inside stay.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Keeps a key or value on its line: a line break would end it and start another.
std::string one_line(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\n' || c == '\r')
      c = ' ';
  }
  return out;
}

int on_pair(void* user, const char* section, const char* name, const char* value) {
  // A later value for the same section and name replaces the earlier one, and an indented
  // continuation line arrives here as such a repeat.
  static_cast<Document*>(user)->set(section, name, strip_quotes(value));
  return 1;
}
}  // namespace

Document Document::parse(std::string_view text, int* error_line) {
  Document doc;
  std::string owned(text);  // the reader wants a terminated string
  // Reading goes on past a bad line, so the document keeps the good pairs, and `error_line` gets
  // the first bad line or 0.
  int result = parse_ini_lines(owned.c_str(), on_pair, &doc);
  if (error_line)
    *error_line = result > 0 ? result : 0;
  return doc;
}

std::optional<Document> Document::read_file(std::string_view path) {
  std::optional<std::string> text = files::read(path);
  if (!text)
    return std::nullopt;
  return parse(*text);
}

bool Document::has(std::string_view section, std::string_view key) const {
  auto s = sections_.find(section);
  return s != sections_.end() && s->second.find(key) != s->second.end();
}

std::string Document::get_string(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
  auto s = sections_.find(section);
  if (s == sections_.end())
    return std::string(fallback);
  auto k = s->second.find(key);
  return k == s->second.end() ? std::string(fallback) : k->second;
}

bool Document::get_bool(std::string_view section, std::string_view key, bool fallback) const {
  if (!has(section, key))
    return fallback;
  std::string v = get_string(section, key);
  for (char& c : v)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v == "true" || v == "1" || v == "yes" || v == "on")
    return true;
  if (v == "false" || v == "0" || v == "no" || v == "off")
    return false;
  return fallback;
}

std::int64_t Document::get_int(std::string_view section, std::string_view key,
                               std::int64_t fallback) const {
  if (!has(section, key))
    return fallback;
  std::string v = get_string(section, key);
  std::int64_t out = 0;
  // The whole text must be a number in range: for "12x" the parse stops after "12", short of the
  // end, so the fallback is returned. Empty text, a leading '+' and overflow also give the
  // fallback.
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && end == v.data() + v.size() ? out : fallback;
}

void Document::set(std::string_view section, std::string_view key, std::string value) {
  auto s = sections_.find(section);
  if (s == sections_.end()) {
    s = sections_.emplace(std::string(section), decltype(s->second){}).first;
  }
  s->second.insert_or_assign(std::string(key), std::move(value));
}

Writer& Writer::section(std::string_view name) {
  if (!out_.empty())
    out_ += '\n';
  out_ += '[';
  out_ += one_line(name);
  out_ += "]\n";
  return *this;
}

// The quotes protect spaces at either end of the value, which the line reader strips from bare
// text.
Writer& Writer::text(std::string_view key, std::string_view value) {
  std::string quoted = "\"";
  quoted += one_line(value);
  quoted += '"';
  return line(key, quoted);
}

Writer& Writer::boolean(std::string_view key, bool value) {
  return line(key, value ? "true" : "false");
}

Writer& Writer::integer(std::string_view key, std::int64_t value) {
  return line(key, std::to_string(value));
}

// Writes `value` as it is, so callers must pass text without line breaks; text() has already
// replaced them.
Writer& Writer::line(std::string_view key, std::string_view value) {
  out_ += one_line(key);
  out_ += '=';
  out_ += value;
  out_ += '\n';
  return *this;
}

}  // namespace obb::ini
