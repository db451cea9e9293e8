// The typed edits' rules without windows: one character at a time, as the edge cases of each type
// call for.
#include <gtest/gtest.h>

#include "intl_fixture.h"
#include "typed_rules.h"

namespace {

using typed::Typed;
using valfmt_test::IntlTest;

// Wraps the expected text and caret in an optional, so that it compares directly with what
// TypeChar and DeleteChar return; kRefused is the empty one.
std::optional<Typed> T(const char* text, int caret) { return Typed{text, caret}; }
const std::optional<Typed> kRefused = std::nullopt;

TEST(IntegerRules, StylesGiveBaseSizeAndSign) {
  struct Case {
    DWORD style;
    int radix;
    bool isUnsigned;
    DWORD limit;
  };
  // The low byte decides: the lowest two bits choose base 10, 2, 8 or 16, 0x10 makes 8 bits and
  // 0x40 makes 32 with 16 as the default, and 0x80 means unsigned. So 0x92 is octal, 8 bits,
  // unsigned, with limit 255. The high word of the longer values has no influence on these three.
  const Case cases[] = {{0x408100C0, 10, true, 0xFFFFFFFF}, {0x40810080, 10, true, 65535},
                        {0x40810090, 10, true, 255},        {0x0010, 10, false, 127},
                        {0x0003, 16, false, 32767},         {0x0041, 2, false, 2147483647},
                        {0x0092, 8, true, 255}};
  for (const Case& c : cases) {
    typed::IntegerRules r(c.style);
    EXPECT_EQ(r.Radix(), c.radix) << std::hex << c.style;
    EXPECT_EQ(r.IsUnsigned(), c.isUnsigned) << std::hex << c.style;
    EXPECT_EQ(r.Limit(), c.limit) << std::hex << c.style;
  }
}

TEST(IntegerRules, TypedCharactersStayWithinTheLimit) {
  typed::IntegerRules u8(0x40810090), s16(0x0000), hex(0x0083), s8(0x0010);
  EXPECT_EQ(u8.TypeChar("25", 2, '6'), kRefused) << "256 exceeds 255";
  EXPECT_EQ(u8.TypeChar("25", 2, '5'), T("255", 3));
  EXPECT_EQ(u8.TypeChar("25", 0, '1'), T("125", 1)) << "digits are inserted, not overtyped";
  EXPECT_EQ(u8.TypeChar("5", 0, '1'), T("15", 1));
  EXPECT_EQ(u8.TypeChar("12", 2, '-'), kRefused) << "no sign on an unsigned editor";
  EXPECT_EQ(u8.TypeChar("12", 2, 'a'), kRefused);
  // A sign key works on the whole number wherever the caret is. Minus goes to the front and leaves
  // the caret behind it; plus removes a minus and puts the caret at 0.
  EXPECT_EQ(s16.TypeChar("12", 2, '-'), T("-12", 1));
  EXPECT_EQ(s16.TypeChar("-12", 1, '+'), T("12", 0));
  EXPECT_EQ(s16.TypeChar("+12", 3, '-'), T("-12", 1)) << "a sign is turned, not added";
  EXPECT_EQ(s16.TypeChar("3276", 4, '7'), T("32767", 5));
  // The limit applies to the digits alone, so 32768 is too large for 16 bits signed even behind a
  // minus.
  EXPECT_EQ(s16.TypeChar("-3276", 5, '8'), kRefused) << "the sign does not move the limit";
  EXPECT_EQ(s8.TypeChar("-12", 3, '7'), T("-127", 4));
  EXPECT_EQ(hex.TypeChar("f", 1, 'F'), T("fF", 2));
  EXPECT_EQ(hex.TypeChar("fff", 3, 'f'), T("ffff", 4));
  EXPECT_EQ(hex.TypeChar("ffff", 4, '0'), kRefused);
  EXPECT_EQ(hex.TypeChar("1", 1, 'g'), kRefused);
}

TEST(IntegerRules, ValidateReadsLeadingZerosAndSignsAsThePartSays) {
  typed::IntegerRules u8(0x40810090), s16(0);
  // A sign first is valid text even for an unsigned editor; only its key is refused there.
  for (const char* ok : {"0", "000255", "255", "+1"}) EXPECT_TRUE(u8.Validate(ok)) << ok;
  // The empty text is invalid here although Parse reads it as 0, and the eleven digits go beyond
  // even 32 bits, so the check has to cope with numbers that do not fit a DWORD.
  for (const char* bad : {"", "256", "1-", "12a", "99999999999"}) EXPECT_FALSE(u8.Validate(bad)) << bad;
  for (const char* ok : {"-", "+", "-0", "-32767", "+32767", "032767"}) EXPECT_TRUE(s16.Validate(ok)) << ok;
  for (const char* bad : {"-32768", "--1", "3-2"}) EXPECT_FALSE(s16.Validate(bad)) << bad;
}

TEST(IntegerRules, DeleteAndBackspaceKeepANumber) {
  typed::IntegerRules s16(0), u16(0x80);
  // The last argument is true for Backspace and false for Delete. Removing the last digit puts a 0
  // in its place, so a number remains; a sign stays, and the caret then stands between it and the
  // 0.
  EXPECT_EQ(s16.DeleteChar("5", 0, false), T("0", 0)) << "Delete on the only digit";
  EXPECT_EQ(s16.DeleteChar("-5", 2, true), T("-0", 1)) << "Backspace behind -5";
  EXPECT_EQ(s16.DeleteChar("123", 1, true), T("23", 0));
  EXPECT_EQ(s16.DeleteChar("123", 0, true), kRefused) << "nothing before the caret";
  EXPECT_EQ(s16.DeleteChar("123", 3, false), kRefused) << "nothing under it";
  EXPECT_EQ(u16.DeleteChar("65535", 0, false), T("5535", 0));
}

TEST(IntegerRules, ValuesAsTextAndBack) {
  typed::IntegerRules hex(0x0083), u32(0xC0), s16(0), s32(0x40), bin(0x41);
  EXPECT_EQ(hex.Format(255), "ff");
  EXPECT_EQ(hex.Parse("FF"), 255u);
  EXPECT_EQ(u32.Format(4294967295u), "4294967295");
  EXPECT_EQ(u32.Parse("4294967295"), 4294967295u);
  EXPECT_EQ(u32.Parse(""), 0u) << "an empty text is 0";
  // Negative numbers travel as two's complement in the DWORD, so -12 is 4294967284.
  EXPECT_EQ(s16.Parse("-12"), static_cast<DWORD>(-12));
  EXPECT_EQ(s16.Parse("+12"), 12u);
  // The smallest number is written as a difference because 2147483648 does not fit an int before
  // the minus is applied. Format shows it although it lies outside the limit for typing.
  EXPECT_EQ(s32.Format(static_cast<DWORD>(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(bin.Format(5), "101");
  // Shown replaces a text that is no number by "0" but leaves an empty text empty.
  EXPECT_EQ(s16.Shown("12x"), "0");
  EXPECT_EQ(s16.Shown(""), "");
}

// Dates: day-month-year with four-digit years, and the short-date flag (the 32-bit range).
class DateRules : public IntlTest {
 protected:
  void SetUp() override {
    IntlTest::SetUp();
    UseIntl("sShortDate=dd/MM/yyyy\r\n");
  }
  // Constructed with the fixture, before SetUp writes the date format. The tests therefore need
  // rules that take up the format when a method is called.
  typed::DateTimeRules rules{typed::DateTimeRules::Kind::Date, true, true};
};

TEST_F(DateRules, FourDigitYearsTypedFromTheFrontStayWithin1970To2106) {
  struct Case {
    const char* text;
    int caret;
    char ch;
    const char* want;
  };
  // The typed digit first chooses the century, then the year is moved into range. A 1 over the
  // first digit of 2005 means 19xx; 1905 is before 1970, so the tens become 7 and the 5 stays:
  // 1975. A 2 over the first digit of 1999 gives 2000, and a 9 over the second digit of 2099 gives
  // 1999. A 3 in front is left alone, as 3999 shows.
  const Case cases[] = {
      {"31/12/2005", 6, '1', "31/12/1975"}, {"31/12/1999", 6, '2', "31/12/2000"},
      {"31/12/1999", 6, '3', "31/12/3999"}, {"31/12/1999", 7, '0', "31/12/2099"},
      {"31/12/1999", 7, '1', "31/12/2100"}, {"31/12/2099", 7, '9', "31/12/1999"},
      {"31/12/2005", 7, '9', "31/12/1975"}, {"31/12/1950", 6, '2', "31/12/2000"},
      {"31/12/2105", 6, '1', "31/12/1975"}, {"31/12/1905", 7, '1', "31/12/2105"},
  };
  for (const Case& c : cases) {
    const auto r = rules.TypeChar(c.text, c.caret, c.ch);
    ASSERT_TRUE(r) << c.text << " " << c.ch;
    EXPECT_EQ(r->text, c.want) << c.text << " " << c.ch;
    EXPECT_EQ(r->caret, c.caret + 1);
  }
  // Only the last two digits shift: 96 loses its 9 and takes the 7, giving 67, while the century
  // stays.
  EXPECT_EQ(rules.TypeChar("31/12/1996", 10, '7'), T("31/12/1967", 10)) << "behind the year: a shift register";
  EXPECT_FALSE(rules.Check("31/12/3999")) << "the check decides";
  EXPECT_TRUE(rules.Check("31/12/2099"));
}

TEST_F(DateRules, DigitsOvertypeAndSeparatorsAreNotOvertyped) {
  EXPECT_EQ(rules.TypeChar("31/12/1999", 0, '2'), T("21/12/1999", 1));
  // Behind the day (on the separator) the day is a shift register of two digits.
  EXPECT_EQ(rules.TypeChar("31/12/1999", 2, '1'), T("11/12/1999", 2));
  EXPECT_EQ(rules.TypeChar("31/12/1999", 2, '5'), T("15/12/1999", 2));
  EXPECT_EQ(rules.TypeChar("a", 0, 'x'), kRefused) << "letters give no text";
}

TEST_F(IntlTest, DaysAndMonthsWithoutLeadingZeros) {
  UseIntl("sShortDate=d/M/yy\r\n");
  typed::DateTimeRules rules(typed::DateTimeRules::Kind::Date, true, true);
  EXPECT_EQ(rules.TypeChar("5/12/96", 0, '0'), kRefused) << "a one-digit day takes no leading zero";
  // Overtyping makes 05, which this format writes as 5. The text is one character shorter, so the
  // caret stays at 0 instead of moving on.
  EXPECT_EQ(rules.TypeChar("15/12/96", 0, '0'), T("5/12/96", 0)) << "the digit under the caret goes";
  EXPECT_EQ(rules.TypeChar("5/12/96", 1, '3'), T("53/12/96", 2)) << "behind a one-digit day";
  EXPECT_FALSE(rules.Check("53/12/96")) << "which the check refuses";
  EXPECT_EQ(rules.TypeChar("1/12/96", 1, '2'), T("12/12/96", 2));
  // The day 10 shifts to 05 and is written as 5, so the separator moves one place to the left and
  // the caret goes with it.
  EXPECT_EQ(rules.TypeChar("10/12/96", 2, '5'), T("5/12/96", 1)) << "behind 10: the caret moves back";
  EXPECT_EQ(rules.TypeChar("5/1/96", 3, '0'), T("5/10/96", 4)) << "behind a one-digit month";
  EXPECT_EQ(rules.TypeChar("5/12/96", 2, '0'), T("5/2/96", 2)) << "in front of the month";
  EXPECT_EQ(rules.TypeChar("5/12/96", 7, '7'), T("5/12/67", 7)) << "two-digit years shift too";
}

TEST_F(IntlTest, TwelveHourTimesAndTheirDesignators) {
  UseIntl("iTime=0\r\ns1159=AM\r\ns2359=PM\r\niTLZero=0\r\n");
  typed::DateTimeRules rules(typed::DateTimeRules::Kind::Time, false, true);
  // One letter switches the whole designator, and the caret moves on by one.
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 9, 'P'), T("11:30:00 PM", 10));
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 9, 'p'), kRefused) << "designators match exactly";
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 9, 'A'), T("11:30:00 AM", 10));
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 10, 'X'), kRefused);
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 9, '5'), kRefused) << "no digit in the designator";
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 3, '4'), T("11:40:00 AM", 4));
  // The hour 11 would become 01 and is written as 1, as with days that have no leading zero.
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 0, '0'), T("1:30:00 AM", 0)) << "hours have no leading zero";
  EXPECT_EQ(rules.TypeChar("1:30:00 AM", 1, '2'), T("12:30:00 AM", 2)) << "behind one hour digit";
  EXPECT_EQ(rules.TypeChar("10:30:00 AM", 2, '5'), T("5:30:00 AM", 1)) << "behind 10";
  EXPECT_EQ(rules.TypeChar("11:30:00 AM", 8, '7'), T("11:30:07 AM", 8)) << "behind the seconds";
}

