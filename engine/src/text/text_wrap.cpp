/*
 * Splits text into lines, first at newlines and then, given a positive width, between words.
 * LineBreaker fills each line with as many words as fit and appends it to the caller's vector.
 * Each paragraph yields at least one line, so blank lines survive.
 */
#include "engine/text_wrap.h"

#include "engine/font.h"

namespace obb {

namespace {

// Length of the UTF-8 sequence that starts with `lead` (a stray continuation byte counts as one).
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0)
    return 4;
  if (lead >= 0xE0)
    return 3;
  if (lead >= 0xC0)
    return 2;
  return 1;
}

class LineBreaker {
 public:
  LineBreaker(int font_size, double max_width, std::vector<std::string>& out)
      : font_size_(font_size), max_width_(max_width), out_(out) {}

  void paragraph(std::string_view text) {
    if (fits(std::string(text))) {
      out_.emplace_back(text);  // kept as written, spaces and all
      return;
    }
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t start = text.find_first_not_of(' ', pos);
      if (start == std::string_view::npos)
        break;
      std::size_t end = text.find(' ', start);
      if (end == std::string_view::npos)
        end = text.size();
      const std::string_view word = text.substr(start, end - start);
      // Words are rejoined with one space, so a run of spaces shrinks once a paragraph has to
      // wrap.
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (fits(joined)) {
        line = joined;
      } else {
        if (!line.empty())
          out_.push_back(line);
        // The rest of a split word starts the next line, and later words may still join it.
        line = split_long_word(word);
      }
      pos = end;
    }
    out_.push_back(line);
  }

 private:
  bool fits(const std::string& s) const { return text_width(s, font_size_) <= max_width_; }

  // Emits the full lines of a word too wide for one and returns what is left of it.
  std::string split_long_word(std::string_view word) {
    std::string piece;
    std::size_t i = 0;
    while (i < word.size()) {
      // Capped so that a sequence cut short at the end of the word is not read past it.
      const std::size_t n = std::min(sequence_length(word[i]), word.size() - i);
      const std::string longer = piece + std::string(word.substr(i, n));
      // A character wider than the line is still placed when the piece is empty; without that
      // check the loop would never advance.
      if (!piece.empty() && !fits(longer)) {
        out_.push_back(piece);
        piece.clear();
        continue;
      }
      piece = longer;
      i += n;
    }
    return piece;
  }

  int font_size_;
  double max_width_;
  std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int font_size, double max_width) {
  std::vector<std::string> lines;
  LineBreaker breaker(font_size, max_width, lines);
  while (true) {
    const std::size_t end = text.find('\n');
    const std::string_view paragraph = text.substr(0, end);
    if (max_width > 0.0) {
      breaker.paragraph(paragraph);
    } else {
      lines.emplace_back(paragraph);
    }
    if (end == std::string_view::npos)
      break;
    // Text ending in a newline leaves an empty paragraph here, which becomes a last empty line.
    text = text.substr(end + 1);
  }
  return lines;
}

}  // namespace obb
