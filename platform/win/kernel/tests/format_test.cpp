/*
 * Checks the printf-like functions of the kernel layer: what each directive produces, which
 * formats are refused, where output is cut, and whether a text's directives fit a list of argument
 * kinds. Table rows call Fmt while the table is being built, so the formatting has already run
 * when the loop compares the stored texts. Fmt also holds the returned count against the real
 * length of the text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win_kernel.h"

namespace {

struct Case {
  // Only the label printed when a row fails; the format really used is the one passed to Fmt in
  // the same row.
  const char* fmt;
  std::string expected;
  std::string got;
};

template <typename... A>
std::string Fmt(const char* fmt, const A&... a) {
  char buf[1100];
  const int n = wsprintf(buf, fmt, a...);
  // A refused format leaves an empty text, so for those rows this also demands a result of 0.
  EXPECT_EQ(n, static_cast<int>(std::strlen(buf))) << fmt;
  return buf;
}

TEST(Wsprintf, Directives) {
  const std::string hello = "hello";
  // Without the l prefix an integer is cut to 16 bits: 70000 - 65536 = 4464, and 0xDEADBEEF prints
  // as beef.
  const Case cases[] = {
      {"%d", "-5", Fmt("%d", -5)},
      {"%d of 70000 is 16-bit", "4464", Fmt("%d", 70000)},
      {"%u of -1", "65535", Fmt("%u", -1)},
      {"%i", "42", Fmt("%i", 42)},
      {"%ld", "-70000", Fmt("%ld", -70000)},
      {"%lu of -1", "4294967295", Fmt("%lu", -1)},
      {"%lx", "deadbeef", Fmt("%lx", 0xDEADBEEFu)},
      {"%lX", "DEADBEEF", Fmt("%lX", 0xDEADBEEFu)},
      {"%x is 16-bit", "beef", Fmt("%x", 0xDEADBEEFu)},
      {"%#x", "0x1f", Fmt("%#x", 31)},
      {"%#X", "0X1F", Fmt("%#X", 31)},
      {"%#x of 0", "0", Fmt("%#x", 0)},
      {"%5d", "   42", Fmt("%5d", 42)},
      {"%-5d|", "42   |", Fmt("%-5d|", 42)},
      {"%05d", "-0042", Fmt("%05d", -42)},
      {"%.3d", "007", Fmt("%.3d", 7)},
      {"%08lX", "0000BEEF", Fmt("%08lX", 0xBEEF)},
      {"%s", "hello", Fmt("%s", "hello")},
      {"%s std::string", "hello", Fmt("%s", hello)},
      {"%.3s", "hel", Fmt("%.3s", "hello")},
      {"%-7s|", "hello  |", Fmt("%-7s|", "hello")},
      {"%7s", "  hello", Fmt("%7s", "hello")},
      {"%s null", "(null)", Fmt("%s", static_cast<const char*>(nullptr))},
      {"%c", "A", Fmt("%c", 'A')},
      {"%c of an int", "B", Fmt("%c", 66)},
      {"%d of a char", "65", Fmt("%d", 'A')},
      {"%%", "100%", Fmt("%d%%", 100)},
      {"mixed", "Cannot load language library for module NETWARD !",
       Fmt("Cannot load language library for module %s !", "NETWARD")},
      {"two", "x=1 y=ab", Fmt("x=%u y=%s", 1, "ab")},
      {"extra arguments are ignored", "7", Fmt("%d", 7, 8, "nine")},
      {"bool", "1", Fmt("%d", true)},
      {"CP1252 bytes pass", "Caf\xe9", Fmt("%s", "Caf\xe9")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.fmt;
}

TEST(Wsprintf, RefusesWhatDoesNotMatch) {
  // A refusal drops the whole output, not just the bad directive: "value %s" without an argument
  // does not even leave "value ".
  const Case cases[] = {
      {"%s of a number", "", Fmt("%s", 5)},
      {"%d of a string", "", Fmt("%d", "five")},
      {"too few", "", Fmt("%d %d", 1)},
      {"none", "", Fmt("value %s")},
      {"%f unsupported", "", Fmt("%f", 1)},
      {"%n never", "", Fmt("%n", 1)},
      {"%* unsupported", "", Fmt("%*d", 3, 4)},
      {"trailing %", "", Fmt("50%")},
      {"%-% is no directive", "", Fmt("%-%")},
      {"huge width", "", Fmt("%99999d", 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.fmt;
}

TEST(Wsprintf, OutputIsBounded) {
  const std::string big(3000, 'x');
  char buf[1100];
  EXPECT_EQ(wsprintf(buf, "%s", big.c_str()), 1024) << "the 1024-character limit";
  EXPECT_EQ(std::strlen(buf), 1024u);
  // Passed as an array, the buffer gives its size to the call: 8 bytes hold 7 characters and the
  // NUL.
  char small[8];
  EXPECT_EQ(wsprintf(small, "%s", "a longer text"), 7) << "a char array bounds it too";
  EXPECT_STREQ(small, "a longe");
  // A plain pointer hides the array size, so only the 1024 limit applies. The first number fills 0
  // to 999, the bar is at 1000, and the padding of the second is cut at 1023.
  char* p = buf;
  EXPECT_EQ(wsprintf(p, "%1000d|%1000d", 1, 2), 1024);
  EXPECT_EQ(buf[1023], ' ');
}

TEST(Wsprintf, WvsprintfTakesAPack) {
  const win::FormatArg args[] = {win::FormatArg(3), win::FormatArg("x")};
  char buf[64];
  EXPECT_EQ(wvsprintf(buf, "%u:%s", win::FormatArgs{args, 2}), 3);
  EXPECT_STREQ(buf, "3:x");
  // "3:x" needs 4 bytes with its NUL, so the last character is dropped.
  char small[3];
  EXPECT_EQ(wvsprintf(small, "%u:%s", win::FormatArgs{args, 2}), 2) << "bounded by the array";
  EXPECT_STREQ(small, "3:");
  EXPECT_EQ(win::Format("%ld-%c", 12, 'z'), "12-z");
}

TEST(Wsprintf, FormatMatchesChecksLanguageTexts) {
  using K = win::FormatKind;
  EXPECT_TRUE(win::FormatMatches("Program failed: %u", {K::Integer}));
  EXPECT_TRUE(win::FormatMatches("no directives", {}));
  EXPECT_TRUE(win::FormatMatches("100%% of %s", {K::String}));
  EXPECT_TRUE(win::FormatMatches("%s", {K::String, K::Integer})) << "unused arguments are fine";
  EXPECT_FALSE(win::FormatMatches("Cannot create %s", {K::Integer}));
  EXPECT_FALSE(win::FormatMatches("%s %s", {K::String}));
  EXPECT_FALSE(win::FormatMatches("%lf", {K::Integer}));
  // The explicit length 5 keeps the embedded NUL in the view. Both directives match their
  // arguments, so it is the NUL that gets the text refused; read as a C string it would end after
  // %s and pass.
  EXPECT_FALSE(win::FormatMatches(std::string_view("%s\0%d", 5), {K::String, K::Integer}));
  // The extra parentheses stop the macro from splitting its argument at the commas of the template
  // list.
  EXPECT_TRUE((win::FormatMatchesArgs<const char*, int, int>("%s %d.%d")));
  EXPECT_FALSE((win::FormatMatchesArgs<int>("%s")));
}

}  // namespace
