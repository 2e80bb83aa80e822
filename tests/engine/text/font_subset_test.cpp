// The web build's fonts keep only the characters of engine/src/text/font_glyphs.txt. Every
// character the game's sources and packaged data hold must be among them, and drawn from the
// subset exactly as from the whole font: the same glyphs, metrics and kerning, pixel for pixel.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The code points of a UTF-8 text; a malformed byte counts as itself, so it shows in a failure.
std::set<char32_t> code_points(const std::string& text) {
  std::set<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.insert(c);
    i += 1 + extra;
  }
  return out;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every character of the texts the game can show: its sources (screens, HUD, calendar, feed
// status lines) and its packaged data, with every printable ASCII character besides.
std::set<char32_t> drawable_characters() {
  std::set<char32_t> all;
  for (char32_t c = 0x20; c < 0x7F; ++c)
    all.insert(c);
  const fs::path root = OBB_SOURCE_DIR;
  for (const char* dir : {"game", "engine/src", "data/puzzles"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h" && ext != ".json")
        continue;
      for (char32_t c : code_points(read(entry.path()))) {
        if (c >= 0x20)  // line breaks and tabs are laid out, not drawn
          all.insert(c);
      }
    }
  }
  return all;
}

struct Surface {
  SDL_Surface* s;
  explicit Surface(SDL_Surface* surface)
      : s(surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
    SDL_FreeSurface(surface);
  }
  ~Surface() { SDL_FreeSurface(s); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  bool operator==(const Surface& o) const {
    if (!s || !o.s || s->w != o.s->w || s->h != o.s->h)
      return false;
    for (int y = 0; y < s->h; ++y) {
      if (std::memcmp(static_cast<const char*>(s->pixels) + y * s->pitch,
                      static_cast<const char*>(o.s->pixels) + y * o.s->pitch, s->w * 4) != 0)
        return false;
    }
    return true;
  }
};

class FontSubset : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(FontSubset, DrawsEveryCharacterOfTheGameAsTheWholeFontDoes) {
  const std::string name = GetParam();
  TTF_Font* whole = TTF_OpenFont((std::string(OBB_FONT_DIR) + "/" + name).c_str(), 28);
  TTF_Font* subset = TTF_OpenFont((std::string(OBB_SUBSET_FONT_DIR) + "/" + name).c_str(), 28);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(subset, nullptr);
  const SDL_Color white{255, 255, 255, 255};
  for (char32_t c : drawable_characters()) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c));
    ASSERT_TRUE(TTF_GlyphIsProvided32(whole, c)) << "the game shows a character no font has";
    EXPECT_TRUE(TTF_GlyphIsProvided32(subset, c)) << "missing from font_glyphs.txt";
    EXPECT_TRUE(Surface(TTF_RenderGlyph32_Blended(whole, c, white)) ==
                Surface(TTF_RenderGlyph32_Blended(subset, c, white)));
  }
  // Kerning pairs and the screens' texts, whole lines at once.
  for (const char* line : {"AVATAR To We Ty Yo LT", "How hard was that?", "PUZZLE FEED ‹ › « » ✓ ↓",
                           "Can't reach the feed - try again later", "0123456789 / 12:34"}) {
    EXPECT_TRUE(Surface(TTF_RenderUTF8_Blended(whole, line, white)) ==
                Surface(TTF_RenderUTF8_Blended(subset, line, white)))
        << line;
  }
  TTF_CloseFont(whole);
  TTF_CloseFont(subset);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontSubset,
                         ::testing::Values("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"));

}  // namespace
