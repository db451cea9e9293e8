// Date and time texts of the [intl] settings, written and read exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar.h"
#include "valfmt_intl.h"

namespace valfmt {

// "" when the date cannot be written (a year outside the two-digit window, or outside 1 to 9999).
std::string FormatDate(const IntlSettings& s, const CivilDate& d);
std::string FormatTime(const IntlSettings& s, const DayTime& t);
std::optional<CivilDate> ParseDate(const IntlSettings& s, std::string_view text);
std::optional<DayTime> ParseTime(const IntlSettings& s, std::string_view text);

// Date and time joined by one blank; "" when the date cannot be written.
std::string FormatDateTime(const IntlSettings& s, const CivilDate& d, const DayTime& t);

// The texts of a moment (seconds since 1970-01-01 UTC) in the current settings, in local time or
// UTC; "" when it cannot be written.
std::string FormatMomentDate(int64_t moment, bool local);
std::string FormatMomentTime(int64_t moment, bool local);
std::string FormatMomentDateTime(int64_t moment, bool local);

std::string BlankDate(const IntlSettings& s);
std::string BlankTime(const IntlSettings& s);

}  // namespace valfmt
