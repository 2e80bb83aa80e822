/*
 * Checks that settings text is parsed into sections and keys, read back through typed getters with
 * fallbacks, and written again in a form the parser accepts. Parsing never fails as a whole: a bad
 * line is reported by its number and a bad value gives the caller's fallback. Only reading from a
 * file can yield no document.
 */
#include "engine/ini.h"

#include <gtest/gtest.h>

#include "file_roots.h"

namespace obb {
namespace {

TEST(Ini, ReadsSectionsAndStripsQuotesAroundTexts) {
  // Starts at -1 so the check for 0 proves that parse() writes the result even when no line is
  // bad.
  int error_line = -1;
  ini::Document doc = ini::Document::parse(
      "[audio]\nsound_enabled=false\n\n[graphics]\ngradient_type=\"mesh\"\n"
      "[game]\ncelebration_index = 14\ndevice_id=\"\"\nlast_pause_unix=1700000000\n"
      "plain=some text\nhalf=\"open\n",
      &error_line);
  EXPECT_EQ(error_line, 0);
  EXPECT_FALSE(doc.get_bool("audio", "sound_enabled", true));
  EXPECT_EQ(doc.get_string("graphics", "gradient_type"), "mesh");
  EXPECT_EQ(doc.get_int("game", "celebration_index", 0), 14);
  EXPECT_TRUE(doc.has("game", "device_id"));
  EXPECT_EQ(doc.get_string("game", "device_id", "unset"), "");
  EXPECT_EQ(doc.get_int("game", "last_pause_unix", 0), 1700000000);
  EXPECT_EQ(doc.get_string("game", "plain"), "some text");
  // Quotes are stripped only as a pair, so a lone opening quote stays part of the text.
  EXPECT_EQ(doc.get_string("game", "half"), "\"open");
  EXPECT_EQ(doc.get_string("audio", "gradient_type", "none"), "none");  // keys live per section
}

// "maybe" is read with both fallbacks, since one alone could match a wrongly parsed value. "12abc"
// must not be taken as 12, and an empty number counts as malformed. "TRUE" shows that letter case
// does not matter for bools.
TEST(Ini, MalformedValuesGiveTheFallback) {
  ini::Document doc = ini::Document::parse("[s]\nb=maybe\ni=12abc\nj=\nk=-3\nt=TRUE\n");
  EXPECT_TRUE(doc.get_bool("s", "b", true));
  EXPECT_FALSE(doc.get_bool("s", "b", false));
  EXPECT_EQ(doc.get_int("s", "i", 7), 7);
  EXPECT_EQ(doc.get_int("s", "j", 7), 7);
  EXPECT_EQ(doc.get_int("s", "k", 7), -3);
  EXPECT_TRUE(doc.get_bool("s", "t", false));
  EXPECT_EQ(doc.get_int("nosuch", "k", 9), 9);
}

TEST(Ini, ABadLineLosesOnlyItself) {
  int error_line = 0;
  ini::Document doc = ini::Document::parse("[a]\nx=1\nthis line has no equals\ny=2\n", &error_line);
  EXPECT_EQ(error_line, 3);
  EXPECT_EQ(doc.get_int("a", "x", 0), 1);
  EXPECT_EQ(doc.get_int("a", "y", 0), 2);
}

// A line break inside a text would end the value early when read back, so the writer turns it into
// a space. The text therefore does not come back unchanged.
TEST(Ini, WriterProducesSectionsInOrderAndReadsBack) {
  ini::Writer w;
  w.section("audio").boolean("sound_enabled", true);
  w.section("game").integer("n", -5).text("id", "a\nb");
  EXPECT_EQ(w.str(), "[audio]\nsound_enabled=true\n\n[game]\nn=-5\nid=\"a b\"\n");
  ini::Document doc = ini::Document::parse(w.str());
  EXPECT_EQ(doc.get_string("game", "id"), "a b");
  EXPECT_EQ(doc.get_int("game", "n", 0), -5);
}

TEST(Ini, ReadFileFailsOnlyWhenTheFileCannotBeRead) {
  test::FileRoots roots;
  roots.write_user("feed.cfg", "[feed]\nurl=\"http://127.0.0.1:8080/\"\n");
  std::optional<ini::Document> doc = ini::Document::read_file("user://feed.cfg");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->get_string("feed", "url"), "http://127.0.0.1:8080/");
  EXPECT_EQ(ini::Document::read_file("user://missing.cfg"), std::nullopt);
}

}  // namespace
}  // namespace obb
