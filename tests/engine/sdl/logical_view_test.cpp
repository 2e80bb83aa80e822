#include <gtest/gtest.h>

#include "engine/logical_view.h"

namespace obb {
namespace {

TEST(LogicalView, FitsPortraitSquareAndLandscapeWindows) {
  struct Case {
    int w, h;
    double height;     // game pixels
    double scale;      // window pixels per game pixel
    double left, top;  // where the view starts in the window
  };
  const Case cases[] = {
      {720, 1280, 1280.0, 1.0, 0.0, 0.0},  // exactly 9:16
      {540, 960, 1280.0, 0.75, 0.0, 0.0},  // the desktop default
      {720, 1600, 1600.0, 1.0, 0.0, 0.0},  // taller phone: the view grows downwards
      {1000, 1000, 1280.0, 1000.0 / 1280.0, (1000.0 - 720.0 * 1000.0 / 1280.0) / 2.0, 0.0},
      {1920, 1080, 1280.0, 1080.0 / 1280.0, (1920.0 - 720.0 * 1080.0 / 1280.0) / 2.0, 0.0},
  };
  for (const Case& c : cases) {
    const LogicalView view = LogicalView::fit(c.w, c.h);
    EXPECT_EQ(view.size().x, 720.0) << c.w << "x" << c.h;
    EXPECT_EQ(view.size().y, c.height) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(view.scale(), c.scale) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(view.viewport().position.x, c.left) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(view.viewport().position.y, c.top) << c.w << "x" << c.h;
  }
}

TEST(LogicalView, MapsWindowPointsToGamePixelsAndBackWithSideBarsAndHighDpi) {
  // A 2x screen: the window reports 960x540 points over 1920x1080 pixels.
  const LogicalView view = LogicalView::fit(1920, 1080, 960, 540);
  const Vec2 centre = view.to_game({480.0, 270.0});
  EXPECT_NEAR(centre.x, 360.0, 1e-9);
  EXPECT_NEAR(centre.y, 640.0, 1e-9);
  const Vec2 back = view.to_window({100.0, 200.0});
  const Vec2 again = view.to_game(back);
  EXPECT_NEAR(again.x, 100.0, 1e-9);
  EXPECT_NEAR(again.y, 200.0, 1e-9);
  // A point on the left bar lies left of the view.
  EXPECT_LT(view.to_game({10.0, 270.0}).x, 0.0);
}

TEST(LogicalView, MinimisedWindowKeepsTheDefaultView) {
  const LogicalView view = LogicalView::fit(0, 0);
  EXPECT_EQ(view.size().x, 720.0);
  EXPECT_EQ(view.size().y, 1280.0);
  EXPECT_EQ(view.scale(), 1.0);
}

}  // namespace
}  // namespace obb
