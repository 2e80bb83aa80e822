// The pure rules of manifest entries and calendar dates: in-game names, play order, neighbours,
// revisions, and the month arithmetic.
#include <gtest/gtest.h>

#include "feed/calendar_dates.h"
#include "feed/feed_manager.h"
#include "feed/feed_manifest.h"
#include "feed_fixture.h"

namespace obb::test {
namespace {

using nlohmann::json;

// Checks the rules for manifest entries and dates as plain functions on literal input, with no
// server or files. Names and play order both rest on what counts as a calendar day: a date that is
// none is treated as missing, which sends a name to its title or id and an entry to the undated
// group. The last test sets a client's manifest directly and asks it for neighbours, bands and
// titles.
TEST(FeedManifest, InGameNamesAreShortDatesElseTheTitleElseTheId) {
  struct Case {
    json entry;
    const char* name;
  };
  // Digits in the right places are not enough: February 30 and February 29, 2023 fall through to
  // the title or the id, while February 29, 2024 is a leap day and gives "Feb 29". An empty title
  // counts as none.
  const Case cases[] = {
      {{{"date", "2025-09-04"}, {"title", "T"}}, "Sep 4"},
      {{{"date", "2025-12-31"}}, "Dec 31"},
      {{{"date", "2025-13-01"}, {"title", "Thirteenth"}}, "Thirteenth"},
      {{{"date", "2025-00-10"}}, "the-id"},
      {{{"date", "2025-01-00"}}, "the-id"},
      {{{"date", "2025-02-30"}, {"title", "Thirtieth"}}, "Thirtieth"},
      {{{"date", "2023-02-29"}}, "the-id"},
      {{{"date", "2024-02-29"}}, "Feb 29"},
      {{{"date", "2025-9-4"}, {"title", "Short"}}, "Short"},
      {{{"date", "2025-09-045"}, {"title", "Long"}}, "Long"},
      {{{"date", "2025-ab-04"}, {"title", ""}}, "the-id"},
      {json::object(), "the-id"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(feed::level_title(c.entry, "the-id"), c.name) << c.entry.dump();
}

TEST(FeedManifest, PlayOrderIsDateThenBandThenIdAndSkipsUnusableEntries) {
  // Undated entries come first. Within June 1 "medium" leads; "12", which has no band, ties with
  // the two "bonus" entries, and the tie goes by id as text. The number 12 is accepted as an id,
  // while the bare 3 and "../x" are dropped.
  const json levels = {
      entry("d-hard", "2025-06-02", "hard"),    entry("d-easy", "2025-06-02", "easy"),
      entry("b-odd", "2025-06-01", "bonus"),    entry("a-odd", "2025-06-01", "bonus"),
      entry("c-med", "2025-06-01", "medium"),   json{{"id", "undated"}},
      json{{"id", 12}, {"date", "2025-06-01"}}, json(3),
      entry("../x", "2025-06-01", "easy"),      entry("no-day", "2025-13-01", "easy")};
  // A date that is no day counts as none: "no-day" is undated, before "undated" by its band.
  EXPECT_EQ(feed::ordered_ids(levels),
            (std::vector<std::string>{"no-day", "undated", "c-med", "12", "a-odd", "b-odd",
                                      "d-easy", "d-hard"}));
}

TEST(FeedManifest, RevisionsAreReadAsTextFromTheLevelsMeta) {
  EXPECT_EQ(feed::level_revision(R"({"meta": {"rev": "abc"}})"), "abc");
  EXPECT_EQ(feed::level_revision(R"({"meta": {"rev": 42}})"), "42");
  EXPECT_EQ(feed::level_revision(R"({"meta": "abc"})"), "");
  EXPECT_EQ(feed::level_revision(R"({"rev": "abc"})"), "");
  // Text that does not parse gives "", the same as a level without a revision.
  EXPECT_EQ(feed::level_revision("not json"), "");
}

TEST(FeedManifest, CalendarDates) {
  EXPECT_TRUE(feed::is_iso_date("2024-02-29"));
  for (const char* bad : {"2024-2-29", "2024/02/29", "2024-02-2x", "2024-02-290", ""})
    EXPECT_FALSE(feed::is_iso_date(bad)) << bad;
  EXPECT_EQ(feed::days_in_month(2024, 2), 29);
  // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
  EXPECT_EQ(feed::days_in_month(1900, 2), 28);
  EXPECT_EQ(feed::days_in_month(2000, 2), 29);
  EXPECT_EQ(feed::days_in_month(2025, 11), 30);
  EXPECT_EQ(feed::weekday_of(2025, 6, 1), 0);  // a Sunday
  EXPECT_EQ(feed::weekday_of(2024, 2, 29), 4);
  // A Wednesday just before 1970, where a day count from that year is negative and a plain
  // remainder would be too.
  EXPECT_EQ(feed::weekday_of(1969, 12, 31), 3);
}

TEST(FeedManifest, NeighboursFollowPlayOrderAndEndAtEitherEnd) {
  SceneTree tree;
  auto* fm = tree.root()->add_child(std::make_unique<FeedManager>());
  // Listed out of order: play order is a, b, c, since "easy" precedes "hard" on June 1 and c is a
  // day later.
  fm->manifest_levels = {entry("b", "2025-06-01", "hard"), entry("a", "2025-06-01", "easy"),
                         entry("c", "2025-06-02", "easy")};
  EXPECT_EQ(fm->get_neighbor_id("a", 1), "b");
  EXPECT_EQ(fm->get_neighbor_id("c", -1), "b");
  EXPECT_EQ(fm->get_neighbor_id("a", -1), "");
  EXPECT_EQ(fm->get_neighbor_id("c", 1), "");
  // An unknown id gives "" just as either end does, so the result does not tell the two apart.
  EXPECT_EQ(fm->get_neighbor_id("zzz", 1), "");
  EXPECT_EQ(fm->get_level_band("b"), "hard");
  EXPECT_EQ(fm->get_level_band("zzz"), "");
  EXPECT_EQ(fm->get_level_title("c"), "Jun 2");
}

}  // namespace
}  // namespace obb::test
