/*
 * Converts dates to and from a running day count by integer arithmetic, and moments to and from
 * wall-clock readings. For UTC, WallClock and MomentOf build on CivilFromDays and DaysFromCivil,
 * which undo each other; for local time they go through the C library. The day conversions do not
 * check their input, so callers use IsValidDate where a year may fall out of range.
 */
#include "calendar.h"

#include <ctime>

namespace valfmt {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool IsValidDate(const CivilDate& d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be tested before it indexes kDays.
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  const int most = kDays[d.month - 1] + (d.month == 2 && IsLeapYear(d.year) ? 1 : 0);
  return d.day <= most;
}

// Days are counted in 400-year eras of 146097 days, the year starting in March so that the leap
// day falls at its end.
int64_t DaysFromCivil(const CivilDate& d) {
  const int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // March is month 0 and February month 11; (153 * m + 2) / 5 is the number of days before month
  // m, 31 for April (m = 1).
  const int64_t dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the era's last day, 146096, the last term
  // makes it 145999 / 365 = 399; without it the year would come out as 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  CivilDate d;
  d.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

DayTime DayTimeOf(int s) { return {s / 3600, s / 60 % 60, s % 60}; }

bool WallClock(int64_t moment, bool local, CivilDate& date, DayTime& time) {
  if (!local) {
    // Rounds down before 1970 too: moment -1 gives day -1 and second 86399, 23:59:59.
    const int64_t days = moment >= 0 ? moment / 86400 : -((-moment + 86399) / 86400);
    date = CivilFromDays(days);
    time = DayTimeOf(static_cast<int>(moment - days * 86400));
    return true;
  }
  const time_t t = static_cast<time_t>(moment);
  tm parts{};
  if (!localtime_r(&t, &parts)) return false;
  date = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
  time = {parts.tm_hour, parts.tm_min, parts.tm_sec};
  return true;
}

std::optional<int64_t> MomentOf(const CivilDate& date, const DayTime& time, bool local) {
  if (!local) return DaysFromCivil(date) * 86400 + time.Seconds();
  tm parts{};
  parts.tm_year = date.year - 1900;
  parts.tm_mon = date.month - 1;
  parts.tm_mday = date.day;
  parts.tm_hour = time.hour;
  parts.tm_min = time.minute;
  parts.tm_sec = time.second;
  // Leaves it to mktime to find out whether summer time applies.
  parts.tm_isdst = -1;
  const time_t t = mktime(&parts);
  // mktime moves a reading that the zone skips (the hour lost to summer time) elsewhere; such a
  // reading names no moment.
  CivilDate backDate;
  DayTime backTime;
  // This also catches mktime's failure value -1, unless the reading really is that moment. A
  // reading that occurs twice when summer time ends passes, with the moment mktime chose.
  if (!WallClock(static_cast<int64_t>(t), true, backDate, backTime) || !(backDate == date) ||
      !(backTime == time))
    return std::nullopt;
  return static_cast<int64_t>(t);
}

}  // namespace valfmt
