/*
 * Carries out the exported date and time calls by joining the text functions, the calendar and the
 * caller's buffers. Each call takes the settings from CurrentIntl, parses or formats, and ends in
 * PutText for a text, PutNumber for a 32-bit number or PutLong for the 8-byte form. Parse failures
 * travel as nullopt up to PutNumber or PutLong, which clear the result. A stored 0 can also be a
 * valid value, so callers must go by the answer.
 */
#include <string>

#include "calendar.h"
#include "date_text.h"
#include "out_text.h"
#include "valfmt_dates.h"

namespace valfmt {
namespace {

constexpr int64_t kMost32 = 0xFFFFFFFFLL;
// The last day whose 00:00:00 a 32-bit date number holds, and the first.
const CivilDate kFirstShortDate{1970, 1, 1};
const CivilDate kLastShortDate{2106, 2, 7};
// 0xFFFFFFFF seconds are 49710 whole days and 23295 seconds, which is 06:28:15 on the last day.
const DayTime kLastShortTime{6, 28, 15};

BOOL PutNumber(LPDWORD result, std::optional<int64_t> n) {
  // A valid date can still fail here: 1970-01-01 00:00:00 in a zone one hour ahead of UTC is
  // moment -3600, which has no unsigned number.
  const bool ok = n && *n >= 0 && *n <= kMost32;
  if (result) *result = ok ? static_cast<DWORD>(*n) : 0;
  return ok && result;
}

// Puts the value together byte by byte, so the caller's pointer needs no alignment. The casts come
// before the shifts because a byte shifted by 24 could overflow an int.
DWORD Read32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

void Write32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

bool Before(const CivilDate& a, const CivilDate& b) { return DaysFromCivil(a) < DaysFromCivil(b); }

bool InShortRange(const CivilDate& d) { return !Before(d, kFirstShortDate) && !Before(kLastShortDate, d); }

// The date and the time of a date-and-time text, split at its first blank.
struct DateAndTime {
  CivilDate date;
  DayTime time;
};

std::optional<DateAndTime> ParseDateTime(const IntlSettings& s, std::string_view text) {
  // The first blank is the right one, since a 12-hour time has another before its designator:
  // "5/1/24 1:02:03 PM" leaves "1:02:03 PM" for ParseTime.
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const auto date = ParseDate(s, text.substr(0, blank));
  const auto time = ParseTime(s, text.substr(blank + 1));
  if (!date || !time) return std::nullopt;
  return DateAndTime{*date, *time};
}


// The day number of the 8-byte form: 1 is 0001-01-01.
const int64_t kDayOne = DaysFromCivil({1, 1, 1}) - 1;

std::optional<CivilDate> DateOfDayNumber(DWORD n) {
  if (n == 0) return std::nullopt;
  // The sum is 64-bit, so no value of n wraps; numbers past 3652059, which is 9999-12-31, are
  // refused by the check below. 1970-01-01 is number 719163.
  const CivilDate d = CivilFromDays(kDayOne + n);
  if (!IsValidDate(d)) return std::nullopt;
  return d;
}

// Needs a valid date: an earlier one than year 1 would wrap to a large number in the cast.
DWORD DayNumberOf(const CivilDate& d) { return static_cast<DWORD>(DaysFromCivil(d) - kDayOne); }

}  // namespace

}  // namespace valfmt

using namespace valfmt;

BOOL QV_GETFREEDATE(LPSTR buffer) { return PutText(buffer, BlankDate(CurrentIntl())); }
BOOL QV_GETFREETIME(LPSTR buffer) { return PutText(buffer, BlankTime(CurrentIntl())); }
BOOL QV_GETFREEDATETIME(LPSTR buffer) {
  return PutText(buffer, BlankDate(CurrentIntl()) + ' ' + BlankTime(CurrentIntl()));
}

BOOL QV_CHECKDATE(LPCSTR text, int shortDate) {
  if (!text) return FALSE;
  const auto d = ParseDate(CurrentIntl(), text);
  return d && (!shortDate || InShortRange(*d));
}

BOOL QV_CHECKTIME(LPCSTR text) { return text && ParseTime(CurrentIntl(), text).has_value(); }

BOOL QV_CHECKDATETIME(LPCSTR text, int shortDate) {
  if (!text) return FALSE;
  const auto dt = ParseDateTime(CurrentIntl(), text);
  if (!dt) return FALSE;
  if (!shortDate) return TRUE;
  // Only the last day needs its time compared: 06:28:15 passes and 06:28:16 does not. The reading
  // is tested as written, with no zone applied.
  return InShortRange(dt->date) && !(dt->date == kLastShortDate && dt->time.Seconds() > kLastShortTime.Seconds());
}

BOOL QV_NUM2DATE(LPSTR buffer, DWORD number, int flag) { return PutText(buffer, FormatMomentDate(number, flag)); }

