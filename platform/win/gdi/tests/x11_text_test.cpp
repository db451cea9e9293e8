// The clipboard's text edge to X: CP1252 with "\r\n" one way, UTF-8 with "\n" the other.
#include <gtest/gtest.h>

#include <string>

#include "win_gdi_x11.h"

namespace {
using win::gdi::Cp1252ToUtf8;
using win::gdi::Utf8ToCp1252;

TEST(X11Text, Cp1252ToUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xe9", "caf\xc3\xa9"},
      {"\x80 \x96 \x9f", "\xe2\x82\xac \xe2\x80\x93 \xc5\xb8"},
      {"gap \x81\x8d\x8f\x90\x9d", "gap ?????"},  // the five bytes CP1252 leaves unassigned
      {"a\r\nb\rc\n", "a\nb\rc\n"},             // only CR LF pairs become LF
      {std::string("nul\0here", 8), "nulhere"},
      {"\xff", "\xc3\xbf"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.in), c.out) << c.in;
}

TEST(X11Text, Utf8ToCp1252) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"caf\xc3\xa9", "caf\xe9"},
      {"\xe2\x82\xac\xc5\x93", "\x80\x9c"},
      {"\xe2\x86\x92\xf0\x9f\x98\x80", "??"},        // no CP1252 character: one '?' each
      {"a\nb\r\nc", "a\r\nb\r\nc"},
      {"\xc3", "?"},                                 // cut short
      {"\xc0\xaf", "??"},                            // overlong
      {"\xed\xa0\x80", "?"},                         // a surrogate: one '?' for the sequence
      {"\xf4\x90\x80\x80", "?"},                     // past U+10FFFF
      {"\x80z", "?z"},                               // a stray continuation byte
      {std::string("a\0b", 3), "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1252(c.in), c.out) << c.in;
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string back = Utf8ToCp1252(Cp1252ToUtf8(all));
  // Every assigned byte comes back; "\r" and "\n" apart from one another stay as they were.
  for (char gap : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) all[static_cast<unsigned char>(gap) - 1] = '?';
  all.replace(9, 1, "\r\n");  // a lone "\n" comes back as a line end
  EXPECT_EQ(back, all);
}

}  // namespace
