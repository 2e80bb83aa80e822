#include "puzzle/feed_manifest.h"

#include <gtest/gtest.h>

#include <string>

namespace obb::puzzle {
namespace {

// The one manifest reader of the game and the feed tools: which texts are manifests, and which of
// their entries count (an object with a safe id; a number reads as its text).
TEST(FeedManifest, EntriesCountOnlyWithASafeIdAndTextsThatAreNotManifestsFail) {
  const std::optional<FeedManifest> m = parse_feed_manifest(R"({"levels": [
    {"id": "2025-01-02-easy", "date": "2025-01-02", "band": "easy", "rev": 7},
    {"id": "../../game_save"}, {"id": ""}, {"date": "2025-01-02"}, "2025-01-02-hard", 12,
    {"id": 20250102, "band": "odd"}
  ]})");
  ASSERT_TRUE(m);
  ASSERT_EQ(m->entries.size(), 2u);
  EXPECT_EQ(m->ignored, 5);
  EXPECT_EQ(manifest_entry_id(m->entries[0]), "2025-01-02-easy");
  EXPECT_EQ(manifest_entry_text(m->entries[0], "rev"), "7");
  EXPECT_EQ(manifest_entry_id(m->entries[1]), "20250102");

  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  for (const std::string& bad : {std::string("[]"), std::string(R"({"levels": {}})"),
                                 std::string("{"), R"({"levels": )" + deep + "}"}) {
    std::string error;
    EXPECT_FALSE(parse_feed_manifest(bad, &error)) << bad.substr(0, 40);
    EXPECT_FALSE(error.empty());
  }
}

TEST(FeedManifest, TheFeedsOrderIsDateThenBandThenId) {
  using nlohmann::json;
  const json easy = {{"id", "b"}, {"date", "2025-01-02"}, {"band", "easy"}};
  const json hard = {{"id", "a"}, {"date", "2025-01-02"}, {"band", "hard"}};
  const json other = {{"id", "a"}, {"date", "2025-01-02"}, {"band", "weird"}};
  const json earlier = {{"id", "z"}, {"date", "2025-01-01"}, {"band", "hard"}};
  EXPECT_TRUE(manifest_entry_before(easy, hard));
  EXPECT_TRUE(manifest_entry_before(hard, other));
  EXPECT_TRUE(manifest_entry_before(earlier, easy));
  EXPECT_FALSE(manifest_entry_before(easy, easy));
}

}  // namespace
}  // namespace obb::puzzle
