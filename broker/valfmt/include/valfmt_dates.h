// VALFMT's dates and times: texts in the operator's [intl] form (valfmt_intl.h) and the numbers stored.
//
// Number forms:
// - date-and-time number (32-bit unsigned): seconds since 1970-01-01 00:00:00 UTC, so up to
//   2106-02-07 06:28:15. With the conversion flag 1 the text is the moment in local time (the zone
//   of TZ); with 0 the number counts wall-clock seconds and is shown as it stands.
// - date number (32-bit): the date-and-time number of the date's 00:00:00, read the same way; any
//   date-and-time number shows the date it falls on.
// - time number (32-bit): seconds since midnight, 0 to 86399. A time of day has no zone, so the
//   flag changes nothing.
// - 8-byte form: bytes 0 to 3 the time half (seconds since midnight), bytes 4 to 7 the date half (a
//   day number: 1 is 0001-01-01 of the Gregorian calendar carried back, 0 is no date), both
//   little-endian; years 1 to 9999. The flag applies to the date-and-time conversions only: a date
//   or a time alone carries no zone.
// Texts: date as the short-date picture (at most 10 characters); time as hours, minutes and seconds
// joined by the time separator, with the 12-hour clock followed by a blank and the designator (at
// most 17 characters); date and time joined by one blank (at most 28). Two-digit years stand for
// 1970 to 2069; a date outside that window cannot be written with them.
// Parsers are exact: a field out of range, a missing or stray character, a leading zero where the
// picture has none (or none where it has one), or a date that does not exist is refused. Every
// converter answers non-zero on success; on failure a text buffer holds "" and a number 0.
// No text buffer is given a size: each must hold the largest text above plus its NUL.
#pragma once

#include <cstdint>
#include <optional>

#include "wintypes.h"

namespace valfmt {

constexpr size_t kMaxDateText = 10;
constexpr size_t kMaxTimeText = 17;
constexpr size_t kMaxDateTimeText = 28;

// Fixes the moment that QV_GETTIME and QV_GETDATES/TIMES/DATETIMES take as now (seconds since
// 1970-01-01 UTC); nullopt gives the system clock back.
void SetNowForTesting(std::optional<int64_t> utcSeconds);

}  // namespace valfmt

// Texts of the blank form of each field, as the edit controls show it ("__/__/__" and so on).
BOOL QV_GETFREEDATE(LPSTR buffer);
BOOL QV_GETFREETIME(LPSTR buffer);
BOOL QV_GETFREEDATETIME(LPSTR buffer);

// Validity of a text; shortDate non-zero also asks that the date lie within the 32-bit range
// (1970-01-01 to 2106-02-07, and for a date and time its last second 06:28:15).
BOOL QV_CHECKDATE(LPCSTR text, int shortDate);
BOOL QV_CHECKTIME(LPCSTR text);
BOOL QV_CHECKDATETIME(LPCSTR text, int shortDate);

// Now: the date-and-time number (mode 1, UTC, or 0, wall clock), and as texts (flag 1: local time;
// 0: UTC). QV_GETTIME answers 0 and stores 0 when now lies outside the 32-bit range.
BOOL QV_GETTIME(LPDWORD result, int mode);
BOOL QV_GETDATES(LPSTR buffer, int flag);
BOOL QV_GETTIMES(LPSTR buffer, int flag);
BOOL QV_GETDATETIMES(LPSTR buffer, int flag);

BOOL QV_NUM2DATE(LPSTR buffer, DWORD number, int flag);
BOOL QV_NUM2TIME(LPSTR buffer, DWORD number, int flag);
BOOL QV_NUM2DATETIME(LPSTR buffer, DWORD number, int flag);
BOOL QV_DATE2NUM(LPDWORD result, LPCSTR text, int flag);
BOOL QV_TIME2NUM(LPDWORD result, LPCSTR text, int flag);
BOOL QV_DATETIME2NUM(LPDWORD result, LPCSTR text, int flag);

// The 8-byte form; value and result point to 8 bytes.
BOOL QV_L_NUM2DATE(LPSTR buffer, LPCVOID value, int flag);
BOOL QV_L_NUM2TIME(LPSTR buffer, LPCVOID value, int flag);
BOOL QV_L_NUM2DATETIME(LPSTR buffer, LPCVOID value, int flag);
BOOL QV_L_DATE2NUM(LPVOID result, LPCSTR text, int flag);
BOOL QV_L_TIME2NUM(LPVOID result, LPCSTR text, int flag);
BOOL QV_L_DATETIME2NUM(LPVOID result, LPCSTR text, int flag);
