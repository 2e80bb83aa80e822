// The one rule for calendar days written as text, "YYYY-MM-DD", shared by the game's feed
// calendar, its --today flag and the feed tools. Dates come from the network, a cached manifest
// or a command line, so a date counts only when it names a real day of the proleptic Gregorian
// calendar: four digits of year, month 01 to 12, a day that month has (29 February only in leap
// years). Anything else ("2025-00-10", "2025-13-01", "2025-04-31", "+025-01-01") is no date.
#pragma once

#include <cstddef>
#include <string_view>

namespace obb {

struct IsoDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..days_in_month(year, month)
};

constexpr bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of `month` (1..12) in `year`; 0 for any other month.
constexpr int days_in_month(int year, int month) {
  constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  return month == 2 && is_leap_year(year) ? 29 : DAYS[month - 1];
}

// The day `text` names, or false when it names none.
constexpr bool read_iso_date(std::string_view text, IsoDate& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-')
    return false;
  int fields[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int f = 0; f < 3; ++f) {
    for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
      if (text[i] < '0' || text[i] > '9')
        return false;
      fields[f] = fields[f] * 10 + (text[i] - '0');
    }
  }
  if (fields[2] < 1 || fields[2] > days_in_month(fields[0], fields[1]))
    return false;
  out = {fields[0], fields[1], fields[2]};
  return true;
}

constexpr bool is_iso_date(std::string_view text) {
  IsoDate ignored;
  return read_iso_date(text, ignored);
}

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar, and back.
constexpr long long days_from_civil(const IsoDate& d) {
  const long long y = d.year - (d.month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr IsoDate civil_from_days(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

}  // namespace obb
