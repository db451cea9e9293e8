/*
 * Checks how [intl] lines in WIN.INI turn into settings: defaults, the three sample settings, the
 * short-date picture against iDate and sDate, unusable values and reading again after a change.
 * The tests write the file through the fixture and then ask CurrentIntl or the QV_ calls, which
 * notice the new file without being told.
 */
#include <gtest/gtest.h>

#include "intl_fixture.h"
#include "valfmt.h"

namespace {

using valfmt::CurrentIntl;
using valfmt_test::IntlTest;

TEST_F(IntlTest, MissingKeysGiveWindowsDefaults) {
  // Leaves an [intl] header with no keys under it, so the values below are ReadIntl's own
  // defaults.
  UseIntl("");
  const auto& s = CurrentIntl();
  EXPECT_EQ(s.dateSeparator, '/');
  EXPECT_EQ(s.dateOrder, 0);
  EXPECT_FALSE(s.dayLeadingZero || s.monthLeadingZero || s.longYear || s.clock24 || s.hourLeadingZero);
  EXPECT_EQ(s.timeSeparator, ':');
  EXPECT_EQ(s.morning, "AM");
  EXPECT_EQ(s.afternoon, "PM");
  EXPECT_EQ(s.currency, "$");
  EXPECT_EQ(s.currencyPlacement, 0);
  EXPECT_EQ(s.currencyDigits, 2);
  EXPECT_EQ(s.thousandSeparator, ',');
  EXPECT_EQ(s.decimalSeparator, '.');
  EXPECT_FALSE(s.numberLeadingZero);
}

TEST_F(IntlTest, TheThreeSettingsAsTheCallsAnswerThem) {
  struct Case {
    const char* intl;
    int sdate, idate;
    BOOL longYear, lzDay, lzMon, lzHour;
    int stime, itime;
    const char *am, *pm;
  };
  // The date flags follow from the pictures: "dd.MM.yy" sets both leading zeros but not the long
  // year, "yyyy-MM-dd" sets all three.
  const Case cases[] = {
      {valfmt_test::kUs, '/', 0, 0, 0, 0, 0, ':', 0, "AM", "PM"},
      {valfmt_test::kGerman, '.', 1, 0, 1, 1, 0, ':', 1, "", ""},
      {valfmt_test::kIso, '-', 2, 1, 1, 1, 1, '.', 1, "", ""},
  };
  for (const Case& c : cases) {
    UseIntl(c.intl);
    SCOPED_TRACE(c.intl);
    EXPECT_EQ(QV_GETSDATE(), c.sdate);
    EXPECT_EQ(QV_GETIDATE(), c.idate);
    EXPECT_EQ(QV_LONGYEAR(), c.longYear);
    EXPECT_EQ(QV_LZDAY(), c.lzDay);
    EXPECT_EQ(QV_LZMON(), c.lzMon);
    EXPECT_EQ(QV_LZHOUR(), c.lzHour);
    EXPECT_EQ(QV_GETSTIME(), c.stime);
    EXPECT_EQ(QV_GETITIME(), c.itime);
    // The smallest buffer that holds any designator: the calls are given no size and copy the NUL
    // too.
    char am[valfmt::kMaxDesignator + 1], pm[valfmt::kMaxDesignator + 1];
    EXPECT_EQ(QV_GETAM(am), static_cast<int>(strlen(c.am)));
    QV_GETPM(pm);
    EXPECT_STREQ(am, c.am);
    EXPECT_STREQ(pm, c.pm);
  }
  // The loop ended on kIso, so these look at its settings.
  EXPECT_EQ(CurrentIntl().thousandSeparator, ' ') << "a quoted blank groups thousands";
  EXPECT_EQ(CurrentIntl().currency, "kr");
  EXPECT_EQ(CurrentIntl().currencyPlacement, 2);
}

TEST_F(IntlTest, TheShortDatePictureWinsOverIDateAndSDate) {
  // The picture's order "dMy" is 1; iDate and sDate disagree with it on purpose, to show which one
  // wins.
  UseIntl("iDate=0\r\nsDate=/\r\nsShortDate=d.M.yyyy\r\n");
  EXPECT_EQ(QV_GETIDATE(), 1);
  EXPECT_EQ(QV_GETSDATE(), '.');
  EXPECT_TRUE(QV_LONGYEAR());
  EXPECT_FALSE(QV_LZDAY());
}

TEST_F(IntlTest, APictureThatIsNotThreeFieldsFallsBackToIDateAndSDate) {
  const char* const pictures[] = {
      "dddd, MMMM dd, yyyy",  // a long-date picture
      "d/M",                  // no year
      "d/M/y",                // a one-letter year
      "dd/MM-yy",             // two separators
      "dd//MM//yy",           // a separator of two characters
      "M/d/yy/",              // a trailing separator
      "d M yy",               // a blank would split a date from its time
      "d1M1yy",               // a digit would be read as part of a field
      "yy/d/M",               // an order no edit control knows
      "d/d/yy",               // a field twice
  };
  for (const char* p : pictures) {
    // 2 and '-' differ from the defaults 0 and '/', so a pass shows a fallback to the two keys and
    // not to the defaults.
    UseIntl(std::string("iDate=2\r\nsDate=-\r\nsShortDate=") + p + "\r\n");
    EXPECT_EQ(QV_GETIDATE(), 2) << p;
    EXPECT_EQ(QV_GETSDATE(), '-') << p;
    // iDate and sDate say nothing of leading zeros or year length, so these flags stay off.
    EXPECT_FALSE(QV_LONGYEAR() || QV_LZDAY() || QV_LZMON()) << p;
  }
}

TEST_F(IntlTest, SettingsOutOfRangeOrUnusableGiveTheirDefaults) {
  // Numbers out of range and a digit, blank or letter as separator give the default; texts that
  // are too long are cut instead.
  UseIntl("iDate=7\r\nsDate=5\r\nsTime= \r\niTime=2\r\niCurrency=9\r\niCurrDigits=3\r\n"
          "sDecimal=x\r\nsThousand=,\r\ns1159=A M\r\ns2359=AFTERNOONS\r\n"
          "sCurrency=EURO-DOLLARS\r\n");
  const auto& s = CurrentIntl();
  EXPECT_EQ(s.dateOrder, 0);
  EXPECT_EQ(s.dateSeparator, '/');
  EXPECT_EQ(s.timeSeparator, ':');
  EXPECT_FALSE(s.clock24);
  EXPECT_EQ(s.currencyPlacement, 0);
  EXPECT_EQ(s.currencyDigits, 2);
  EXPECT_EQ(s.decimalSeparator, '.');
  EXPECT_EQ(s.morning, "AM") << "a designator with a blank";
  EXPECT_EQ(s.afternoon, "AFTERNOO") << "cut to eight characters";
  EXPECT_EQ(s.currency, "EURO-DOLL") << "cut to nine characters";
}

TEST_F(IntlTest, AThousandsSeparatorEqualToTheDecimalOneIsDropped) {
  UseIntl("sThousand=,\r\nsDecimal=,\r\n");
  // The decimal separator wins, and a thousands separator of 0 switches grouping off.
  EXPECT_EQ(CurrentIntl().decimalSeparator, ',');
  EXPECT_EQ(CurrentIntl().thousandSeparator, 0);
}

TEST_F(IntlTest, AChangedWinIniIsReadAgain) {
  UseIntl(valfmt_test::kUs);
  EXPECT_EQ(QV_GETSDATE(), '/');
  // The file still holds iDate=0 and sDate=/, so the new answers come from the picture alone.
  ASSERT_TRUE(WriteProfileString("intl", "sShortDate", "dd.MM.yy"));
  EXPECT_EQ(QV_GETSDATE(), '.');
  EXPECT_EQ(QV_GETIDATE(), 1);
  // Now stat fails while the remembered size is not -1, so CurrentIntl reads again.
  std::filesystem::remove(dir_ + "/WIN.INI");
  EXPECT_EQ(QV_GETSDATE(), '/') << "no file: the defaults";
}

}  // namespace