TEST_F(IntlTest, DesignatorsThatShareTheirStart) {
  UseIntl("iTime=0\r\ns1159=vorm\r\ns2359=vesp\r\n");
  typed::DateTimeRules rules(typed::DateTimeRules::Kind::Time, false, true);
  // Up to the caret both designators begin with v; the typed e makes "ve", which fits vesp and not
  // vorm. The complete word is then put in, so no mixture of the two can arise.
  EXPECT_EQ(rules.TypeChar("9:00:00 vorm", 9, 'e'), T("9:00:00 vesp", 10)) << "the one that shares more";
  EXPECT_EQ(rules.TypeChar("9:00:00 vesp", 9, 'o'), T("9:00:00 vorm", 10));
  EXPECT_EQ(rules.TypeChar("9:00:00 vorm", 8, 'x'), kRefused);
}

TEST_F(IntlTest, TwentyFourHourTimesWithLeadingZeros) {
  UseIntl(valfmt_test::kIso);
  typed::DateTimeRules rules(typed::DateTimeRules::Kind::Time, false, true);
  EXPECT_EQ(rules.TypeChar("09.30.00", 0, '0'), T("09.30.00", 1)) << "a leading zero is a digit";
  // The hour 09 shifts to 95. TypeChar lets it through, since a further digit can still correct
  // it, and leaves the range to Check.
  EXPECT_EQ(rules.TypeChar("09.30.00", 2, '5'), T("95.30.00", 2)) << "shift register: the check decides";
  EXPECT_FALSE(rules.Check("95.30.00"));
  EXPECT_EQ(rules.Separators(), ".");
}

