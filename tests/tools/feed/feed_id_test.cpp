/*
 * Runs is_valid_feed_id over a table of ids, each with the verdict expected of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "obb/feed_id.h"

namespace obb {
namespace {

TEST(FeedId, AcceptsOnlyShortIdsOfLettersDigitsDashesAndUnderscores) {
  struct Case {
    std::string id;
    bool valid;
  };
  // The 64 and 65 character ids pin the length limit from both sides; the explicit length 3 keeps
  // the NUL and the byte after it.
  const Case cases[] = {
      {"2025-09-04-easy", true},
      {"level_0", true},
      {"A", true},
      {std::string(64, 'x'), true},
      {std::string(65, 'x'), false},
      {"", false},
      {"../../game_save", false},
      {"a/b", false},
      {"a.json", false},
      {"a b", false},
      {"a%2F", false},
      {"caf\xc3\xa9", false},
      {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_valid_feed_id(c.id), c.valid) << c.id;
}

}  // namespace
}  // namespace obb
