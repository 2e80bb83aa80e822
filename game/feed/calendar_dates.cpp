/*
 * Builds and takes apart dates as fixed-width text and answers which day is today. The part
 * readers go by position and check nothing, so the text must already be a valid date. A pinned
 * date, held for the whole process, overrides the device's clock until it is cleared.
 */
#include "feed/calendar_dates.h"

#include <fmt/format.h>

#include "engine/os.h"

namespace obb::feed {

namespace {

std::string& pinned_today() {
  static std::string date;
  return date;
}

int number_at(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i)
    value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

std::string iso_date(int year, int month, int day) {
  return fmt::format("{:04d}-{:02d}-{:02d}", year, month, day);
}

int date_year(std::string_view date) {
  return number_at(date, 0, 4);
}
int date_month(std::string_view date) {
  return number_at(date, 5, 2);
}
int date_day(std::string_view date) {
  return number_at(date, 8, 2);
}

int weekday_of(int year, int month, int day) {
  // 1970-01-01 was a Thursday.
  const long long days = days_from_civil(IsoDate{year, month, day});
  // Adding 7 lifts the negative remainders of days before 1970, and 4 is Thursday: day 0 gives 11
  // % 7 = 4, day -1 gives 10 % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

int month_index(int year, int month) {
  return year * 12 + (month - 1);
}

std::string today_iso() {
  if (!pinned_today().empty())
    return pinned_today();
  const os::LocalDateTime now = os::local_date_time();
  return iso_date(now.year, now.month, now.day);
}

bool set_today(std::string_view date) {
  if (!date.empty() && !is_iso_date(date))
    return false;
  pinned_today() = std::string(date);
  return true;
}

}  // namespace obb::feed
