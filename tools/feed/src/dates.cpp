/*
 * Converts calendar days to and from text, and moves them by whole days through the ISO date
 * helpers.
 */
#include "dates.h"

#include <cstdio>
#include <ctime>

#include "obb/iso_date.h"

namespace obb::feed {
std::optional<Date> parse_date(std::string_view text) {
  IsoDate d;
  if (!read_iso_date(text, d))
    return std::nullopt;
  return Date{d.year, d.month, d.day};
}

std::string format_date(const Date& date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buf;
}

Date add_days(const Date& date, int days) {
  // Going through a day count carries over month and year ends: 2024-02-28 plus 2 days gives
  // 2024-03-01.
  const IsoDate day =
      civil_from_days(days_from_civil(IsoDate{date.year, date.month, date.day}) + days);
  return {day.year, day.month, day.day};
}

std::optional<Date> parse_first_day(std::string_view text) {
  if (text != "today")
    return parse_date(text);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr)
    return std::nullopt;
  // The C library counts tm_year from 1900 and tm_mon from 0.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace obb::feed
