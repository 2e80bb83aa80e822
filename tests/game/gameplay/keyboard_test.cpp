// The direction keys slide the last touched piece: the arrows, and W, A, S for up, left and down.
// D is the debug drawing switch and moves nothing.
#include <gtest/gtest.h>

#include "play_harness.h"

namespace obb::test {
namespace {

TEST(Keyboard, DirectionKeysSlideTheSelectedPieceButDDoesNot) {
  struct Case {
    const char* key;
    Cell end;
  };
  const int n = 8;
  for (const Case c :
       {Case{"Up", {3, 0}}, Case{"W", {3, 0}}, Case{"Down", {3, 7}}, Case{"S", {3, 7}},
        Case{"Left", {0, 3}}, Case{"A", {0, 3}}, Case{"Right", {7, 3}}, Case{"D", {3, 3}}}) {
    SCOPED_TRACE(c.key);
    PlayHarness play;
    play.gm->dev_keys = true;  // D is a developer key
    ASSERT_TRUE(play.load("one.json", level_json(n, movable(n, 0, {{3, 3}}))));
    play.tap(play.center({3, 3}));
    const bool debug_before = play.piece(0)->look.debug_rendering;
    play.key(c.key);
    ASSERT_TRUE(play.settle());
    EXPECT_EQ(play.piece(0)->tiles, cells({c.end}));
    EXPECT_EQ(play.piece(0)->look.debug_rendering,
              std::string(c.key) == "D" ? !debug_before : debug_before);
  }
}

}  // namespace
}  // namespace obb::test
