// Calendar days as the feed writes them: "YYYY-MM-DD", counted in whole days.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obb::feed {

struct Date {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const Date&) const = default;
};

// A real calendar day written "%04d-%02d-%02d" (obb/iso_date.h: February 30 is refused); empty
// otherwise.
std::optional<Date> parse_date(std::string_view text);
// The first day a command is asked for: a calendar day as parse_date reads it, or "today", this
// machine's local date (what a daily timer means).
std::optional<Date> parse_first_day(std::string_view text);
std::string format_date(const Date& date);
// The day `days` after `date` (before it when negative).
Date add_days(const Date& date, int days);

}  // namespace obb::feed
