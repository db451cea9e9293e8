#include "typed_rules.h"

namespace typed {
namespace {

const char* const kAllowed[] = {"0123456789+-", "01+-", "01234567+-", "0123456789ABCDEFabcdef+-"};

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

IntegerRules::IntegerRules(DWORD style) {
  base_ = static_cast<int>(style & 0x0003);
  unsigned_ = (style & 0x0080) != 0;
  static const int kRadix[] = {10, 2, 8, 16};
  radix_ = kRadix[base_];
  switch (style & 0x0070) {
    case 0x0010: limit_ = unsigned_ ? 255 : 127; break;
    case 0x0040: limit_ = unsigned_ ? 0xFFFFFFFFu : 2147483647u; break;
    default: limit_ = unsigned_ ? 65535 : 32767; break;
  }
}

bool IntegerRules::Allowed(char ch) const {
  for (const char* p = kAllowed[base_]; *p; ++p)
    if (*p == ch) return true;
  return false;
}

bool IntegerRules::Validate(const std::string& text) const {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!Allowed(text[i])) return false;
    if ((text[i] == '+' || text[i] == '-') && i != 0) return false;
  }
  std::string digits = text;
  if (digits[0] == '+' || digits[0] == '-') digits[0] = '0';
  size_t i = digits.find_first_not_of('0');
  if (i == std::string::npos) return true;
  DWORD v = static_cast<DWORD>(DigitValue(digits[i]));
  for (++i; i < digits.size(); ++i) {
    const DWORD d = static_cast<DWORD>(DigitValue(digits[i]));
    if (limit_ / v < static_cast<DWORD>(radix_)) return false;
    v *= static_cast<DWORD>(radix_);
    if (limit_ - v < d) return false;
    v += d;
  }
  return true;
}

std::string IntegerRules::Shown(const std::string& text) const {
  if (text.empty()) return text;
  return Validate(text) ? text : "0";
}

std::optional<Typed> IntegerRules::TypeChar(const std::string& current, int caret, char ch) const {
  if (!Allowed(ch) || ((ch == '+' || ch == '-') && unsigned_)) return std::nullopt;
  std::string t = current.substr(0, 49);
  Typed out;
  if (ch == '+') {
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.erase(0, 1);
    out = {t, 0};
  } else if (ch == '-') {
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
      t[0] = '-';
    else
      t.insert(0, 1, '-');
    out = {t, 1};
  } else {
    const size_t at = std::min(static_cast<size_t>(std::max(caret, 0)), t.size());
    t.insert(at, 1, ch);
    out = {t, static_cast<int>(at) + 1};
  }
  if (!Validate(out.text)) return std::nullopt;
  return out;
}

std::optional<Typed> IntegerRules::DeleteChar(const std::string& current, int caret, bool before) const {
  std::string t = current.substr(0, 24);
  const int at = before ? caret - 1 : caret;
  if (at < 0 || static_cast<size_t>(at) >= t.size()) return std::nullopt;
  t.erase(static_cast<size_t>(at), 1);
  if (t.empty() || t == "+" || t == "-") t += '0';
  return Typed{Shown(t), at};
}

std::string IntegerRules::Format(DWORD value) const {
  const bool negative = !unsigned_ && static_cast<LONG>(value) < 0;
  uint64_t magnitude = negative ? static_cast<uint64_t>(-static_cast<int64_t>(static_cast<LONG>(value))) : value;
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdef"[magnitude % static_cast<unsigned>(radix_)]);
    magnitude /= static_cast<unsigned>(radix_);
  } while (magnitude);
  return negative ? "-" + digits : digits;
}

DWORD IntegerRules::Parse(const std::string& text) const {
  if (text.empty()) return 0;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  DWORD v = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d < 0 || d >= radix_) break;
    v = v * static_cast<DWORD>(radix_) + static_cast<DWORD>(d);
  }
  if (unsigned_) return v;
  return negative ? static_cast<DWORD>(0u - v) : v;
}

}  // namespace typed