TEST_F(IntlTest, DateAndTimeWorkOnTheirOwnHalf) {
  UseIntl(valfmt_test::kGerman);
  typed::DateTimeRules rules(typed::DateTimeRules::Kind::DateTime, false, true);
  EXPECT_EQ(rules.TypeChar("03.01.27 6:11:09", 0, '1'), T("13.01.27 6:11:09", 1));
  // The date takes positions 0 to 7 and the time starts at 9. The single hour digit 6 may be
  // overtyped with 0, because midnight is written as 0 on this 24-hour clock.
  EXPECT_EQ(rules.TypeChar("03.01.27 6:11:09", 9, '0'), T("03.01.27 0:11:09", 10)) << "a lone hour digit";
  EXPECT_EQ(rules.TypeChar("03.01.27 6:11:09", 10, '2'), T("03.01.27 62:11:09", 11)) << "behind the hour";
  EXPECT_EQ(rules.TypeChar("03.01.27 6:11:09", 14, '5'), T("03.01.27 6:11:59", 15));
  EXPECT_EQ(rules.Separators(), ".:");
  EXPECT_TRUE(rules.Check("03.01.27 6:11:09"));
}

TEST(IpxRules, ShortNetworkForm) {
  typed::IpxRules r(false);
  // A network of 0 is a placeholder: the first digit typed behind it replaces it, in capitals, and
  // the caret stays behind the one digit that remains.
  EXPECT_EQ(r.TypeChar("0:000000000000", 1, 'a'), T("A:000000000000", 1));
  EXPECT_EQ(r.TypeChar("0:000000000000", 0, '0'), T("0:000000000000", 1));
  EXPECT_EQ(r.TypeChar("A:000000000000", 1, '1'), T("A1:000000000000", 2));
  EXPECT_EQ(r.TypeChar("12345678:000000000000", 8, '9'), T("23456789:000000000000", 8))
      << "a ninth digit drops the first";
  // The caret is at the end of the text, 1 + 1 + 12 = 14. The node keeps its twelve digits by
  // dropping the first as the new one comes in.
  EXPECT_EQ(r.TypeChar("0:000000000000", 14, 'f'), T("0:00000000000F", 14)) << "behind the node";
  EXPECT_EQ(r.TypeChar("0:000000000000", 2, 'b'), T("0:B00000000000", 3));
  EXPECT_EQ(r.TypeChar("0:000000000000", 2, 'g'), kRefused);
  EXPECT_EQ(r.TypeChar("0:000000000000", 2, ':'), kRefused);
  for (const char* ok : {"0:000000000000", "FFFFFFFF:FFFFFFFFFFFF", "1a:00001B2C3D4E"}) EXPECT_TRUE(r.Check(ok)) << ok;
  // The network has one to eight digits without leading zeros, and the node exactly twelve. Two of
  // the texts have the right length but hold a blank where a digit belongs.
  for (const char* bad : {"00:000000000000", "0:00000000000", "0:0000000000000", "0:00000000000 ", "0: 00000000000",
                          "00000000:000000000000", "123456789:000000000000", ":000000000000", ""})
    EXPECT_FALSE(r.Check(bad)) << bad;
}

