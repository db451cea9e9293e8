/*
 * Writes whole numbers, doubles and prices as text in the current [intl] settings. The calls build
 * plain digits first, then add grouping, separators and currency sign, and return PutText's
 * answer.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "out_text.h"
#include "valfmt_intl.h"
#include "valfmt_numbers.h"

namespace valfmt {
namespace {

// Puts the thousands separator into a run of digits.
std::string Grouped(const std::string& digits, char separator) {
  if (!separator) return digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // "1234567" gets a separator where 6 and 3 digits remain; i > 0 keeps one from leading
    // "123456".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace
}  // namespace valfmt

using namespace valfmt;

BOOL QV_FORMATDWORD_N2S(LPSTR buffer, DWORD value) {
  return PutText(buffer, Grouped(std::to_string(value), CurrentIntl().thousandSeparator));
}

BOOL QV_FORMATDOUBLE_N2S(LPSTR buffer, double value, int flag) {
  if (!std::isfinite(value)) return PutText(buffer, "");
  if (value == 0) value = 0;  // no "-0"
  const IntlSettings& s = CurrentIntl();
  char c[40];
  // Fifteen significant digits; from 1e15 on this switches to an exponent, as in "1e+15".
  std::snprintf(c, sizeof c, "%.15g", value);
  std::string text = c;
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const size_t point = text.find('.');
  const bool exponent = text.find('e') != std::string::npos;
  // npos is the largest size_t, so min also works when one is absent: "1e+20" splits into "1" and
  // "e+20".
  std::string whole = text.substr(0, std::min(point, text.find('e')));
  std::string rest = text.substr(whole.size());
  if (!rest.empty() && rest[0] == '.') rest[0] = s.decimalSeparator;
  if (flag && !exponent) whole = Grouped(whole, s.thousandSeparator);
  // 0.5 becomes ".5" and -0.5 "-.5"; a plain 0 has no rest and keeps its digit.
  if (whole == "0" && !rest.empty() && !s.numberLeadingZero) whole.clear();
  return PutText(buffer, (negative ? "-" : "") + whole + rest);
}

BOOL QV_PRICEDWORD_N2S(LPSTR buffer, DWORD hundredths, int flag) {
  const IntlSettings& s = CurrentIntl();
  uint64_t units = hundredths / 100;
  unsigned cents = hundredths % 100;
  std::string fraction;
  if (s.currencyDigits == 2) {
    fraction = std::string(1, s.decimalSeparator) + char('0' + cents / 10) + char('0' + cents % 10);
  } else if (s.currencyDigits == 1) {
    // 1995 hundredths: (95 + 5) / 10 is 10 tenths, which carries into the units and gives "20.0".
    unsigned tenths = (cents + 5) / 10;
    if (tenths == 10) ++units, tenths = 0;
    fraction = std::string(1, s.decimalSeparator) + char('0' + tenths);
  } else if (cents >= 50) {
    ++units;
  }
  std::string amount = std::to_string(units);
  if (flag) amount = Grouped(amount, s.thousandSeparator);
  amount += fraction;
  switch (s.currencyPlacement) {
    case 0: return PutText(buffer, s.currency + amount);
    case 1: return PutText(buffer, amount + s.currency);
    case 2: return PutText(buffer, s.currency + ' ' + amount);
    // ReadIntl limits the placement to 0 to 3, so this is 3.
    default: return PutText(buffer, amount + ' ' + s.currency);
  }
}
