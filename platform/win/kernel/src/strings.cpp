/*
 * Win16 string calls that treat one byte as one character: length, copy, compare, case mapping,
 * stepping, and conversion between the ANSI and OEM code pages and to UTF-8. Case and code page
 * answers come from win::cp, while the functions here add the null checks, bounds and loops around
 * them. Bytes pass through Unsigned first, so that accented letters above 0x7F do not turn into
 * negative numbers.
 */
#include <cstdint>
#include <cstring>

#include "codepages.h"
#include "win_strings.h"

namespace {

using win::cp::LowerAnsi;
using win::cp::UpperAnsi;

uint8_t Unsigned(char c) { return static_cast<uint8_t>(c); }

// AnsiUpper and AnsiLower also accept a single character in place of a pointer; a value that fits
// in 16 bits is taken as one.
bool IsSingleChar(LPCSTR s) { return reinterpret_cast<uintptr_t>(s) <= 0xFFFF; }

LPSTR MapCase(LPSTR s, uint8_t (*f)(uint8_t)) {
  if (IsSingleChar(s)) {
    // Only the low byte is the character, and the mapped one goes back in pointer form: 0x61 ('a')
    // comes back from AnsiUpper as 0x41.
    const auto c = static_cast<uint8_t>(reinterpret_cast<uintptr_t>(s));
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(f(c)));
  }
  for (char* p = s; *p; ++p) *p = static_cast<char>(f(Unsigned(*p)));
  return s;
}

}  // namespace

int lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
  if (!dst || !src) return nullptr;
  std::memmove(dst, src, std::strlen(src) + 1);
  return dst;
}

// max counts the terminator, so max 4 copies at most three bytes and a NUL. strnlen reads no
// further than that, so a longer src is cut.
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int max) {
  if (!dst || !src || max <= 0) return nullptr;
  const size_t n = strnlen(src, static_cast<size_t>(max - 1));
  std::memmove(dst, src, n);
  dst[n] = 0;
  return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
  if (!dst || !src) return nullptr;
  // Both lengths are taken before anything moves, so appending a string to itself works.
  std::memmove(dst + std::strlen(dst), src, std::strlen(src) + 1);
  return dst;
}

int lstrcmp(LPCSTR a, LPCSTR b) {
  // A null sorts before a string, and two nulls are equal.
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  for (;; ++a, ++b) {
    if (Unsigned(*a) != Unsigned(*b)) return Unsigned(*a) < Unsigned(*b) ? -1 : 1;
    if (!*a) return 0;
  }
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
  if (!a || !b) return a ? 1 : b ? -1 : 0;
  for (;; ++a, ++b) {
    // Folding to lower case decides the order around the letters: '_' (0x5F) sorts before 'A',
    // which is compared as 0x61.
    const uint8_t x = LowerAnsi(Unsigned(*a)), y = LowerAnsi(Unsigned(*b));
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

LPSTR AnsiUpper(LPSTR s) { return s ? MapCase(s, UpperAnsi) : s; }
LPSTR AnsiLower(LPSTR s) { return s ? MapCase(s, LowerAnsi) : s; }

UINT AnsiUpperBuff(LPSTR s, UINT length) {
  for (UINT i = 0; s && i < length; ++i) s[i] = static_cast<char>(UpperAnsi(Unsigned(s[i])));
  return length;
}

UINT AnsiLowerBuff(LPSTR s, UINT length) {
  for (UINT i = 0; s && i < length; ++i) s[i] = static_cast<char>(LowerAnsi(Unsigned(s[i])));
  return length;
}

LPSTR AnsiNext(LPCSTR p) { return const_cast<LPSTR>(p && *p ? p + 1 : p); }
LPSTR AnsiPrev(LPCSTR start, LPCSTR p) { return const_cast<LPSTR>(p > start ? p - 1 : start); }

BOOL IsCharUpper(char c) { return LowerAnsi(Unsigned(c)) != Unsigned(c); }
BOOL IsCharLower(char c) { return UpperAnsi(Unsigned(c)) != Unsigned(c); }
BOOL IsCharAlpha(char c) {
  // The letters without a case partner: ß, ª, º, µ and ƒ.
  const uint8_t u = Unsigned(c);
  return IsCharUpper(c) || IsCharLower(c) || u == 0xDF || u == 0xAA || u == 0xBA || u == 0xB5 ||
         u == 0x83;
}
BOOL IsCharAlphaNumeric(char c) { return IsCharAlpha(c) || (c >= '0' && c <= '9'); }

void AnsiToOemBuff(LPCSTR src, LPSTR dst, UINT length) {
  for (UINT i = 0; src && dst && i < length; ++i)
    dst[i] = static_cast<char>(win::cp::AnsiToOemChar(Unsigned(src[i])));
}

void OemToAnsiBuff(LPCSTR src, LPSTR dst, UINT length) {
  for (UINT i = 0; src && dst && i < length; ++i)
    dst[i] = static_cast<char>(win::cp::OemToAnsiChar(Unsigned(src[i])));
}

void AnsiToOem(LPCSTR src, LPSTR dst) {
  // The extra byte carries the terminator across.
  if (src) AnsiToOemBuff(src, dst, static_cast<UINT>(std::strlen(src) + 1));
}

void OemToAnsi(LPCSTR src, LPSTR dst) {
  if (src) OemToAnsiBuff(src, dst, static_cast<UINT>(std::strlen(src) + 1));
}

std::string win::AnsiToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    char32_t u = win::cp::Cp1252ToUnicode(c);
    if (u == 0 && c != 0) u = 0xFFFD;  // the five bytes CP1252 leaves unassigned
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      // The euro sign, byte 0x80, is U+20AC and becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}
