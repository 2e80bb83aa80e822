/*
 * Checks the colour arithmetic behind the board's background against fixed numbers: deriving a
 * dark and light pair from piece colours, mixing a pair into one flat colour, reading it as a ramp
 * by position and time, and stepping a colour toward its target. The tests share no state. The
 * ramp test builds its expected colour with the same HSV helpers that the last test checks, so an
 * error in them can surface in both.
 */
#include "board/background_colors.h"

#include <gtest/gtest.h>

#include <vector>

#include "color_expect.h"
#include "obb/color_mix.h"

namespace obb {
namespace {

using test::expect_rgb;

struct AdaptationCase {
  const char* name;
  std::vector<Color> pieces;
  Color dark;
  Color light;
};

TEST(BackgroundColors, AdaptationWorkedValues) {
  const AdaptationCase cases[] = {
      {"red", {{1, 0, 0}}, {0.1439, 0.2055, 0.2055}, {0.4059, 0.5138, 0.5138}},
      {"yellow", {{1, 1, 0}}, {0.12, 0.12, 0.15}, {0.2541, 0.2541, 0.3217}},
      {"blue and red", {{0, 0, 1}, {1, 0, 0}}, {0.1971, 0.1380, 0.1971}, {0.4927, 0.3892, 0.4927}},
      {"white", {{1, 1, 1}}, {0.1350, 0.15, 0.15}, {0.2790, 0.3, 0.3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pair = adapted_background_colors(c.pieces);
    ASSERT_TRUE(pair.has_value());
    expect_rgb(pair->dark, c.dark.r, c.dark.g, c.dark.b);
    expect_rgb(pair->light, c.light.r, c.light.g, c.light.b);
  }
  // With no pieces there is nothing to adapt to: the result is empty, not a default pair.
  EXPECT_FALSE(adapted_background_colors({}).has_value());
}

TEST(BackgroundColors, SolidColourOfConfiguredAndSolvedPairs) {
  // The flat colour lies 0.4 of the way from dark to light: red is 0.15 + 0.4 x (0.35 - 0.15) =
  // 0.23.
  expect_rgb(solid_background_color({{0.15, 0.1, 0.2, 1}, {0.35, 0.25, 0.45, 1}}), 0.23, 0.16, 0.3,
             1e-12);
  expect_rgb(solid_background_color({{0.1, 0.05, 0.25, 1}, {0.4, 0.1, 0.6, 1}}), 0.22, 0.07, 0.39,
             1e-12);
}

TEST(BackgroundColors, MultiStopRampAtItsStops) {
  const ColorPair pair{{0.15, 0.1, 0.2, 1}, {0.35, 0.25, 0.45, 1}};
  for (double time : {0.0, 1.3, 7.0}) {
    SCOPED_TRACE(time);
    EXPECT_EQ(get_multi_stop_color(0.0, pair, time), pair.dark);
    EXPECT_EQ(get_multi_stop_color(1.0, pair, time), pair.light);
    // The middle stop is the plain average of the pair and must not move with time.
    const Color mid = get_multi_stop_color(0.5, pair, time);
    expect_rgb(mid, 0.25, 0.175, 0.325, 1e-12);
    EXPECT_EQ(get_multi_stop_color(1.5, pair, time), pair.light);  // outside the ramp
    EXPECT_EQ(get_multi_stop_color(-0.1, pair, time), pair.light);

    // The stop at 0.2: m1 shifted by e1 = sin(1.5 T) x 0.2 in hue and half that in value.
    const double e1 = std::sin(time * 1.5) * 0.2;
    const Hsv m1 = color_to_hsv(blend(pair.dark, pair.light, 0.3));
    // The added 1.0 keeps a small hue from going negative when e1 is below zero. The value clamp
    // matters at T = 7: e1 is about -0.176, so 0.275 - 0.088 = 0.187 is raised to 0.2.
    const Color a1 =
        color_from_hsv(std::fmod(m1.h + e1 + 1.0, 1.0), std::clamp(m1.s + 0.1, 0.1, 0.6),
                       std::clamp(m1.v + e1 * 0.5, 0.2, 0.8));
    expect_rgb(get_multi_stop_color(0.2, pair, time), a1.r, a1.g, a1.b, 1e-12);
  }
  // Half way between the dark stop and A1 at T = 0.
  const Color quarter = get_multi_stop_color(0.1, pair, 0.0);
  const Color a1 = get_multi_stop_color(0.2, pair, 0.0);
  expect_rgb(quarter, (pair.dark.r + a1.r) / 2, (pair.dark.g + a1.g) / 2, (pair.dark.b + a1.b) / 2,
             1e-12);
  // Without the ramp, a straight blend.
  expect_rgb(gradient_position_color(0.25, pair, 3.0, false), 0.2, 0.1375, 0.2625, 1e-12);
}

TEST(BackgroundColors, ApproachIsCappedAtTheTarget) {
  const Color from{0.0, 0.0, 0.0, 1.0};
  const Color to{1.0, 0.5, 0.2, 1.0};
  expect_rgb(approach_color(from, to, 0.8, 0.5), 0.4, 0.2, 0.08, 1e-12);
  // A 3 s stall would give k = 2.4: the colour lands on the target, never beyond it.
  EXPECT_EQ(approach_color(from, to, 0.8, 3.0), to);
}

TEST(BackgroundColors, HsvRoundTrip) {
  const Hsv red = color_to_hsv({1, 0, 0});
  EXPECT_DOUBLE_EQ(red.h, 0.0);
  EXPECT_DOUBLE_EQ(red.s, 1.0);
  const Hsv magenta = color_to_hsv({1, 0, 1});
  EXPECT_NEAR(magenta.h, 5.0 / 6.0, 1e-12);
  const Hsv grey = color_to_hsv({0.5, 0.5, 0.5});
  EXPECT_EQ(grey.h, 0.0);
  EXPECT_EQ(grey.s, 0.0);
  // The greatest channel is green, then red, then blue, so each choice of hue sector is covered.
  for (Color c : {Color{0.2, 0.7, 0.4}, Color{0.9, 0.1, 0.3}, Color{0.1, 0.2, 0.8}}) {
    const Hsv hsv = color_to_hsv(c);
    expect_rgb(color_from_hsv(hsv.h, hsv.s, hsv.v), c.r, c.g, c.b, 1e-12);
  }
}

}  // namespace
}  // namespace obb