TEST(IpxRules, FullNetworkForm) {
  typed::IpxRules r(true);
  EXPECT_EQ(r.Blank(), "00000000:000000000000");
  EXPECT_EQ(r.TypeChar("00000000:000000000000", 0, 'c'), T("C0000000:000000000000", 1));
  EXPECT_EQ(r.TypeChar("00000000:000000000000", 8, '1'), T("00000001:000000000000", 8))
      << "behind the network: it shifts";
  EXPECT_TRUE(r.Check("0000001F:00001B2C3D4E"));
  // In this form the network needs all eight digits, so the shortened 1F that the other form would
  // accept fails.
  EXPECT_FALSE(r.Check("1F:00001B2C3D4E"));
}

TEST(CurrencyRules, PrefixFormWithDollar) {
  // The three settings are the decimal separator, the symbol and whether the symbol stands in
  // front. A blank between symbol and amount is part of the symbol.
  typed::CurrencyRules r({'.', "$", true});
  EXPECT_EQ(r.ZeroAmount(), "$0.00");
  EXPECT_EQ(r.Format(5, 0), "$5.00");
  EXPECT_EQ(r.Format(5, 107), "$5.07") << "cents above 99 are taken modulo 100";
  EXPECT_EQ(r.Parse("$5.00"), 500u);
  // 4294967295 cents is the largest DWORD. Check stops lower, at 42949671.99, so that whatever
  // cents go with the highest units the sum still fits.
  EXPECT_EQ(r.Parse("$42949672.95"), 4294967295u);
  EXPECT_EQ(r.TypeChar("$12.50", 3, '3'), T("$123.50", 4)) << "before the separator the units grow";
  // 429496719 would exceed the limit for the units, so the first digit is dropped to make
  // 29496719. The length is unchanged and so is the caret.
  EXPECT_EQ(r.TypeChar("$42949671.00", 9, '9'), T("$29496719.00", 9)) << "past the limit the first digit goes";
  // The cents 50 lose the 5 and take the 7, which gives 07.
  EXPECT_EQ(r.TypeChar("$12.50", 6, '7'), T("$12.07", 6)) << "at the end the cents shift";
  EXPECT_EQ(r.TypeChar("$12.50", 1, '9'), T("$92.50", 2));
  EXPECT_EQ(r.TypeChar("$0.00", 1, '5'), T("$5.00", 2));
  // Appending to 0 gives 05; the leading zero goes, so the caret stays at 2, behind the 5.
  EXPECT_EQ(r.TypeChar("$0.00", 2, '5'), T("$5.00", 2)) << "units appended, the zero goes";
  EXPECT_EQ(r.TypeChar("$12.50", 5, '9'), T("$12.59", 6));
  EXPECT_EQ(r.TypeChar("$12.50", 0, '9'), T("$19.50", 3)) << "a caret in the symbol counts from behind it";
  EXPECT_EQ(r.TypeChar("$12.50", 3, 'x'), kRefused);
  // Overwrites the digit with 0 and moves on instead of closing the gap, which keeps two digits of
  // cents. On the symbol or the separator it refuses.
  EXPECT_EQ(r.ZeroUnderCaret("$12.50", 4), T("$12.00", 5));
  EXPECT_EQ(r.ZeroUnderCaret("$12.50", 0), kRefused) << "the symbol is no digit";
  EXPECT_EQ(r.ZeroUnderCaret("$12.50", 3), kRefused);
  for (const char* ok : {"$0.00", "$42949671.99", "$012.50"}) EXPECT_TRUE(r.Check(ok)) << ok;
  for (const char* bad : {"$42949672.00", "$12.5", "$12.500", "12.50", "$ 12.50", "$12. 5", "$12.50$", "$-5.00",
                          "$.50", "$12,50", ""})
    EXPECT_FALSE(r.Check(bad)) << bad;
}

