#include <cstdio>

#include "typed_rules.h"
#include "valfmt.h"
#include "win_profile.h"

namespace typed {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading zeros go, one digit stays; the caret follows.
void StripZeros(std::string& f, int& caret) {
  size_t zeros = 0;
  while (zeros + 1 < f.size() && f[zeros] == '0') ++zeros;
  f.erase(0, zeros);
  caret -= static_cast<int>(zeros);
}

// The cents keep their last two digits.
std::string LastCharsOf(const std::string& cents) { return cents.size() <= 2 ? cents : cents.substr(cents.size() - 2); }

bool OverLimit(const std::string& units) {
  DWORD v = 0;
  for (char c : units) {
    v = v * 10 + static_cast<DWORD>(c - '0');
    if (v > CurrencyRules::kMostUnits) return true;
  }
  return false;
}

}  // namespace

CurrencySettings CurrencySettings::FromProfile() {
  CurrencySettings s;
  char decimal[2];
  GetProfileString("intl", "sDecimal", ".", decimal, sizeof decimal);
  s.decimal = decimal[0] ? decimal[0] : '.';
  char symbol[10];
  GetProfileString("intl", "sCurrency", "$", symbol, sizeof symbol);
  s.symbol = symbol;
  const UINT placement = GetProfileInt("intl", "iCurrency", 0);
  s.prefix = placement == 0 || placement == 2;
  if (placement == 2) s.symbol += ' ';
  if (placement == 3) s.symbol.insert(0, 1, ' ');
  return s;
}

std::string CurrencyRules::Format(DWORD units, WORD cents) const {
  char amount[24];
  std::snprintf(amount, sizeof amount, "%lu%c%02u", static_cast<unsigned long>(units), s_.decimal,
                static_cast<unsigned>(cents % 100));
  return s_.prefix ? s_.symbol + amount : amount + s_.symbol;
}

// The symbol as a literal of the pattern: a '%' in it is no directive.
std::string CurrencyRules::Pattern(bool trailingChar) const {
  std::string symbol;
  for (char c : s_.symbol) {
    symbol += c;
    if (c == '%') symbol += '%';
  }
  std::string number = std::string("%lu") + (s_.decimal == '%' ? "%%" : std::string(1, s_.decimal)) + "%02u";
  std::string p = s_.prefix ? symbol + number : number + symbol;
  if (trailingChar) p += "%c";
  return p;
}

DWORD CurrencyRules::Parse(const std::string& text) const {
  DWORD units = 0;
  WORD cents = 0;
  _QV_SSCANF(text.c_str(), Pattern(false).c_str(), &units, &cents);
  return units * 100 + cents;
}

bool CurrencyRules::Check(const std::string& text) const {
  const size_t d = text.find(s_.decimal);
  if (d == std::string::npos) return false;
  const size_t len = text.size(), sym = s_.symbol.size();
  if (s_.prefix) {
    if (len - d - 1 < 2 || text.compare(0, sym, s_.symbol) != 0) return false;
  } else {
    if (len < sym + d + 1 + 2 || text.compare(len - sym, sym, s_.symbol) != 0) return false;
  }
  DWORD units = 0;
  WORD cents = 0;
  char extra = 0;
  if (_QV_SSCANF(text.c_str(), Pattern(true).c_str(), &units, &cents, &extra) != 2) return false;
  // The amount itself: digits, the separator and exactly two digits (the pattern would also let
  // blanks in, and take a single digit for the cents).
  const std::string amount = s_.prefix ? text.substr(sym) : text.substr(0, len - sym);
  if (amount.size() < 4 || amount[amount.size() - 3] != s_.decimal) return false;
  for (size_t i = 0; i < amount.size(); ++i)
    if (i != amount.size() - 3 && !IsDigit(amount[i])) return false;
  return !OverLimit(amount.substr(0, amount.size() - 3));
}

std::optional<Typed> CurrencyRules::TypeChar(const std::string& t, int x, char ch) const {
  if (!IsDigit(ch) || x < 0) return std::nullopt;
  const size_t sym = s_.symbol.size();
  if (t.size() < sym) return std::nullopt;
  std::string n;
  int c = x;
  int p;
  if (!s_.prefix) {
    if (static_cast<size_t>(x) > t.size() - sym) return std::nullopt;  // inside the symbol
    n = t.substr(0, t.size() - sym);
    p = x;
  } else {
    n = t.substr(sym);
    if (static_cast<size_t>(x) < sym) c = static_cast<int>(sym) + 1;
    p = c - static_cast<int>(sym);
  }
  const size_t d = n.find(s_.decimal);
  if (d == std::string::npos) return std::nullopt;
  std::string units = n.substr(0, d), cents = n.substr(d + 1);
  const int di = static_cast<int>(d);
  if (p == di) {
    units += ch;
    if (!OverLimit(units)) {
      ++c;
    } else {
      units.erase(0, 1);
      if (OverLimit(units)) {
        units.erase(0, 1);
        --c;
      }
    }
    StripZeros(units, c);
  } else if (p == static_cast<int>(n.size())) {
    cents = LastCharsOf(cents + ch);
  } else if (p >= 0 && p < di) {
    units[static_cast<size_t>(p)] = ch;
    ++c;
    StripZeros(units, c);
  } else if (p > di) {
    const size_t q = static_cast<size_t>(p - di - 1);
    if (q >= cents.size()) return std::nullopt;
    cents[q] = ch;
    ++c;
  } else {
    return std::nullopt;
  }
  n = units + s_.decimal + cents;
  const std::string text = s_.prefix ? s_.symbol + n : n + s_.symbol;
  if (!Check(text)) return std::nullopt;
  return Typed{text, c};
}

std::optional<Typed> CurrencyRules::ZeroUnderCaret(const std::string& t, int x) const {
  if (x < 0 || static_cast<size_t>(x) >= t.size()) return std::nullopt;
  std::string n = t;
  n[static_cast<size_t>(x)] = '0';
  if (!Check(n)) return std::nullopt;
  return Typed{n, x + 1};
}

}  // namespace typed
