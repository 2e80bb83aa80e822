// Dates of the feed calendar: texts of the form "YYYY-MM-DD", compared as texts (which orders them
// by time), and the month arithmetic of the calendar.
#pragma once

#include <string>
#include <string_view>

#include "obb/iso_date.h"

namespace obb::feed {

// A real calendar day "YYYY-MM-DD" (obb/iso_date.h): the only dates the calendar indexes.
using obb::days_in_month;
using obb::is_iso_date;
using obb::is_leap_year;

std::string iso_date(int year, int month, int day);
// Parts of a valid date (see is_iso_date).
int date_year(std::string_view date);
int date_month(std::string_view date);
int date_day(std::string_view date);

// 0 for Sunday to 6 for Saturday.
int weekday_of(int year, int month, int day);
// year * 12 + (month - 1).
int month_index(int year, int month);

// The device's local date, or the date pinned by set_today (the --today flag of headless runs).
std::string today_iso();
// A valid date pins today; "" goes back to the device's date. False for anything else.
bool set_today(std::string_view date);

}  // namespace obb::feed
