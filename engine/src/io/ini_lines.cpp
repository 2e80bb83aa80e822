// The lines of an INI text: multi-line values (an indented line continues the previous value), a
// leading BOM, ';' and '#' comment lines, ';' inline comments after a space, lines read in pieces
// of 199 characters, sections and names cut to 49. One reader on every platform (the web build
// has no INI library), so a settings file reads the same everywhere.
#include "ini_lines.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace obb::ini {
namespace {

constexpr std::size_t MAX_LINE = 200;
constexpr std::size_t MAX_SECTION = 50;
constexpr std::size_t MAX_NAME = 50;
constexpr const char* START_COMMENT_PREFIXES = ";#";
constexpr const char* INLINE_COMMENT_PREFIXES = ";";

bool is_space(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char* rstrip(char* s) {
  char* p = s + std::strlen(s);
  while (p > s && is_space(*--p))
    *p = '\0';
  return s;
}

char* lskip(char* s) {
  while (*s != '\0' && is_space(*s))
    ++s;
  return s;
}

// The first of `chars` (any of them; nullptr for none) or of an inline comment after
// whitespace, or the end of the text.
char* find_chars_or_comment(char* s, const char* chars) {
  bool was_space = false;
  while (*s != '\0' && (chars == nullptr || std::strchr(chars, *s) == nullptr) &&
         !(was_space && std::strchr(INLINE_COMMENT_PREFIXES, *s) != nullptr)) {
    was_space = is_space(*s);
    ++s;
  }
  return s;
}

// Copies at most size - 1 characters of `src` and ends the copy.
void copy_cut(char* dest, const char* src, std::size_t size) {
  const std::size_t n = std::min(std::strlen(src), size - 1);
  std::memcpy(dest, src, n);
  dest[n] = '\0';
}

// The next piece of the text: up to MAX_LINE - 1 characters, ending after a line break.
bool next_line(const char*& text, std::size_t& left, char* line) {
  if (left == 0)
    return false;
  std::size_t n = 0;
  while (n + 1 < MAX_LINE && left != 0) {
    const char c = *text++;
    --left;
    line[n++] = c;
    if (c == '\n')
      break;
  }
  line[n] = '\0';
  return true;
}

}  // namespace

int parse_ini_lines(const char* string, IniPairHandler handler, void* user) {
  char line[MAX_LINE];
  char section[MAX_SECTION] = "";
  char prev_name[MAX_NAME] = "";
  std::size_t left = std::strlen(string);
  int lineno = 0;
  int error = 0;
  while (next_line(string, left, line)) {
    ++lineno;
    char* start = line;
    if (lineno == 1 && static_cast<unsigned char>(start[0]) == 0xEF &&
        static_cast<unsigned char>(start[1]) == 0xBB &&
        static_cast<unsigned char>(start[2]) == 0xBF)
      start += 3;
    start = lskip(rstrip(start));
    if (std::strchr(START_COMMENT_PREFIXES, *start) != nullptr) {
      continue;  // a comment line (or an empty one: strchr finds the terminator)
    }
    if (prev_name[0] != '\0' && start > line) {
      // An indented line continues the previous value.
      char* end = find_chars_or_comment(start, nullptr);
      *end = '\0';
      rstrip(start);
      if (handler(user, section, prev_name, start) == 0 && error == 0)
        error = lineno;
    } else if (*start == '[') {
      char* end = find_chars_or_comment(start + 1, "]");
      if (*end == ']') {
        *end = '\0';
        copy_cut(section, start + 1, sizeof(section));
        prev_name[0] = '\0';
      } else if (error == 0) {
        error = lineno;
      }
    } else {
      char* end = find_chars_or_comment(start, "=:");
      if (*end == '=' || *end == ':') {
        *end = '\0';
        char* name = rstrip(start);
        char* value = end + 1;
        end = find_chars_or_comment(value, nullptr);
        *end = '\0';
        value = lskip(value);
        rstrip(value);
        copy_cut(prev_name, name, sizeof(prev_name));
        if (handler(user, section, name, value) == 0 && error == 0)
          error = lineno;
      } else if (error == 0) {
        error = lineno;
      }
    }
  }
  return error;
}

}  // namespace obb::ini
