/*
 * Opens each pair of font size and weight once and measures text with it. Font::get looks in the
 * cache first, then starts SDL_ttf if needed, opens the file and stores the result. The free
 * functions go through it and return 0 when there is no font. A failure is printed once but not
 * cached, so the next call tries again.
 */
#include "engine/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/console.h"
#include "engine/files.h"

namespace obb {

namespace {

constexpr const char* FONT_PATHS[] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};

struct Cache {
  std::map<std::pair<int, Font::Weight>, std::unique_ptr<Font>> fonts;
  bool reported_failure = false;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

}  // namespace

const Font* Font::get(int size, Weight weight) {
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  size = std::clamp(size, 1, 512);
  Cache& c = cache();
  const auto key = std::make_pair(size, weight);
  if (auto it = c.fonts.find(key); it != c.fonts.end())
    return it->second.get();

  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!c.reported_failure)
      console::print(std::string("Font: ") + TTF_GetError());
    c.reported_failure = true;
    return nullptr;
  }
  const char* relative = FONT_PATHS[weight == Weight::Bold ? 1 : 0];
  const std::string path = files::resolve(relative);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (font == nullptr) {
    if (!c.reported_failure) {
      console::print("Font: cannot open " + std::string(relative) + " in the data folder '" +
                     files::data_root() + "': " + TTF_GetError());
    }
    c.reported_failure = true;
    return nullptr;
  }
  // Fixed hinting, so measurements do not depend on a library default.
  TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
  auto& slot = c.fonts[key];
  // Entries are not erased here, and the map holds pointers, so the returned address stays good as
  // more fonts are added.
  slot.reset(new Font(font, size));
  return slot.get();
}

Font::~Font() {
  // Fonts live until the process ends; SDL_ttf stays initialised that long, so closing is safe.
  TTF_CloseFont(font_);
}

// Width of the widest line. Each line is copied because SDL_ttf needs a terminated string; an
// empty or unmeasurable one counts as 0.
double Font::text_width(std::string_view text) const {
  int widest = 0;
  while (true) {
    const std::size_t end = text.find('\n');
    const std::string line(text.substr(0, end));
    int w = 0;
    if (!line.empty() && TTF_SizeUTF8(font_, line.c_str(), &w, nullptr) == 0) {
      widest = std::max(widest, w);
    }
    if (end == std::string_view::npos)
      break;
    text = text.substr(end + 1);
  }
  return widest;
}

double Font::line_height() const {
  return TTF_FontLineSkip(font_);
}
double Font::ascent() const {
  return TTF_FontAscent(font_);
}
// SDL_ttf gives the descent as a negative offset from the baseline; the sign is turned to make it
// a distance.
double Font::descent() const {
  return -TTF_FontDescent(font_);
}

double text_width(std::string_view text, int font_size) {
  const Font* font = Font::get(font_size);
  return font ? font->text_width(text) : 0.0;
}

double line_height(int font_size) {
  const Font* font = Font::get(font_size);
  return font ? font->line_height() : 0.0;
}

double font_ascent(int font_size) {
  const Font* font = Font::get(font_size);
  return font ? font->ascent() : 0.0;
}

}  // namespace obb
