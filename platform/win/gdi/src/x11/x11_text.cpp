// CP1252 with "\r\n" inside the session, UTF-8 with "\n" on the X side.
#include <cstdint>
#include <string>

#include "win_gdi_x11.h"

namespace win::gdi {
namespace {

// 0x80 to 0x9F; 0 where CP1252 has no character.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void PutUtf8(char32_t u, std::string& out) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

char ToCp1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] && kHigh[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

// The next character of UTF-8 text at i (advancing i); a byte that starts no valid sequence is
// one '?' (U+FFFD here).
char32_t NextUtf8(const std::string& s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (more < 0) return 0xFFFD;
  char32_t u = b & (0x3F >> more);
  const size_t start = i;
  for (int k = 0; k < more; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      i = start;
      return 0xFFFD;
    }
    u = u << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  const char32_t least[4] = {0, 0x80, 0x800, 0x10000};
  if (u < least[more] || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return 0xFFFD;
  return u;
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c >= 0x80 && c < 0xA0) {
      const char16_t u = kHigh[c - 0x80];
      if (u) PutUtf8(u, out);
      else out += '?';
      continue;
    }
    PutUtf8(c, out);
  }
  return out;
}

std::string Utf8ToCp1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t u = NextUtf8(text, i);
    if (u == 0) continue;
    if (u == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += ToCp1252(u);
  }
  return out;
}

}  // namespace win::gdi
