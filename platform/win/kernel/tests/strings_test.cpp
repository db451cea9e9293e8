/*
 * Pins down the Windows string calls: lengths and bounded copies, comparison, case mapping, and
 * conversion between CP1252 and CP850. The tests are independent and work on small local buffers,
 * checking returned values and the bytes left behind. Within a test, later checks often rely on
 * what an earlier call left in the buffer, so the order of statements matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win_kernel.h"

namespace {

TEST(Strings, CopiesAndLengths) {
  char buf[16];
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(lstrlen("abc"), 3);
  lstrcpy(buf, "abc");
  lstrcat(buf, "def");
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_EQ(lstrcpyn(buf, "abcdef", 4), buf);
  EXPECT_STREQ(buf, "abc") << "n counts the terminator";
  lstrcpyn(buf, "xy", 10);
  EXPECT_STREQ(buf, "xy");
  // A size of 0 leaves no room even for the terminator, so the result is null instead of the
  // buffer.
  EXPECT_EQ(lstrcpyn(buf, "abc", 0), nullptr);
  EXPECT_STREQ(buf, "xy") << "a size of 0 writes nothing";
}

TEST(Strings, ComparisonsByByteValueWithCp1252Case) {
  EXPECT_LT(lstrcmp("abc", "abd"), 0);
  EXPECT_GT(lstrcmp("abc", "ABC"), 0);
  EXPECT_EQ(lstrcmp("", ""), 0);
  EXPECT_LT(lstrcmp("ab", "abc"), 0);
  EXPECT_EQ(lstrcmpi("Trap Agent", "TRAP AGENT"), 0);
  EXPECT_EQ(lstrcmpi("\xe9t\xe9", "\xc9T\xc9"), 0) << "accented letters fold too";
  EXPECT_EQ(lstrcmpi("\x9a", "\x8a"), 0) << "s and S with caron";
  EXPECT_NE(lstrcmpi("\xf7", "\xd7"), 0) << "division and multiplication signs are no letters";
  EXPECT_LT(lstrcmpi("a", "B"), 0);
  // As a signed char 0xE9 would be -23 and sort before 'z' (122); unsigned it is 233 and sorts
  // after.
  EXPECT_GT(lstrcmp("\xe9", "z"), 0) << "bytes above 0x7F compare unsigned";
}

TEST(Strings, AnsiCaseAndNavigation) {
  char s[] = "Gr\xfc\xdf Gott \xff";
  AnsiUpper(s);
  EXPECT_STREQ(s, "GR\xdc\xdf GOTT \x9f") << "sharp s has no capital; y-diaeresis becomes 0x9F";
  AnsiLower(s);
  EXPECT_STREQ(s, "gr\xfc\xdf gott \xff");
  // A 16-bit "pointer" is one character.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t{'q'}))), uintptr_t{'Q'});
  const char* t = "ab";
  EXPECT_EQ(AnsiNext(t), t + 1);
  EXPECT_EQ(AnsiNext(t + 2), t + 2) << "stays on the terminator";
  EXPECT_EQ(AnsiPrev(t, t + 1), t);
  EXPECT_EQ(AnsiPrev(t, t), t);
  EXPECT_TRUE(IsCharAlpha('\xdf'));
  EXPECT_FALSE(IsCharAlpha('1'));
  EXPECT_TRUE(IsCharUpper('\xc0'));
}

TEST(Strings, AnsiOemRoundTripsWhereBothHaveTheCharacter) {
  struct { const char* ansi; const char* oem; } cases[] = {
      {"\xe9", "\x82"},  // é
      {"\xc4", "\x8e"},  // Ä
      {"\xa3", "\x9c"},  // £
      {"\xdf", "\xe1"},  // ß
      {"\xa0", "\xff"},  // no-break space
      {"abc", "abc"},
  };
  for (const auto& c : cases) {
    char oem[8], back[8];
    AnsiToOem(c.ansi, oem);
    EXPECT_STREQ(oem, c.oem) << c.ansi;
    OemToAnsi(oem, back);
    EXPECT_STREQ(back, c.ansi);
  }
  char out[8];
  AnsiToOem("\x80", out);  // the euro sign has no CP850 character
  EXPECT_STREQ(out, "?");
  AnsiToOem("\x8a", out);  // S with caron looks like S
  EXPECT_STREQ(out, "S");
  OemToAnsi("\xc9\xcd\xba", out);  // box drawing becomes + - |
  EXPECT_STREQ(out, "+-|");
  // Every byte round-trips where CP1252 and CP850 share the character.
  int shared = 0;
  for (int c = 1; c < 256; ++c) {
    char a[2] = {static_cast<char>(c), 0}, o[2], b[2];
    AnsiToOem(a, o);
    // A '?' that did not start as '?' means the byte has no OEM counterpart, so it is left out.
    if (o[0] == '?' && c != '?') continue;
    OemToAnsi(o, b);
    // Lookalikes drop out here: 0x8A becomes 'S', comes back as 'S' and is not counted.
    if (b[0] == a[0]) ++shared;
  }
  // 127 bytes from 0x01 to 0x7F, 96 from 0xA0 to 0xFF and the florin sign give 224.
  EXPECT_EQ(shared, 127 + 97) << "ASCII, Latin-1 and the florin sign";
}

}  // namespace
