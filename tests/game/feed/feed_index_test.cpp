// The calendar's index of puzzles by day, sorted once per day with a stable sort, against the
// stable insertion it replaced (the reference below) on random manifests: many entries a day,
// every kind of band, repeated ids and dates that are no days.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "feed/feed_browser.h"
#include "feed/feed_manifest.h"
#include "feed_fixture.h"

namespace obb::test {
namespace {

using nlohmann::json;
using Index = std::map<std::string, std::vector<Json>>;

// Each entry in turn goes in after the last entry of its day that does not come after it.
Index insertion_index(const Json& levels) {
  const auto comes_before = [](const Json& a, const Json& b) {
    const int ra = feed::band_rank(feed::entry_text(a, "band"));
    const int rb = feed::band_rank(feed::entry_text(b, "band"));
    if (ra != rb)
      return ra < rb;
    return feed::entry_id(a) < feed::entry_id(b);
  };
  Index index;
  for (const Json& entry : levels) {
    const std::string date = feed::entry_date(entry);
    if (feed::entry_id(entry).empty() || date.empty())
      continue;
    std::vector<Json>& day = index[date];
    auto at = day.end();
    while (at != day.begin() && comes_before(entry, *(at - 1)))
      --at;
    day.insert(at, entry);
  }
  return index;
}

json random_manifest(std::mt19937& rng, int entries) {
  const std::vector<json> dates = {"2025-06-01", "2025-06-02", "2024-02-29",  "2025-02-30",
                                   "2025-13-01", "",           json(20250601)};
  const std::vector<json> bands = {"easy", "medium", "hard", "bonus", "", json(2), json(nullptr)};
  const std::vector<json> ids = {"a", "b", "c", "a-2", "B", "10", "9", json(7), "", "../x"};
  const auto pick = [&rng](const std::vector<json>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
  };
  json levels = json::array();
  for (int n = 0; n < entries; ++n) {
    json entry = {{"id", pick(ids)}, {"date", pick(dates)}, {"n", n}};
    if (const json band = pick(bands); !band.is_null())
      entry["band"] = band;
    levels.push_back(rng() % 20 == 0 ? json(n) : entry);
  }
  return levels;
}

TEST_F(FeedTest, TheDayIndexKeepsTheOrderOfTheStableInsertion) {
  auto* fm = tree.root()->add_child(std::make_unique<FeedManager>());
  FeedBrowser browser;
  browser.feed_manager = fm;
  std::mt19937 rng(21);
  for (int round = 0; round < 300; ++round) {
    fm->manifest_levels = random_manifest(rng, 1 + round % 80);
    browser.rebuild_index();
    ASSERT_EQ(browser.levels_by_date, insertion_index(fm->manifest_levels))
        << fm->manifest_levels.dump();
  }
}

}  // namespace
}  // namespace obb::test
