/*
 * Compares the texts valfmt writes for numbers, prices, IPX addresses and INI colours with fixed
 * expectations, and reads the last two back. Each locale test installs settings with UseIntl
 * before it formats, runs its whole table under them and picks the expected text through
 * Three::For. Several refusal cases preload the destination, which shows whether a failure clears
 * it or leaves it alone. The scanning test uses no locale settings.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "intl_fixture.h"
#include "valfmt.h"

namespace {

using valfmt_test::IntlTest;
using valfmt_test::kGerman;
using valfmt_test::kIso;
using valfmt_test::kUs;

struct Three {
  const char *us, *german, *iso;
  // Compares pointers, not characters: the argument has to be the kUs or kGerman constant itself,
  // and any other pointer gets the iso text.
  const char* For(const char* intl) const { return intl == kUs ? us : intl == kGerman ? german : iso; }
};

TEST_F(IntlTest, DwordsAreGroupedInThousands) {
  const std::pair<DWORD, Three> cases[] = {
      {0, {"0", "0", "0"}},
      {999, {"999", "999", "999"}},
      {1000, {"1,000", "1.000", "1 000"}},
      {4294967295u, {"4,294,967,295", "4.294.967.295", "4 294 967 295"}},
  };
  for (const char* intl : {kUs, kGerman, kIso}) {
    UseIntl(intl);
    for (const auto& [n, want] : cases) {
      char buf[valfmt::kMaxNumberText + 1];
      EXPECT_TRUE(QV_FORMATDWORD_N2S(buf, n));
      EXPECT_STREQ(buf, want.For(intl));
    }
  }
}

TEST_F(IntlTest, DoublesInTheLocalForm) {
  struct Case {
    double v;
    int flag;
    Three want;
  };
  // Flag 1 groups the thousands, but exponent forms stay ungrouped. Texts carry at most 15
  // significant digits, so 0.1 + 0.2, a double slightly above 0.3, becomes .3. Negative zero loses
  // its sign.
  const Case cases[] = {
      {0.0, 0, {"0", "0", "0"}},
      {-0.0, 0, {"0", "0", "0"}},
      {0.5, 0, {".5", "0,5", "0,5"}},
      {-0.25, 0, {"-.25", "-0,25", "-0,25"}},
      {1234567.5, 0, {"1234567.5", "1234567,5", "1234567,5"}},
      {1234567.5, 1, {"1,234,567.5", "1.234.567,5", "1 234 567,5"}},
      {-1e20, 1, {"-1e+20", "-1e+20", "-1e+20"}},
      {0.1 + 0.2, 0, {".3", "0,3", "0,3"}},
      {-DBL_MAX, 1, {"-1.79769313486232e+308", "-1,79769313486232e+308", "-1,79769313486232e+308"}},
      {1e-300, 0, {"1e-300", "1e-300", "1e-300"}},
  };
  for (const char* intl : {kUs, kGerman, kIso}) {
    UseIntl(intl);
    for (const Case& c : cases) {
      char buf[valfmt::kMaxNumberText + 1];
      EXPECT_TRUE(QV_FORMATDOUBLE_N2S(buf, c.v, c.flag)) << c.v;
      EXPECT_STREQ(buf, c.want.For(intl)) << c.v;
    }
    // Starts as "x" so that the empty text after NAN is known to come from the call.
    char buf[valfmt::kMaxNumberText + 1] = "x";
    EXPECT_FALSE(QV_FORMATDOUBLE_N2S(buf, NAN, 0));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(QV_FORMATDOUBLE_N2S(buf, INFINITY, 0));
  }
}

TEST_F(IntlTest, PricesWithSymbolPlacementAndDigits) {
  struct Case {
    DWORD hundredths;
    int flag;
    Three want;
  };
  // The DWORD counts hundredths: 5 is padded to 0.05, and 4294967295 is 42949672.95. Flag 0 drops
  // the grouping but keeps the symbol.
  const Case cases[] = {
      {0, 1, {"$0.00", "0,00 DM", "kr 0,00"}},
      {5, 1, {"$0.05", "0,05 DM", "kr 0,05"}},
      {123456, 1, {"$1,234.56", "1.234,56 DM", "kr 1 234,56"}},
      {123456, 0, {"$1234.56", "1234,56 DM", "kr 1234,56"}},
      {4294967295u, 1, {"$42,949,672.95", "42.949.672,95 DM", "kr 42 949 672,95"}},
  };
  for (const char* intl : {kUs, kGerman, kIso}) {
    UseIntl(intl);
    for (const Case& c : cases) {
      char buf[valfmt::kMaxNumberText + 1];
      EXPECT_TRUE(QV_PRICEDWORD_N2S(buf, c.hundredths, c.flag));
      EXPECT_STREQ(buf, c.want.For(intl));
    }
  }
  // Fewer digits round the hundredths half up; the longest symbol still fits.
  UseIntl("iCurrDigits=1\r\nsCurrency=EURO-DOLL\r\niCurrency=1\r\n");
  char buf[valfmt::kMaxNumberText + 1];
  // 12.95 at one digit carries into the whole part and gives 13.0, while 12.94 gives 12.9.
  // iCurrency=1 puts the symbol behind without a blank, 3 with one.
  QV_PRICEDWORD_N2S(buf, 1295, 1);
  EXPECT_STREQ(buf, "13.0EURO-DOLL");
  QV_PRICEDWORD_N2S(buf, 1294, 1);
  EXPECT_STREQ(buf, "12.9EURO-DOLL");
  UseIntl("iCurrDigits=0\r\nsCurrency=EURO-DOLL\r\niCurrency=3\r\n");
  // Rounding by adding 50 hundredths in 32 bits would wrap 4294967295 to 49 and print 0, so this
  // row guards the top of the range.
  QV_PRICEDWORD_N2S(buf, 4294967295u, 1);
  EXPECT_STREQ(buf, "42,949,673 EURO-DOLL");
  QV_PRICEDWORD_N2S(buf, 149, 1);
  EXPECT_STREQ(buf, "1 EURO-DOLL");
}

TEST_F(IntlTest, IpxAddressesInBothNetworkForms) {
  struct Case {
    std::array<BYTE, 10> address;
    const char* full;
    const char* shortForm;
  };
  // Four network bytes, high byte first, then six node bytes. The short form strips leading zeros
  // from the network alone, down to one digit: 0000001F becomes 1F, while the node keeps all 12
  // digits.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "00000000:000000000000", "0:000000000000"},
      {{0, 0, 0, 0x1F, 0, 0, 0x1B, 0x2C, 0x3D, 0x4E}, "0000001F:00001B2C3D4E", "1F:00001B2C3D4E"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "FFFFFFFF:FFFFFFFFFFFF", "FFFFFFFF:FFFFFFFFFFFF"},
      {{0x12, 0x34, 0x56, 0x78, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF}, "12345678:0A0B0C0D0E0F", "12345678:0A0B0C0D0E0F"},
  };
  for (const Case& c : cases) {
    char buf[25];
    EXPECT_TRUE(QV_IPXADDRESS_N2S(buf, c.address.data(), TRUE));
    EXPECT_STREQ(buf, c.full);
    EXPECT_TRUE(QV_IPXADDRESS_N2S(buf, c.address.data(), FALSE));
    EXPECT_STREQ(buf, c.shortForm);
    for (const char* text : {c.full, c.shortForm}) {
      std::array<BYTE, 10> back;
      back.fill(0xEE);
      EXPECT_TRUE(QV_IPXADDRESS_S2N(back.data(), text)) << text;
      EXPECT_EQ(back, c.address) << text;
    }
  }
  std::array<BYTE, 10> back;
  EXPECT_TRUE(QV_IPXADDRESS_S2N(back.data(), "1f:00001b2c3d4e")) << "either case";
  EXPECT_EQ(back[3], 0x1F);
  // The network takes 1 to 8 hex digits and the node exactly 12, with one colon between them and
  // no blanks.
  for (const char* bad : {"", ":000000000000", "123456789:000000000000", "1:00000000000", "1:0000000000000",
                          "1:00000000000G", "1 :000000000000", "1: 00000000000", "1:000000000000 ", "G:000000000000",
                          "1-000000000000", "1:0000:00000000"}) {
    back.fill(0xEE);
    EXPECT_FALSE(QV_IPXADDRESS_S2N(back.data(), bad)) << bad;
    // A refused text leaves ten zero bytes, not the earlier 0xEE.
    EXPECT_EQ(back, (std::array<BYTE, 10>{})) << bad;
  }
  char buf[25];
  EXPECT_FALSE(QV_IPXADDRESS_N2S(buf, nullptr, TRUE));
}

TEST_F(IntlTest, IniColoursAreThreeNumbers) {
  const std::string ini = dir_ + "/COLOURS.INI";
  // A COLORREF is 0x00BBGGRR, so 0x00C08040 has red 0x40, green 0x80 and blue 0xC0, stored as 64
  // 128 192. The reads below need this entry, hence ASSERT.
  ASSERT_TRUE(QV_WRITEINICOLOR_CR("Threshold", "Background", 0x00C08040, ini.c_str()));
  COLORREF c = 0;
  EXPECT_TRUE(QV_GETINICOLOR_CR("Threshold", "Background", &c, ini.c_str()));
  EXPECT_EQ(c, 0x00C08040u);
  char text[32];
  GetPrivateProfileString("Threshold", "Background", "", text, sizeof text, ini.c_str());
  EXPECT_STREQ(text, "64 128 192");
  EXPECT_FALSE(QV_WRITEINICOLOR_CR("Threshold", "Foreground", 0x80000000, ini.c_str())) << "no RGB colour";
  for (const char* bad : {"", "1 2", "1 2 3 4", "256 0 0", "-1 0 0", "a b c", "1,2,3"}) {
    WritePrivateProfileString("Threshold", "Bad", bad, ini.c_str());
    // Three numbers from 0 to 255 can't produce a value with the high byte set, so finding it
    // again proves that nothing was stored.
    c = 0x80000000;
    EXPECT_FALSE(QV_GETINICOLOR_CR("Threshold", "Bad", &c, ini.c_str())) << bad;
    EXPECT_EQ(c, 0x80000000u) << "left as it was";
  }
  EXPECT_FALSE(QV_GETINICOLOR_CR("Threshold", "Missing", &c, ini.c_str()));
}

TEST(QvSscanfChar, PercentCTakesOneCharacterWithoutSkippingBlanks) {
  DWORD units = 0;
  WORD cents = 0;
  char c = 0;
  // A closing %c tells whether anything follows the price: 2 means the text ended with the cents,
  // 3 that one more character was there.
  EXPECT_EQ(_QV_SSCANF("$12.50", "$%lu.%02u%c", &units, &cents, &c), 2) << "nothing behind: %c stores nothing";
  EXPECT_EQ(units, 12u);
  EXPECT_EQ(cents, 50);
  EXPECT_EQ(_QV_SSCANF("$12.50 ", "$%lu.%02u%c", &units, &cents, &c), 3);
  EXPECT_EQ(c, ' ');
  EXPECT_EQ(_QV_SSCANF("x", "%c", &units), 0) << "a %c into a number";
  EXPECT_EQ(_QV_SSCANF("5", "%u", &c), 0) << "a number into a char";
  EXPECT_EQ(_QV_SSCANF("ab", "%2c", &c), 0) << "a width asks for a string";
}

}  // namespace
