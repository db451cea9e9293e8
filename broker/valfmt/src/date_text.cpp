/*
 * Writes dates and times as text by the given settings and reads them back under the same rules.
 * The date functions walk the letters that Order returns, so order and separators agree between
 * writing, reading and the blank form. The parsers move one position through the text with
 * ReadField and Expect, and accept it only when nothing is left over. The moment functions first
 * turn a moment into a wall-clock reading and then format it with the settings current at the
 * call.
 */
#include "date_text.h"

namespace valfmt {
namespace {

// The two-digit years stand for 1970 to 2069.
constexpr int kWindowStart = 1970;

// Pads with zeros up to the given digits but never cuts: 5 with 2 digits gives "05", 12 with 1
// digit gives "12".
void AppendNumber(std::string& out, int v, int digits) {
  std::string n = std::to_string(v);
  if (n.size() < static_cast<size_t>(digits)) n.insert(0, static_cast<size_t>(digits) - n.size(), '0');
  out += n;
}

// Reads a field of minDigits to maxDigits digits at pos. A field of more than one digit may only
// begin with '0' when it is written with leading zeros (minDigits = maxDigits).
std::optional<int> ReadField(std::string_view t, size_t& pos, size_t minDigits, size_t maxDigits) {
  // Stops at maxDigits even if more digits follow: "123" read with at most 2 gives 12, and the
  // left-over 3 makes the caller's next separator or end test fail. With at most 4 digits asked
  // for, v cannot overflow.
  size_t n = 0;
  int v = 0;
  while (pos + n < t.size() && n < maxDigits && t[pos + n] >= '0' && t[pos + n] <= '9') {
    v = v * 10 + (t[pos + n] - '0');
    ++n;
  }
  if (n < minDigits || n == 0) return std::nullopt;
  // With 1 to 2 digits allowed, "7" and "12" pass and "07" does not. A lone "0" passes here and is
  // left to the caller's range checks.
  if (minDigits != maxDigits && n > 1 && t[pos] == '0') return std::nullopt;
  pos += n;
  return v;
}

bool Expect(std::string_view t, size_t& pos, char c) {
  if (pos >= t.size() || t[pos] != c) return false;
  ++pos;
  return true;
}

// The three fields in the order of the settings: 'd', 'M', 'y'.
const char* Order(const IntlSettings& s) { return s.dateOrder == 1 ? "dMy" : s.dateOrder == 2 ? "yMd" : "Mdy"; }

}  // namespace

std::string FormatDate(const IntlSettings& s, const CivilDate& d) {
  if (!IsValidDate(d)) return "";
  // Without this test 2070 would be written "70" and read back as 1970.
  if (!s.longYear && (d.year < kWindowStart || d.year >= kWindowStart + 100)) return "";
  std::string out;
  for (const char* f = Order(s); *f; ++f) {
    if (f != Order(s)) out += s.dateSeparator;
    switch (*f) {
      case 'd': AppendNumber(out, d.day, s.dayLeadingZero ? 2 : 1); break;
      case 'M': AppendNumber(out, d.month, s.monthLeadingZero ? 2 : 1); break;
      default: AppendNumber(out, s.longYear ? d.year : d.year % 100, s.longYear ? 4 : 2); break;
    }
  }
  return out;
}

std::optional<CivilDate> ParseDate(const IntlSettings& s, std::string_view t) {
  CivilDate d;
  size_t pos = 0;
  const char* order = Order(s);
  for (const char* f = order; *f; ++f) {
    if (f != order && !Expect(t, pos, s.dateSeparator)) return std::nullopt;
    std::optional<int> v;
    switch (*f) {
      case 'd': v = ReadField(t, pos, s.dayLeadingZero ? 2 : 1, 2); break;
      case 'M': v = ReadField(t, pos, s.monthLeadingZero ? 2 : 1, 2); break;
      default: v = s.longYear ? ReadField(t, pos, 4, 4) : ReadField(t, pos, 2, 2); break;
    }
    if (!v) return std::nullopt;
    (*f == 'd' ? d.day : *f == 'M' ? d.month : d.year) = *v;
  }
  // Refuses anything after the last field, even a blank.
  if (pos != t.size()) return std::nullopt;
  // Must come before IsValidDate, because leap days depend on the full year: 70 + 1900 reaches
  // 1970 and stays there, while 69 + 1900 = 1969 falls short, so 69 becomes 2069.
  if (!s.longYear) d.year += d.year + 1900 >= kWindowStart ? 1900 : 2000;
  if (!IsValidDate(d)) return std::nullopt;
  return d;
}

std::string FormatTime(const IntlSettings& s, const DayTime& t) {
  std::string out;
  // On the 12-hour clock hours 0 and 12 are both shown as 12, and 13 as 1.
  const int hour = s.clock24 ? t.hour : (t.hour % 12 == 0 ? 12 : t.hour % 12);
  AppendNumber(out, hour, s.hourLeadingZero ? 2 : 1);
  out += s.timeSeparator;
  AppendNumber(out, t.minute, 2);
  out += s.timeSeparator;
  AppendNumber(out, t.second, 2);
  if (!s.clock24) {
    const std::string& designator = t.hour < 12 ? s.morning : s.afternoon;
    // An empty designator leaves out the blank as well, and ParseTime relies on that when it meets
    // a time with nothing after the seconds.
    if (!designator.empty()) out += ' ' + designator;
  }
  return out;
}

std::optional<DayTime> ParseTime(const IntlSettings& s, std::string_view text) {
  size_t pos = 0;
  DayTime t;
  const auto hour = ReadField(text, pos, s.hourLeadingZero ? 2 : 1, 2);
  if (!hour || !Expect(text, pos, s.timeSeparator)) return std::nullopt;
  const auto minute = ReadField(text, pos, 2, 2);
  if (!minute || !Expect(text, pos, s.timeSeparator)) return std::nullopt;
  const auto second = ReadField(text, pos, 2, 2);
  // Second 60 is refused, so a leap second cannot be entered.
  if (!second || *minute > 59 || *second > 59) return std::nullopt;
  t.minute = *minute;
  t.second = *second;
  const std::string_view rest = text.substr(pos);
  if (s.clock24) {
    if (!rest.empty() || *hour > 23) return std::nullopt;
    t.hour = *hour;
    return t;
  }
  if (*hour < 1 || *hour > 12) return std::nullopt;
  // The designator decides the half; a time without one belongs to the half whose designator is
  // empty.
  bool afternoon;
  if (rest.empty()) {
    // With both designators empty, the time counts as morning.
    if (s.morning.empty())
      afternoon = false;
    else if (s.afternoon.empty())
      afternoon = true;
    else
      return std::nullopt;
  } else {
    // Exactly one blank comes before the designator, which must match in full and in case. The
    // tests for empty designators below keep a trailing blank with nothing after it from matching
    // an empty one.
    if (rest[0] != ' ') return std::nullopt;
    const std::string_view d = rest.substr(1);
    if (!s.morning.empty() && d == s.morning)
      afternoon = false;
    else if (!s.afternoon.empty() && d == s.afternoon)
      afternoon = true;
    else
      return std::nullopt;
  }
  // The remainder turns 12 into 0 before the half is added: 12 in the morning gives 0, 12 in the
  // afternoon 12, and 1 in the afternoon 13.
  t.hour = *hour % 12 + (afternoon ? 12 : 0);
  return t;
}

std::string FormatDateTime(const IntlSettings& s, const CivilDate& d, const DayTime& t) {
  const std::string date = FormatDate(s, d);
  // Only the date can fail to be written, so its empty text decides for the whole.
  return date.empty() ? "" : date + ' ' + FormatTime(s, t);
}

std::string BlankDate(const IntlSettings& s) {
  std::string out;
  for (const char* f = Order(s); *f; ++f) {
    if (f != Order(s)) out += s.dateSeparator;
    // Day and month get two places even when the settings write them without leading zeros, as
    // either may need two digits.
    out += *f == 'y' && s.longYear ? "____" : "__";
  }
  return out;
}

std::string BlankTime(const IntlSettings& s) {
  return std::string("__") + s.timeSeparator + "__" + s.timeSeparator + "__";
}

std::string FormatMomentDate(int64_t moment, bool local) {
  CivilDate d;
  DayTime t;
  return WallClock(moment, local, d, t) ? FormatDate(CurrentIntl(), d) : "";
}

std::string FormatMomentTime(int64_t moment, bool local) {
  CivilDate d;
  DayTime t;
  return WallClock(moment, local, d, t) ? FormatTime(CurrentIntl(), t) : "";
}

std::string FormatMomentDateTime(int64_t moment, bool local) {
  CivilDate d;
  DayTime t;
  return WallClock(moment, local, d, t) ? FormatDateTime(CurrentIntl(), d, t) : "";
}

}  // namespace valfmt
