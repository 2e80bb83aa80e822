/*
 * Checks the JSON helpers that stand between untrusted text and the rest of the program: parsing
 * returns nothing instead of throwing, and typed reads return a default when a key is missing or
 * has the wrong type. Dumping is checked down to the exact characters, since its key order and
 * layout are fixed.
 */
#include "engine/json.h"

#include <gtest/gtest.h>

#include "file_roots.h"
#include "obb/json_nesting.h"

namespace obb {
namespace {

TEST(Json, BadTextParsesToNothingWithoutThrowing) {
  for (const char* text : {"", "{", "{\"a\": }", "[1, 2", "nul", "{} extra", "\xff\xfe"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(json::parse(text), std::nullopt);
    EXPECT_EQ(json::parse_object(text), std::nullopt);
  }
  EXPECT_EQ(json::parse("[1]")->size(), 1u);
  EXPECT_EQ(json::parse_object("[1]"), std::nullopt);  // parses, but is no object
  EXPECT_EQ(json::parse_object("5"), std::nullopt);
  EXPECT_TRUE(json::parse_object("{}")->empty());
}

// Exactly MAX_JSON_NESTING levels pass and one more is refused. The text with 100000 levels could
// exhaust the stack of a recursive parser, so it has to be turned down before the parser goes that
// deep.
TEST(Json, TextNestedDeeperThanTheLimitIsRefused) {
  auto nested = [](int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  EXPECT_TRUE(json::parse(nested(MAX_JSON_NESTING, "1")));
  EXPECT_EQ(json::parse(nested(MAX_JSON_NESTING + 1, "1")), std::nullopt);
  EXPECT_EQ(json::parse_object("{\"a\": " + nested(100000, "") + "}"), std::nullopt);
  // Brackets inside texts, escaped quotes included, are no nesting.
  const std::string brackets = "\"\\\"" + std::string(200, '[') + "\"";
  EXPECT_EQ(json::parse(nested(MAX_JSON_NESTING, brackets))->dump().size(),
            nested(MAX_JSON_NESTING, brackets).size());
}

// Numbers convert between types, cutting towards zero: 3.9 gives 3 and -2.7 gives -2. Values
// beyond the range of int stop at its ends, so 1e300 gives 2147483647. Texts, bools, null, arrays
// and objects are never turned into numbers and give the default.
TEST(Json, TypedReadsGiveTheDefaultForMissingKeysAndWrongTypes) {
  Json o = *json::parse(R"({"i": 3, "f": 3.9, "neg": -2.7, "s": "x", "b": true, "n": null,
                            "a": [1], "o": {"k": 1}, "big": 1e300, "huge": 18446744073709551615})");
  struct Case {
    const char* key;
    int as_int;
    double as_double;
    std::string as_string;
  };
  const Case cases[] = {
      {"i", 3, 3.0, "-"},         {"f", 3, 3.9, "-"},
      {"neg", -2, -2.7, "-"},     {"s", -1, -1.0, "x"},
      {"b", -1, -1.0, "-"},       {"n", -1, -1.0, "-"},
      {"a", -1, -1.0, "-"},       {"o", -1, -1.0, "-"},
      {"missing", -1, -1.0, "-"}, {"big", 2147483647, 1e300, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(json::get_int(o, c.key, -1), c.as_int);
    EXPECT_EQ(json::get_double(o, c.key, -1.0), c.as_double);
    EXPECT_EQ(json::get_string(o, c.key, "-"), c.as_string);
  }
  // This number is 2^64 - 1, which fits only an unsigned 64-bit integer. Both reads must stop at
  // their largest value instead of wrapping to -1, which would look like the default.
  EXPECT_EQ(json::get_int(o, "huge", -1), 2147483647);
  EXPECT_EQ(json::get_int64(o, "huge", -1), INT64_MAX);
  EXPECT_EQ(json::to_int(Json(-1e300)), INT32_MIN);
  EXPECT_TRUE(json::get_bool(o, "b", false));
  EXPECT_TRUE(json::get_bool(o, "i", true));  // a number is no bool
  EXPECT_EQ(json::get_array(o, "a"), Json::array({1}));
  EXPECT_EQ(json::get_array(o, "o"), Json::array());
  EXPECT_EQ(json::get_object(o, "o").size(), 1u);
  EXPECT_EQ(json::get_object(o, "a"), Json::object());
  // Reads of something that is not an object at all.
  EXPECT_EQ(json::get_int(Json::array({1}), "i", 7), 7);
  EXPECT_EQ(json::find(Json(5), "i"), nullptr);
}

TEST(Json, DumpUsesTabsAndSortedKeys) {
  Json o = {{"zeta", 1}, {"alpha", Json::array({1, 2})}, {"mid", {{"b", 0.0}, {"a", "x"}}}};
  EXPECT_EQ(json::dump(o),
            "{\n\t\"alpha\": [\n\t\t1,\n\t\t2\n\t],\n\t\"mid\": {\n\t\t\"a\": \"x\",\n\t\t\"b\": "
            "0.0\n\t},\n\t\"zeta\": 1\n}");
  EXPECT_EQ(json::dump_compact(o), R"({"alpha":[1,2],"mid":{"a":"x","b":0.0},"zeta":1})");
}

// The byte 0xff cannot occur in valid UTF-8. It becomes U+FFFD, written as EF BF BD, while the
// text around it is kept and the dump still succeeds.
TEST(Json, InvalidUtf8IsReplacedWhenDumped) {
  Json o = {{"name", std::string("bad \xff byte")}};
  EXPECT_EQ(json::dump_compact(o), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

TEST(Json, EraseIfKeepsTheOrderOfTheRest) {
  Json a = Json::array({1, "x", 2, "y", 3});
  json::erase_if(a, [](const Json& e) { return e.is_string(); });
  EXPECT_EQ(a, Json::array({1, 2, 3}));
  Json not_array = 5;
  // The predicate accepts everything, yet a value that is not an array must stay untouched.
  json::erase_if(not_array, [](const Json&) { return true; });
  EXPECT_EQ(not_array, 5);
}

// A file with bad content and a missing file give the same empty result, so callers cannot tell
// them apart by it.
TEST(Json, ReadsFilesThroughTheFileRoots) {
  test::FileRoots roots;
  roots.write_user("a.json", R"({"k": [1]})");
  roots.write_user("bad.json", "{");
  EXPECT_EQ(json::read_file("user://a.json"), Json({{"k", {1}}}));
  EXPECT_EQ(json::read_file("user://bad.json"), std::nullopt);
  EXPECT_EQ(json::read_file("user://missing.json"), std::nullopt);
}

}  // namespace
}  // namespace obb
