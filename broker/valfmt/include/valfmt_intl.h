// VALFMT's view of the Windows international settings: WIN.INI [intl], read as Windows 3.1 reads it.
//
// Keys and their defaults (the US settings Windows 3.1 starts from):
//   sShortDate "M/d/yy"  the date picture: d or dd, M or MM, yy or yyyy, in any order, joined by one
//                        separator character; it decides order, separator and leading zeros. A picture
//                        that is not of that form is passed over and the date is built from
//   iDate 0, sDate "/"   order (0 month-day-year, 1 day-month-year, 2 year-month-day) and separator,
//                        without leading zeros and with two-digit years, as Windows 3.0 wrote dates.
//   iTime 0              0 12-hour clock, 1 24-hour clock
//   sTime ":"            time separator
//   iTLZero 0            1: hours below 10 with a leading zero
//   s1159 "AM", s2359 "PM"  the designators of the 12-hour clock (at most 8 characters each); the
//                        24-hour clock shows none
//   sCurrency "$" (at most 9 characters), iCurrency 0 (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"),
//   iCurrDigits 2 (0 to 2: the amounts are kept in hundredths)
//   sThousand ",", sDecimal ".", iLzero 0 (1: "0.7", 0: ".7")
// A separator must be one character that cannot be part of a number or split a date from its time
// (no digit, letter, blank or control character); a setting that is not is replaced by its default.
// Texts are cut to the sizes above, so every text built from them has a known largest length.
#pragma once

#include <string>

#include "wintypes.h"

namespace valfmt {

struct IntlSettings {
  char dateSeparator = '/';
  int dateOrder = 0;  // 0 MDY, 1 DMY, 2 YMD
  bool dayLeadingZero = false;
  bool monthLeadingZero = false;
  bool longYear = false;
  char timeSeparator = ':';
  bool clock24 = false;
  bool hourLeadingZero = false;
  std::string morning = "AM";
  std::string afternoon = "PM";
  std::string currency = "$";
  int currencyPlacement = 0;
  int currencyDigits = 2;
  char thousandSeparator = ',';  // 0: numbers are not grouped
  char decimalSeparator = '.';
  bool numberLeadingZero = false;
};

constexpr size_t kMaxDesignator = 8;
constexpr size_t kMaxCurrencySymbol = 9;

// The settings as WIN.INI holds them now. The file is read again only when it has changed, so
// callers may ask on every conversion.
const IntlSettings& CurrentIntl();

// The settings read from WIN.INI unconditionally.
IntlSettings ReadIntl();

}  // namespace valfmt

// The settings one by one, as the edit controls ask for them.
int QV_GETSDATE();   // the date separator character
int QV_GETSTIME();   // the time separator character
int QV_GETIDATE();   // 0 month-day-year, 1 day-month-year, 2 year-month-day
BOOL QV_LONGYEAR();  // four-digit years
BOOL QV_LZDAY();
BOOL QV_LZMON();
BOOL QV_LZHOUR();
int QV_GETITIME();   // 0 12-hour clock, 1 24-hour clock
// The designators into a buffer of at least kMaxDesignator + 1 bytes; the answer is their length.
int QV_GETAM(LPSTR buffer);
int QV_GETPM(LPSTR buffer);
