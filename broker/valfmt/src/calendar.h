// Civil dates and moments: the Gregorian calendar carried back to year 1, and the wall clock of a
// moment in UTC or in the local zone (TZ).
#pragma once

#include <cstdint>
#include <optional>

namespace valfmt {

struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  bool operator==(const CivilDate&) const = default;
};

struct DayTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DayTime&) const = default;
  int Seconds() const { return hour * 3600 + minute * 60 + second; }
};

bool IsLeapYear(int year);
bool IsValidDate(const CivilDate& d);  // years 1 to 9999
int64_t DaysFromCivil(const CivilDate& d);  // 1970-01-01 is 0
CivilDate CivilFromDays(int64_t days);
DayTime DayTimeOf(int seconds);  // 0 to 86399

// The wall clock of a moment (seconds since 1970-01-01 UTC); false when the zone cannot tell.
bool WallClock(int64_t moment, bool local, CivilDate& date, DayTime& time);
// The moment a wall-clock reading stands for; nullopt for one the local zone skips.
std::optional<int64_t> MomentOf(const CivilDate& date, const DayTime& time, bool local);

}  // namespace valfmt
