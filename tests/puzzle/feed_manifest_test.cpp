/*
 * Checks which manifest texts and entries are accepted, how entries are ordered, and how calendar
 * dates are validated and turned into day numbers. Entries are plain JSON objects, read through
 * the manifest_entry functions, and a date that fails the calendar rule reads as an empty text.
 * The order of entries depends on that same rule, so the date tables here also guard the sorting.
 * The tests share no state.
 */
#include "puzzle/feed_manifest.h"

#include <gtest/gtest.h>

#include <string>

#include "obb/iso_date.h"

namespace obb::puzzle {
namespace {

// The one manifest reader of the game and the feed tools: which texts are manifests, and which of
// their entries count (an object with a safe id; a number reads as its text).
TEST(FeedManifest, EntriesCountOnlyWithASafeIdAndTextsThatAreNotManifestsFail) {
  // Seven items: the first and the last count, and five are ignored, namely a path as id, an empty
  // id, no id, a bare string and a bare number. The kept entries stay in file order.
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

  // Well-formed JSON with an array under "levels", so only its depth of 5000 can be the ground for
  // refusing it.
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
  // The ids run against the expected order, "b" before "a" and "z" before "b", so band has to
  // outrank id and date has to outrank both. The unlisted band "weird" sorts after "hard".
  const json easy = {{"id", "b"}, {"date", "2025-01-02"}, {"band", "easy"}};
  const json hard = {{"id", "a"}, {"date", "2025-01-02"}, {"band", "hard"}};
  const json other = {{"id", "a"}, {"date", "2025-01-02"}, {"band", "weird"}};
  const json earlier = {{"id", "z"}, {"date", "2025-01-01"}, {"band", "hard"}};
  EXPECT_TRUE(manifest_entry_before(easy, hard));
  EXPECT_TRUE(manifest_entry_before(hard, other));
  EXPECT_TRUE(manifest_entry_before(earlier, easy));
  // An entry is not before itself, as std::sort requires of its comparison.
  EXPECT_FALSE(manifest_entry_before(easy, easy));
  // A date that is no day counts as none: before every dated entry, by band and id among the
  // undated ones.
  const json undated = {{"id", "y"}, {"band", "hard"}};
  const json month_zero = {{"id", "x"}, {"date", "2025-00-10"}, {"band", "hard"}};
  EXPECT_TRUE(manifest_entry_before(month_zero, earlier));
  // This pair tells the rule apart from comparing raw text: as text, the missing date would sort
  // before "2025-00-10". With both counted as undated and the bands equal, id "x" goes before "y".
  EXPECT_TRUE(manifest_entry_before(month_zero, undated));
  EXPECT_FALSE(manifest_entry_before(undated, month_zero));
}

// The one date rule of the game, its command line and the feed tools: real calendar days only.
TEST(IsoDate, OnlyRealCalendarDaysWrittenYyyyMmDdAreDates) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Century years are leap years only when divisible by 400, hence 2000 but not 1900 or 2100. The
  // signs and spaces are there because common number parsers accept them, and "2O25" holds a
  // letter O.
  const Case cases[] = {
      {"2025-06-11", true},   {"0000-01-01", true},  {"9999-12-31", true},  {"2025-00-10", false},
      {"2025-13-10", false},  {"2025-99-10", false}, {"2025-01-00", false}, {"2025-01-31", true},
      {"2025-01-32", false},  {"2025-04-30", true},  {"2025-04-31", false}, {"2025-06-31", false},
      {"2025-09-31", false},  {"2025-11-31", false}, {"2025-12-31", true},  {"2024-02-29", true},
      {"2023-02-29", false},  {"2024-02-30", false}, {"1900-02-29", false}, {"2000-02-29", true},
      {"2100-02-29", false},  {"2025-0a-10", false}, {"2O25-01-10", false}, {"2025/01/10", false},
      {"2025-1-10", false},   {"2025-01-1", false},  {"25-01-10", false},   {"2025-01-100", false},
      {"02025-01-10", false}, {"", false},           {"+025-01-10", false}, {"-025-01-10", false},
      {"2025-+1-10", false},  {"2025--1-10", false}, {"2025-01--1", false}, {" 2025-01-10", false},
      {"2025-01-10 ", false}, {"2025-01- 1", false}, {"2025 01 10", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(is_iso_date(c.text), c.valid) << '"' << c.text << '"';
  IsoDate read;
  ASSERT_TRUE(read_iso_date("2024-02-29", read));
  EXPECT_EQ(read.year, 2024);
  EXPECT_EQ(read.month, 2);
  EXPECT_EQ(read.day, 29);
  // Text with a NUL inside is no date either.
  EXPECT_FALSE(is_iso_date(std::string_view("2025-01-1\0", 10)));

  // An invalid date and a date given as a number both read as empty, although a number is accepted
  // as an id.
  EXPECT_EQ(manifest_entry_date(nlohmann::json{{"date", "2025-06-11"}}), "2025-06-11");
  EXPECT_EQ(manifest_entry_date(nlohmann::json{{"date", "2025-13-10"}}), "");
  EXPECT_EQ(manifest_entry_date(nlohmann::json{{"date", 20250611}}), "");
}

TEST(IsoDate, DayNumbersCountFromTheEpochAndComeBackToTheSameDay) {
  // 2000-02-29 is 30 * 365 days, plus 7 leap days from 1972 to 1996, plus 59 days into the year:
  // 11016. The next day is 11017, so the leap day takes a number of its own.
  const struct {
    IsoDate day;
    long long number;
  } cases[] = {{{1970, 1, 1}, 0},       {{1969, 12, 31}, -1},      {{2000, 2, 29}, 11016},
               {{2000, 3, 1}, 11017},   {{1900, 3, 1}, -25508},    {{2027, 1, 2}, 20820},
               {{1600, 1, 1}, -135140}, {{9999, 12, 31}, 2932896}, {{0, 3, 1}, -719468}};
  for (const auto& c : cases) {
    EXPECT_EQ(days_from_civil(c.day), c.number) << c.day.year << "-" << c.day.month;
    const IsoDate back = civil_from_days(c.number);
    EXPECT_EQ(back.year, c.day.year);
    EXPECT_EQ(back.month, c.day.month);
    EXPECT_EQ(back.day, c.day.day);
  }
  // The range reaches past both ends of the table, and the step of 997 lands on varied days and
  // months. A round trip alone would miss an error that both functions share, which is why the
  // fixed numbers above are needed.
  for (long long n = -800000; n <= 3000000; n += 997)
    EXPECT_EQ(days_from_civil(civil_from_days(n)), n);
}

}  // namespace
}  // namespace obb::puzzle