TEST(CurrencyRules, SuffixFormWithABlankBeforeTheSymbol) {
  typed::CurrencyRules r({',', " DM", false});
  EXPECT_EQ(r.ZeroAmount(), "0,00 DM");
  EXPECT_EQ(r.Parse("12,50 DM"), 1250u);
  EXPECT_EQ(r.TypeChar("12,50 DM", 2, '3'), T("123,50 DM", 3));
  // The amount ends at position 5, where the cents shift; from there on the positions belong to
  // the blank and the symbol.
  EXPECT_EQ(r.TypeChar("12,50 DM", 5, '7'), T("12,07 DM", 5)) << "the end of the amount is before the symbol";
  EXPECT_EQ(r.TypeChar("12,50 DM", 6, '7'), kRefused) << "inside the symbol";
  EXPECT_TRUE(r.Check("0,00 DM"));
  EXPECT_FALSE(r.Check("0,00DM"));
  EXPECT_FALSE(r.Check("0,0 DM"));
}

TEST(CurrencyRules, ASymbolWithAPercentSignIsNoDirective) {
  // The percent sign has to survive formatting, checking and parsing as plain text. Were it used
  // as part of a printf format, it would be taken for the start of a directive.
  typed::CurrencyRules r({'.', "%", false});
  EXPECT_EQ(r.Format(3, 5), "3.05%");
  EXPECT_TRUE(r.Check("3.05%"));
  EXPECT_EQ(r.Parse("3.05%"), 305u);
}

TEST_F(IntlTest, CurrencySettingsAsWindowsReadsThem) {
  struct Case {
    const char* intl;
    const char* zero;
  };
  // The ISO setting puts a blank behind its leading symbol. In the last case iCurrency=1 means
  // behind the amount without a blank, and the symbol is cut to its first nine characters.
  const Case cases[] = {{valfmt_test::kUs, "$0.00"},
                        {valfmt_test::kGerman, "0,00 DM"},
                        {valfmt_test::kIso, "kr 0,00"},
                        {"sCurrency=EURO-DOLLARS\r\niCurrency=1\r\n", "0.00EURO-DOLL"}};
  for (const Case& c : cases) {
    UseIntl(c.intl);
    EXPECT_EQ(typed::CurrencyRules(typed::CurrencySettings::FromProfile()).ZeroAmount(), c.zero);
  }
}

}  // namespace
