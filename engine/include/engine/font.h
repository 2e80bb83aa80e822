// engine/src/text: text measurement and the fonts behind it: DejaVu Sans from the packaged data
// (fonts/), opened once per size through SDL2_ttf. Every backend measures with the same font files
// and the same library, so layouts computed headless are the layouts players see.
#pragma once

#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace obb {

class Font {
 public:
  enum class Weight { Regular, Bold };

  // The font at `size` pixels (clamped to 1..512), loaded on first use and kept; nullptr when
  // the font file cannot be opened (a console line says why, once).
  static const Font* get(int size, Weight weight = Weight::Regular);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int size() const { return size_; }
  // Width in pixels of the widest line of `text` (UTF-8; lines end at '\n').
  double text_width(std::string_view text) const;
  // Distance between the baselines of two lines.
  double line_height() const;
  // From the baseline up to the top of the tallest glyph, and down to the lowest (positive).
  double ascent() const;
  double descent() const;

  TTF_Font* handle() const { return font_; }

 private:
  Font(TTF_Font* font, int size) : font_(font), size_(size) {}

  TTF_Font* font_;
  int size_;
};

// Shorthands for layouts: the regular font's measurements, 0 when no font could be loaded.
double text_width(std::string_view text, int font_size);
double line_height(int font_size);
double font_ascent(int font_size);

}  // namespace obb
