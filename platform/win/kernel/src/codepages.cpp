/*
 * Converts single bytes between CP1252, CP850 and Unicode, folds case, and narrows UTF-8 to
 * CP1252. The two arrays of high characters are the source data: the byte-to-Unicode functions
 * read them directly, and CodepageTables derives the reverse maps and the byte-to-byte tables from
 * those functions on first use. Conversions from byte to byte give a look-alike or '?' when there
 * is no counterpart, while conversions from Unicode report failure instead.
 */
#include "codepages.h"

#include <array>
#include <unordered_map>

namespace win::cp {

namespace {

// 0x80..0x9F of CP1252; 0xA0..0xFF are Latin-1.
constexpr char32_t k1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// 0x80..0xFF of CP850.
constexpr char32_t k850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0};

// Look-alikes for characters that the other code page lacks.
char32_t LookAlike(char32_t u) {
  // Each replacement exists in both code pages, so one substitution is enough for the lookup that
  // follows. The bullet is the one case that gives a non-ASCII character: CP1252 0x95 becomes
  // U+00B7, which is 0xFA in CP850.
  switch (u) {
    case 0x201A: return ',';
    case 0x201E: case 0x201C: case 0x201D: return '"';
    case 0x2018: case 0x2019: case 0x2039: case 0x203A: return '\'';
    case 0x2026: return '.';
    case 0x2013: case 0x2014: case 0x2500: case 0x2550: return '-';
    case 0x02DC: return '~';
    case 0x02C6: return '^';
    case 0x2022: return 0x00B7;
    case 0x0160: return 'S';
    case 0x0161: return 's';
    case 0x017D: return 'Z';
    case 0x017E: return 'z';
    case 0x0178: return 'Y';
    case 0x0152: return 'O';
    case 0x0153: return 'o';
    case 0x0131: return 'i';
    case 0x2017: return '_';
    case 0x2502: case 0x2551: return '|';
    case 0x2591: case 0x2592: case 0x2593: case 0x2588: case 0x2584: case 0x2580: case 0x25A0:
      return '#';
    default:
      // The remaining box-drawing corners and junctions.
      if (u >= 0x2500 && u <= 0x257F) return '+';
      return '?';
  }
}

struct Tables {
  std::array<uint8_t, 256> toOem{}, toAnsi{}, upper{}, lower{};
  std::unordered_map<char32_t, uint8_t> from1252, from850;
};

// Built once, by the first caller. The initializer may call only the byte-to-Unicode functions,
// because anything that came back here would re-enter the static's own initialization.
const Tables& CodepageTables() {
  static const Tables t = [] {
    Tables t;
    for (int c = 0; c < 256; ++c) {
      // A 0 marks a byte without a character, except for byte 0 itself, which really is NUL. The
      // undefined bytes stay out of the map, so UnicodeToCp1252(0x81) is -1.
      if (char32_t u = Cp1252ToUnicode(static_cast<uint8_t>(c)); u || c == 0)
        t.from1252.emplace(u, static_cast<uint8_t>(c));
      t.from850.emplace(Cp850ToUnicode(static_cast<uint8_t>(c)), static_cast<uint8_t>(c));
    }
    auto convert = [](const auto& from, char32_t u) -> uint8_t {
      for (int tries = 0; tries < 3; ++tries) {
        if (auto it = from.find(u); it != from.end()) return it->second;
        u = LookAlike(u);
      }
      return '?';
    };
    for (int c = 0; c < 256; ++c) {
      const uint8_t b = static_cast<uint8_t>(c);
      const char32_t a = Cp1252ToUnicode(b);
      // Undefined bytes must be caught before the lookup: their 0 would match NUL, and a 0x81 in
      // the text would end the string early. CP850 defines every byte, so the next line needs no
      // such test.
      t.toOem[c] = a || c == 0 ? convert(t.from850, a) : '?';
      t.toAnsi[c] = convert(t.from1252, Cp850ToUnicode(b));
      // Bytes outside the pairs below map to themselves in both directions, such as digits and the
      // sharp s (0xDF).
      t.upper[c] = t.lower[c] = b;
    }
    // Letters of CP1252: a-z, the Latin-1 pairs 0xE0..0xFE (but not the division sign), and
    // the pairs š/Š, œ/Œ, ž/Ž, ÿ/Ÿ.
    auto pair = [&](uint8_t lo, uint8_t up) {
      t.upper[lo] = up;
      t.lower[up] = lo;
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(static_cast<uint8_t>(c), static_cast<uint8_t>(c - 32));
    // 0xFF is left out because 0xFF - 32 is 0xDF, the sharp s; its capital is at 0x9F and is
    // paired below.
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) pair(static_cast<uint8_t>(c), static_cast<uint8_t>(c - 32));
    pair(0x9A, 0x8A);
    pair(0x9C, 0x8C);
    pair(0x9E, 0x8E);
    pair(0xFF, 0x9F);
    return t;
  }();
  return t;
}

}  // namespace

char32_t Cp1252ToUnicode(uint8_t c) {
  if (c < 0x80 || c >= 0xA0) return c;
  return k1252High[c - 0x80];
}

char32_t Cp850ToUnicode(uint8_t c) { return c < 0x80 ? c : k850High[c - 0x80]; }

int UnicodeToCp1252(char32_t u) {
  auto it = CodepageTables().from1252.find(u);
  return it == CodepageTables().from1252.end() ? -1 : it->second;
}

int UnicodeToCp850(char32_t u) {
  auto it = CodepageTables().from850.find(u);
  return it == CodepageTables().from850.end() ? -1 : it->second;
}

uint8_t AnsiToOemChar(uint8_t c) { return CodepageTables().toOem[c]; }
uint8_t OemToAnsiChar(uint8_t c) { return CodepageTables().toAnsi[c]; }
uint8_t UpperAnsi(uint8_t c) { return CodepageTables().upper[c]; }
uint8_t LowerAnsi(uint8_t c) { return CodepageTables().lower[c]; }

// Writes *out only on success, so a failed call leaves the caller's string as it was.
bool Utf8ToCp1252(const std::string& in, std::string* out) {
  std::string r;
  for (size_t i = 0; i < in.size();) {
    const auto c = static_cast<uint8_t>(in[i]);
    char32_t u;
    int n;
    // The lead byte gives the sequence length and its own payload bits; a continuation byte in
    // this position matches no branch and fails.
    if (c < 0x80) { u = c; n = 1; }
    else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; n = 2; }
    else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; n = 3; }
    else if ((c & 0xF8) == 0xF0) { u = c & 0x07; n = 4; }
    else return false;
    // Must precede the loop, which reads up to in[i + n - 1].
    if (i + n > in.size()) return false;
    for (int k = 1; k < n; ++k) {
      const auto d = static_cast<uint8_t>(in[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 starts with u = 3 and gives 3 << 6 | 0x29 =
      // 0xE9.
      u = u << 6 | (d & 0x3F);
    }
    const int b = UnicodeToCp1252(u);
    if (b < 0) return false;
    r.push_back(static_cast<char>(b));
    i += n;
  }
  *out = std::move(r);
  return true;
}

}  // namespace win::cp
