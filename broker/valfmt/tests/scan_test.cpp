/*
 * Pins down how _QV_SSCANF reads numbers: ranges, signs, widths, literals and the types of its
 * destinations. The result counts the items stored, and a number out of range is refused instead
 * of wrapped or clamped. Many cases give the variable a start value first and check it afterwards,
 * so a refusal must also leave the destination untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "valfmt.h"

namespace {

struct LongCase {
  const char* text;
  int stored;
  LONG value;
};

TEST(QvSscanf, SignedLongTakesTheFull32BitRangeAndNoMore) {
  // In refused rows the value is 99, the variable's start value. The negative side reaches one
  // further than the positive, to -2147483648.
  const LongCase cases[] = {
      {"42", 1, 42},
      {"  -17", 1, -17},
      {"+5", 1, 5},
      {"2147483647", 1, 2147483647},
      {"-2147483648", 1, INT32_MIN},
      {"2147483648", 0, 99},    // one past the range: not stored
      {"-2147483649", 0, 99},
      {"99999999999999999999", 0, 99},
      {"12abc", 1, 12},         // the number is what was read; the rest is left
      {"abc", 0, 99},
      {"-", 0, 99},
      {"", 0, 99},
  };
  for (const auto& c : cases) {
    LONG v = 99;
    EXPECT_EQ(_QV_SSCANF(c.text, "%ld", &v), c.stored) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

struct UnsignedCase {
  const char* text;
  int stored;
  DWORD value;
};

TEST(QvSscanf, UnsignedLongRefusesSignsAndOverflowThatTheCLibraryWraps) {
  // Wrapping would turn 4294967296 into 0 and -1 into 4294967295; both must instead leave the
  // start value 7. Even a plus sign is refused, though leading white space is skipped.
  const UnsignedCase cases[] = {
      {"0", 1, 0},
      {"4294967295", 1, 0xFFFFFFFFu},
      {"4294967296", 0, 7},
      {"-1", 0, 7},
      {"+1", 0, 7},
      {"\t 300", 1, 300},
  };
  for (const auto& c : cases) {
    DWORD v = 7;
    EXPECT_EQ(_QV_SSCANF(c.text, "%lu", &v), c.stored) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(QvSscanf, DottedQuadCountsTheItemsStoredBeforeAMismatch) {
  DWORD a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(_QV_SSCANF("10.0.0.7", "%lu.%lu.%lu.%lu", &a, &b, &c, &d), 4);
  EXPECT_EQ(a, 10u);
  EXPECT_EQ(d, 7u);
  EXPECT_EQ(_QV_SSCANF("1.2.3", "%lu.%lu.%lu.%lu", &a, &b, &c, &d), 3);
  // The comma fails to match the literal point, so scanning stops after the first item; in the
  // next call the sign stops the second number.
  EXPECT_EQ(_QV_SSCANF("1,2.3.4", "%lu.%lu.%lu.%lu", &a, &b, &c, &d), 1);
  EXPECT_EQ(_QV_SSCANF("1.-2.3.4", "%lu.%lu.%lu.%lu", &a, &b, &c, &d), 1);
}

TEST(QvSscanf, HexTakesDigitsOfEitherCaseButNoPrefix) {
  UINT v = 0;
  EXPECT_EQ(_QV_SSCANF("ff", "%x", &v), 1);
  EXPECT_EQ(v, 0xFFu);
  EXPECT_EQ(_QV_SSCANF("A0", "%X", &v), 1);
  EXPECT_EQ(v, 0xA0u);
  EXPECT_EQ(_QV_SSCANF("0x1F", "%x", &v), 1);  // the 0 only: "x" is no hex digit
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(_QV_SSCANF("10000", "%x", &v), 0);  // past 16 bits without 'l'
  DWORD w = 0;
  EXPECT_EQ(_QV_SSCANF("deadBEEF", "%lx", &w), 1);
  EXPECT_EQ(w, 0xDEADBEEFu);
}

TEST(QvSscanf, WidthLimitsTheCharactersOfOneNumber) {
  UINT hi = 0, lo = 0;
  // Without the width the first %x would take all of FF00 and leave nothing for the second.
  EXPECT_EQ(_QV_SSCANF("FF00", "%2x%2x", &hi, &lo), 2);
  EXPECT_EQ(hi, 0xFFu);
  EXPECT_EQ(lo, 0u);
}

TEST(QvSscanf, WithoutLNumbersAre16Bit) {
  SHORT s = 0;
  EXPECT_EQ(_QV_SSCANF("-32768", "%d", &s), 1);
  EXPECT_EQ(s, -32768);
  EXPECT_EQ(_QV_SSCANF("32768", "%d", &s), 0);
  WORD u = 0;
  EXPECT_EQ(_QV_SSCANF("65535", "%u", &u), 1);
  EXPECT_EQ(u, 65535);
  EXPECT_EQ(_QV_SSCANF("65536", "%u", &u), 0);
}

TEST(QvSscanf, LiteralsAndWhiteSpaceInTheFormat) {
  LONG a = 0, b = 0;
  // %% matches a percent sign and stores nothing, so two items are counted. One blank in the
  // format matches both blanks before the 8.
  EXPECT_EQ(_QV_SSCANF("7 %  8", "%ld %% %ld", &a, &b), 2);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(_QV_SSCANF("(5)", "(%ld)", &a), 1);
  EXPECT_EQ(a, 5);
}

TEST(QvSscanf, ADestinationOfTheWrongTypeRefusesTheWholeCall) {
  LONG l = 1;
  SHORT s = 2;
  DWORD u = 3;
  // The first %ld fits its destination, yet l keeps its 1: a mismatch further on prevents the
  // earlier store too.
  EXPECT_EQ(_QV_SSCANF("5 6", "%ld %ld", &l, &s), 0);  // %ld into 16 bits
  EXPECT_EQ(l, 1);
  EXPECT_EQ(_QV_SSCANF("5", "%ld", &u), 0);  // signed into unsigned
  EXPECT_EQ(_QV_SSCANF("5", "%lu", &l), 0);
  EXPECT_EQ(_QV_SSCANF("5 6", "%ld %ld", &l), 0);  // a directive without a destination
  EXPECT_EQ(_QV_SSCANF("5", "%s", &l), 0);         // a directive the readers lack
  EXPECT_EQ(l, 1);
  EXPECT_EQ(_QV_SSCANF("5", "%ld", static_cast<LONG*>(nullptr)), 0);
  EXPECT_EQ(_QV_SSCANF(nullptr, "%ld", &l), 0);
}

}  // namespace