BOOL QV_NUM2TIME(LPSTR buffer, DWORD number, int) {
  // 86399 gives the last second of the day; from 86400 on the text is empty.
  return PutText(buffer, number < 86400 ? FormatTime(CurrentIntl(), DayTimeOf(static_cast<int>(number))) : "");
}

BOOL QV_NUM2DATETIME(LPSTR buffer, DWORD number, int flag) {
  return PutText(buffer, FormatMomentDateTime(number, flag));
}

BOOL QV_DATE2NUM(LPDWORD result, LPCSTR text, int flag) {
  const auto d = text ? ParseDate(CurrentIntl(), text) : std::nullopt;
  // The empty braces stand for 00:00:00. In local time a date whose midnight the zone skips has no
  // moment and is refused.
  return PutNumber(result, d ? MomentOf(*d, {}, flag) : std::nullopt);
}

BOOL QV_TIME2NUM(LPDWORD result, LPCSTR text, int) {
  const auto t = text ? ParseTime(CurrentIntl(), text) : std::nullopt;
  return PutNumber(result, t ? std::optional<int64_t>(t->Seconds()) : std::nullopt);
}

BOOL QV_DATETIME2NUM(LPDWORD result, LPCSTR text, int flag) {
  const auto dt = text ? ParseDateTime(CurrentIntl(), text) : std::nullopt;
  return PutNumber(result, dt ? MomentOf(dt->date, dt->time, flag) : std::nullopt);
}

BOOL QV_L_NUM2DATE(LPSTR buffer, LPCVOID value, int) {
  const auto d = value ? DateOfDayNumber(Read32(static_cast<const BYTE*>(value) + 4)) : std::nullopt;
  return PutText(buffer, d ? FormatDate(CurrentIntl(), *d) : "");
}

BOOL QV_L_NUM2TIME(LPSTR buffer, LPCVOID value, int) {
  // A null value becomes 86400, one past the last second, so the range test below refuses it too.
  const DWORD s = value ? Read32(static_cast<const BYTE*>(value)) : 86400;
  return PutText(buffer, s < 86400 ? FormatTime(CurrentIntl(), DayTimeOf(static_cast<int>(s))) : "");
}

BOOL QV_L_NUM2DATETIME(LPSTR buffer, LPCVOID value, int flag) {
  if (!value) return PutText(buffer, "");
  const BYTE* p = static_cast<const BYTE*>(value);
  const DWORD seconds = Read32(p);
  const auto d = DateOfDayNumber(Read32(p + 4));
  if (!d || seconds >= 86400) return PutText(buffer, "");
  if (!flag) return PutText(buffer, FormatDateTime(CurrentIntl(), *d, DayTimeOf(static_cast<int>(seconds))));
  // The stored halves are read as UTC here, joined into one moment and shown in local time, so the
  // date shown can differ from the stored day by one.
  return PutText(buffer, FormatMomentDateTime(DaysFromCivil(*d) * 86400 + seconds, true));
}

namespace {
// Stores both halves whatever the outcome: a date alone gets time 0, a time alone gets day number
// 0, and with neither all 8 bytes become zero. Midnight alone also stores eight zero bytes, but
// answers non-zero.
BOOL PutLong(LPVOID result, std::optional<CivilDate> date, std::optional<DayTime> time) {
  if (!result) return FALSE;
  BYTE* p = static_cast<BYTE*>(result);
  Write32(p, time ? static_cast<DWORD>(time->Seconds()) : 0);
  Write32(p + 4, date ? DayNumberOf(*date) : 0);
  return date.has_value() || time.has_value();
}
}  // namespace

BOOL QV_L_DATE2NUM(LPVOID result, LPCSTR text, int) {
  return PutLong(result, text ? ParseDate(CurrentIntl(), text) : std::nullopt, std::nullopt);
}

BOOL QV_L_TIME2NUM(LPVOID result, LPCSTR text, int) {
  return PutLong(result, std::nullopt, text ? ParseTime(CurrentIntl(), text) : std::nullopt);
}

BOOL QV_L_DATETIME2NUM(LPVOID result, LPCSTR text, int flag) {
  const auto dt = text ? ParseDateTime(CurrentIntl(), text) : std::nullopt;
  if (!dt) return PutLong(result, std::nullopt, std::nullopt);
  if (!flag) return PutLong(result, dt->date, dt->time);
  const auto moment = MomentOf(dt->date, dt->time, true);
  if (!moment) return PutLong(result, std::nullopt, std::nullopt);
  CivilDate d;
  DayTime t;
  // The answer needs no test, as WallClock cannot fail for UTC.
  WallClock(*moment, false, d, t);
  // The shift to UTC can leave the valid years: 9999-12-31 23:00:00 in a zone five hours behind
  // UTC falls in year 10000 and is refused.
  if (!IsValidDate(d)) return PutLong(result, std::nullopt, std::nullopt);
  return PutLong(result, d, t);
}
