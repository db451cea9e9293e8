#include <cstring>
#include <optional>
#include <vector>

#include "valfmt.h"

namespace valfmt {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Directive {
  size_t width = 0;  // 0: no limit
  bool wide = false;  // 'l': 32-bit
  char type = 0;     // 'd', 'u', 'x' or 'c'
};

// Parses the directive after a '%' at fmt; advances fmt past it. Null for one the readers lack.
std::optional<Directive> ParseDirective(const char*& fmt) {
  Directive d;
  while (*fmt >= '0' && *fmt <= '9') {
    d.width = d.width * 10 + static_cast<size_t>(*fmt - '0');
    if (d.width > 255) return std::nullopt;
    ++fmt;
  }
  if (*fmt == 'l') {
    d.wide = true;
    ++fmt;
  } else if (*fmt == 'h') {
    ++fmt;
  }
  switch (*fmt) {
    case 'd':
    case 'u':
      d.type = *fmt;
      break;
    case 'x':
    case 'X':
      d.type = 'x';
      break;
    case 'c':
      // One character; a width or size would ask for a string, which the readers do not have.
      if (d.width > 1 || d.wide) return std::nullopt;
      d.type = 'c';
      break;
    default:
      return std::nullopt;
  }
  ++fmt;
  return d;
}

bool Fits(const Directive& d, const ScanTarget& t) {
  if (!t.where || t.isChar != (d.type == 'c')) return false;
  if (t.isChar) return true;
  if (t.isSigned != (d.type == 'd')) return false;
  return d.wide ? t.bytes == 4 : (t.bytes == 2 || t.bytes == 4);
}

// Reads one number for d at *text; null when there is none or it is out of the directive's range.
std::optional<int64_t> ReadNumber(const Directive& d, const char*& text) {
  while (IsSpace(*text)) ++text;
  const char* p = text;
  const char* end = d.width ? p + d.width : nullptr;
  auto room = [&] { return *p && (!end || p < end); };
  bool negative = false;
  if (d.type == 'd' && room() && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  const int base = d.type == 'x' ? 16 : 10;
  const int64_t limit = d.type == 'd' ? (d.wide ? 0x80000000LL : 0x8000LL) - (negative ? 0 : 1)
                                      : (d.wide ? 0xFFFFFFFFLL : 0xFFFFLL);
  int64_t value = 0;
  size_t digits = 0;
  while (room()) {
    const int v = HexValue(*p);
    if (v < 0 || v >= base) break;
    value = value * base + v;
    if (value > limit) return std::nullopt;
    ++digits;
    ++p;
  }
  if (digits == 0) return std::nullopt;
  text = p;
  return negative ? -value : value;
}

void Store(const ScanTarget& t, int64_t value) {
  if (t.bytes == 2) {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(t.where, &v, 2);
  } else {
    const uint32_t v = static_cast<uint32_t>(value);
    std::memcpy(t.where, &v, 4);
  }
}

}  // namespace

int ScanInto(LPCSTR text, LPCSTR format, const ScanTarget* targets, size_t count) {
  if (!text || !format) return 0;

  // Every directive is checked against its destination before anything is read or stored.
  std::vector<Directive> directives;
  for (const char* f = format; *f;) {
    if (*f++ != '%') continue;
    if (*f == '%') {
      ++f;
      continue;
    }
    const auto d = ParseDirective(f);
    if (!d || directives.size() >= count || !Fits(*d, targets[directives.size()])) return 0;
    directives.push_back(*d);
  }

  int stored = 0;
  const char* t = text;
  for (const char* f = format; *f;) {
    if (IsSpace(*f)) {
      while (IsSpace(*f)) ++f;
      while (IsSpace(*t)) ++t;
      continue;
    }
    if (*f == '%' && f[1] != '%') {
      ++f;
      const Directive d = *ParseDirective(f);
      if (d.type == 'c') {
        if (!*t) break;
        *static_cast<char*>(targets[stored].where) = *t++;
        ++stored;
        continue;
      }
      const auto value = ReadNumber(d, t);
      if (!value) break;
      Store(targets[stored], *value);
      ++stored;
      continue;
    }
    if (*f == '%') ++f;  // "%%" matches one '%'
    if (*t != *f) break;
    ++t;
    ++f;
  }
  return stored;
}

}  // namespace valfmt
