// CP1252 with "\r\n" inside the session, UTF-8 with "\n" on the X side.
#include <cstdint>
#include <string>

#include "codepages.h"
#include "win_gdi_x11.h"
#include "win_strings.h"

namespace win::gdi {
namespace {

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
  // The session's line ends and NULs go, and the bytes CP1252 leaves unassigned become '?', before
  // KERNEL's conversion.
  std::string ansi;
  ansi.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) continue;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    ansi += win::cp::Cp1252ToUnicode(c) ? static_cast<char>(c) : '?';
  }
  return win::AnsiToUtf8(ansi);
}

std::string Utf8ToCp1252(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t u = NextUtf8(text, i);
    if (u == 0) continue;
    if (u == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    const int b = win::cp::UnicodeToCp1252(u);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

}  // namespace win::gdi
