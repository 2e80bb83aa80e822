// Text measurement, line breaking, the glyphs the screens use, and images by path.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/font.h"
#include "engine/image.h"
#include "engine/text_wrap.h"
#include "file_roots.h"

namespace obb {
namespace {

// Checks text measurement, wrapping, glyph coverage and image loading by path. The fixture points
// the data root at the build's own data before each test body, so Font::get, text_width and
// wrap_text work on real fonts. Expected widths are measured with text_width rather than written
// as numbers, so the cases follow the font. The image test stands apart from the fixture and
// brings its own file roots.
class Text : public ::testing::Test {
 protected:
  Text() { files::set_data_root(std::string(OBB_BINARY_DIR) + "/data"); }
};

using Lines = std::vector<std::string>;

TEST_F(Text, WrapBreaksAtLineBreaksThenBetweenWordsThenInsideLongWords) {
  // Measured at the size wrap_text is given below: word + 1 holds one "Moving", but not "Moving
  // to".
  const double word = text_width("Moving", 28);
  struct Case {
    std::string text;
    double width;
    Lines expected;
  };
  // A width of 0 sets no limit, so just the line breaks split the text. Empty text still gives one
  // empty line, as does the gap in "a\n\nb".
  const std::vector<Case> cases = {
      {"", 0, {""}},
      {"Tutorial Complete!\nMoving to Level 1...",
       0,
       {"Tutorial Complete!", "Moving to Level 1..."}},
      {"Moving to Moving", word + 1, {"Moving", "to", "Moving"}},
      {"Moving   to", 10000, {"Moving   to"}},  // fits: kept as written
      {"to Moving", text_width("to Movin", 28), {"to", "Moving"}},
      {"MovingMoving", word + 1, {"Moving", "Moving"}},
      {"a\n\nb", 500, {"a", "", "b"}},
      {"«‹›»", text_width("«‹", 28) + 0.5, {"«‹", "›»"}},  // never inside a character
      {"WWW", 1, {"W", "W", "W"}},                         // at least one character per line
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrap_text(c.text, 28, c.width), c.expected) << c.text;
}

TEST_F(Text, TheScreensGlyphsComeFromTheFontNotAReplacementBox) {
  const Font* font = Font::get(28);
  ASSERT_NE(font, nullptr);
  // A replacement box has a width and an advance too, so the metrics alone could not tell it from
  // a real glyph; the font must provide the character itself.
  for (Uint32 glyph : {0x2713u, 0x2193u, 0x00ABu, 0x2039u, 0x203Au, 0x00BBu}) {
    EXPECT_TRUE(TTF_GlyphIsProvided32(font->handle(), glyph)) << std::hex << glyph;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(font->handle(), glyph, &min_x, &max_x, &min_y, &max_y, &advance),
              0);
    EXPECT_GT(max_x - min_x, 0);
    EXPECT_GT(advance, 0);
  }
  // Rendered, each has ink.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font->handle(), "✓ ↓ « ‹ › »", {255, 255, 255, 255});
  ASSERT_NE(s, nullptr);
  // RGBA32 fixes the byte order in memory, which makes px[3] the alpha below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  int inked_columns = 0;
  for (int x = 0; x < rgba->w; ++x) {
    for (int y = 0; y < rgba->h; ++y) {
      // Rows are pitch bytes apart, which can be more than w * 4.
      const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
      if (px[3] > 128) {
        ++inked_columns;
        break;
      }
    }
  }
  // Six glyphs at over four inked columns on average: more than 24 in all.
  EXPECT_GT(inked_columns, 6 * 4);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

TEST_F(Text, MeasurementIsTheFontsOwnAndAddsUpOverLines) {
  const Font* font = Font::get(24);
  ASSERT_NE(font, nullptr);
  int w = 0;
  ASSERT_EQ(TTF_SizeUTF8(font->handle(), "Pick a day", &w, nullptr), 0);
  EXPECT_EQ(text_width("Pick a day", 24), w);
  EXPECT_EQ(text_width("Pick a day\nx", 24), w);  // the widest line
  EXPECT_EQ(Font::get(24), font);                 // one font per size, kept
  EXPECT_GT(line_height(48), line_height(24));
}

TEST(Images, PathsThatCannotBeLoadedGiveNoneAndSvgIsRasterizedAtTheSizeAsked) {
  test::FileRoots roots;
  roots.write_data("icons/dot.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'>"
                   "<circle cx='5' cy='10' r='5' fill='#ff0000'/></svg>");
  // This file exists but does not decode, unlike missing.svg, which is not there at all.
  roots.write_data("icons/broken.png", "not a png");
  EXPECT_EQ(load_image("icons/missing.svg"), nullptr);
  EXPECT_EQ(load_image("icons/broken.png"), nullptr);
  EXPECT_EQ(load_image("../outside.svg"), nullptr);

  const ImageRef natural = load_image("icons/dot.svg");
  ASSERT_NE(natural, nullptr);
  EXPECT_EQ(natural->size(), (Vec2{10, 20}));
  // The same path at another size must not return the 10 x 20 image loaded before.
  const ImageRef big = load_image("icons/dot.svg", 80, 160);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->size(), (Vec2{80, 160}));
  EXPECT_EQ(load_image("icons/dot.svg", 80, 160), big);  // cached
}

}  // namespace
}  // namespace obb
