/*
 * Runs the date and time converters under three [intl] settings, American, German and year-first,
 * and checks texts, numbers and refusals. The tests write WIN.INI through the fixture and then
 * call the converters, which pick the change up by themselves. The zone is UTC until a test sets
 * another, so the conversion flag shifts nothing before that. Output variables are often preset to
 * a value the call has to replace, which shows that a refusal writes zero and does not leave the
 * variable alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "intl_fixture.h"
#include "valfmt.h"

namespace {

using valfmt_test::IntlTest;
using valfmt_test::kGerman;
using valfmt_test::kIso;
using valfmt_test::kUs;

// Filling with 'x' exposes a converter that answers FALSE without writing: buf[0] would be 'x' and
// not the NUL of an empty text.
std::string Text(BOOL (*f)(LPSTR, DWORD, int), DWORD n, int flag = 1) {
  char buf[64];
  std::memset(buf, 'x', sizeof buf);
  const BOOL ok = f(buf, n, flag);
  EXPECT_EQ(ok != 0, buf[0] != 0) << "the answer tells whether a text was written";
  EXPECT_LE(std::strlen(buf), valfmt::kMaxDateTimeText);
  return buf;
}

// A moment in seconds since 1970 and its text under each setting, with UTC as the zone.
struct RoundTrip {
  DWORD number;
  const char* us;  // "" where the setting cannot write the value
  const char* german;
  const char* iso;
};

// Date-and-time numbers at the edges: the first second, 2^31 - 1 and past it, leap days, the last
// second of a day, and the largest 32-bit number (beyond the two-digit years' window).
const RoundTrip kDateTimes[] = {
    {0, "1/1/70 12:00:00 AM", "01.01.70 0:00:00", "1970-01-01 00.00.00"},
    {2147483647, "1/19/38 3:14:07 AM", "19.01.38 3:14:07", "2038-01-19 03.14.07"},
    {2147483648u, "1/19/38 3:14:08 AM", "19.01.38 3:14:08", "2038-01-19 03.14.08"},
    {951868799, "2/29/00 11:59:59 PM", "29.02.00 23:59:59", "2000-02-29 23.59.59"},
    {1709208000, "2/29/24 12:00:00 PM", "29.02.24 12:00:00", "2024-02-29 12.00.00"},
    {946684799, "12/31/99 11:59:59 PM", "31.12.99 23:59:59", "1999-12-31 23.59.59"},
    {4294967295u, "", "", "2106-02-07 06.28.15"},
};

// Compares pointers, not contents, so intl must be one of the fixture's constants; whatever is
// neither kUs nor kGerman counts as kIso.
const char* ForSetting(const RoundTrip& r, const char* intl) {
  return intl == kUs ? r.us : intl == kGerman ? r.german : r.iso;
}

TEST_F(IntlTest, DateTimeNumbersRoundTripUnderEachSetting) {
  for (const char* intl : {kUs, kGerman, kIso}) {
    UseIntl(intl);
    for (const RoundTrip& r : kDateTimes) {
      const std::string want = ForSetting(r, intl);
      SCOPED_TRACE(want);
      EXPECT_EQ(Text(QV_NUM2DATETIME, r.number), want) << r.number;
      // The largest number lies in 2106, which a two-digit year would read back as 2006, so there
      // is no text to parse.
      if (want.empty()) continue;
      EXPECT_TRUE(QV_CHECKDATETIME(want.c_str(), 1));
      // Preset to 1 so that the 0 expected for the first row proves a write.
      DWORD back = 1;
      EXPECT_TRUE(QV_DATETIME2NUM(&back, want.c_str(), 1));
      EXPECT_EQ(back, r.number);
      // The date of the same number, and the number of that date: its midnight.
      const std::string date = Text(QV_NUM2DATE, r.number);
      // The American text has a second blank before AM or PM; the first one ends the date.
      EXPECT_EQ(date, want.substr(0, want.find(' ')));
      EXPECT_TRUE(QV_DATE2NUM(&back, date.c_str(), 1));
      // 951868799, the last second of its day, gives 951782400.
      EXPECT_EQ(back, r.number - r.number % 86400);
    }
  }
}

TEST_F(IntlTest, TimeNumbersAreSecondsSinceMidnight) {
  struct Case {
    DWORD number;
    const char *us, *german, *iso;
  };
  // The 12-hour clock writes midnight as 12 AM and noon as 12 PM, so 0 and 43200 differ in the
  // designator alone.
  const Case cases[] = {
      {0, "12:00:00 AM", "0:00:00", "00.00.00"},       {3599, "12:59:59 AM", "0:59:59", "00.59.59"},
      {43199, "11:59:59 AM", "11:59:59", "11.59.59"},  {43200, "12:00:00 PM", "12:00:00", "12.00.00"},
      {46800, "1:00:00 PM", "13:00:00", "13.00.00"},   {86399, "11:59:59 PM", "23:59:59", "23.59.59"},
  };
  for (const char* intl : {kUs, kGerman, kIso}) {
    UseIntl(intl);
    for (const Case& c : cases) {
      const std::string want = intl == kUs ? c.us : intl == kGerman ? c.german : c.iso;
      EXPECT_EQ(Text(QV_NUM2TIME, c.number), want);
      DWORD back = 1;
      EXPECT_TRUE(QV_TIME2NUM(&back, want.c_str(), 1)) << want;
      EXPECT_EQ(back, c.number);
    }
    EXPECT_EQ(Text(QV_NUM2TIME, 86400), "") << "a day has no second 86400";
  }
}

TEST_F(IntlTest, ParsersRefuseWhatTheyCannotReadExactly) {
  struct Case {
    const char* intl;
    const char* text;
  };
  // Besides days and months that do not exist, digits that do not match the picture are refused: a
  // one-letter field takes no leading zero ("01/1/27"), a two-letter one demands it ("1.01.27").
  // Blanks, signs and trailing text fail too. 2100 is no leap year, being divisible by 100 but not
  // by 400.
  const Case dates[] = {
      {kUs, "4/31/27"},    {kUs, "2/29/27"},     {kUs, "13/1/27"},   {kUs, "0/1/27"},
      {kUs, "1/0/27"},     {kUs, "1/1/2027"},    {kUs, "01/1/27"},   {kUs, "1/1/27 "},
      {kUs, " 1/1/27"},    {kUs, "1-1-27"},      {kUs, "1/1/7"},     {kUs, "1/1"},
      {kUs, ""},           {kUs, "1/1/27x"},     {kUs, "+1/1/27"},   {kUs, "111/1/27"},
      {kGerman, "1.01.27"}, {kGerman, "29.02.27"}, {kGerman, "31.04.27"}, {kGerman, "01/01/27"},
      {kIso, "2027-4-05"}, {kIso, "2027-04-31"}, {kIso, "0000-01-01"}, {kIso, "27-04-05"},
      {kIso, "2100-02-29"},
  };
  for (const Case& c : dates) {
    UseIntl(c.intl);
    // Flag 0 leaves out the 32-bit range check, so the refusal comes from the text itself.
    EXPECT_FALSE(QV_CHECKDATE(c.text, 0)) << c.text;
    DWORD n = 5;
    EXPECT_FALSE(QV_DATE2NUM(&n, c.text, 1)) << c.text;
    EXPECT_EQ(n, 0u) << "a refused text gives 0";
  }
  // On the 12-hour clock the hour runs from 1 to 12, and the designator must match in case after
  // exactly one blank. The German setting refuses a leading zero in the hour, the year-first one
  // requires it and wants '.' between the fields.
  const Case times[] = {
      {kUs, "0:00:00 AM"},   {kUs, "13:00:00 PM"}, {kUs, "12:60:00 AM"}, {kUs, "12:00:60 AM"},
      {kUs, "12:00:00"},     {kUs, "12:00:00 am"}, {kUs, "12:00:00 PMX"}, {kUs, "1:5:00 AM"},
      {kUs, "01:00:00 AM"},  {kUs, "1:00:00  AM"}, {kGerman, "24:00:00"}, {kGerman, "07:00:00"},
      {kGerman, "7:00:00 PM"}, {kIso, "7.00.00"},  {kIso, "07:00:00"},   {kIso, "07.00"},
  };
  for (const Case& c : times) {
    UseIntl(c.intl);
    EXPECT_FALSE(QV_CHECKTIME(c.text)) << c.text;
    DWORD n = 5;
    EXPECT_FALSE(QV_TIME2NUM(&n, c.text, 1)) << c.text;
    EXPECT_EQ(n, 0u);
  }
  UseIntl(kIso);
  EXPECT_FALSE(QV_CHECKDATETIME("2027-01-03", 0)) << "no time";
  EXPECT_FALSE(QV_CHECKDATETIME("2027-01-03  05.11.09", 0)) << "two blanks";
  EXPECT_FALSE(QV_CHECKDATE(nullptr, 0));
  // A null destination is refused even when the text is readable.
  EXPECT_FALSE(QV_DATE2NUM(nullptr, "2027-01-03", 1));
}

TEST_F(IntlTest, TheShortDateFlagAsksForThe32BitRange) {
  UseIntl(kIso);
  EXPECT_TRUE(QV_CHECKDATE("1970-01-01", 1));
  EXPECT_FALSE(QV_CHECKDATE("1969-12-31", 1));
  EXPECT_TRUE(QV_CHECKDATE("1969-12-31", 0));
  // A date counts as its midnight: 2106-02-07 is 4294944000 and fits, although the range ends at
  // 06.28.15 on that day.
  EXPECT_TRUE(QV_CHECKDATE("2106-02-07", 1));
  EXPECT_FALSE(QV_CHECKDATE("2106-02-08", 1));
  EXPECT_TRUE(QV_CHECKDATE("9999-12-31", 0));
  EXPECT_TRUE(QV_CHECKDATETIME("2106-02-07 06.28.15", 1));
  EXPECT_FALSE(QV_CHECKDATETIME("2106-02-07 06.28.16", 1));
  DWORD n = 1;
  // Wrapped, this would be 0, the number of 1970-01-01, so the FALSE answer is what tells the two
  // apart.
  EXPECT_FALSE(QV_DATETIME2NUM(&n, "2106-02-07 06.28.16", 1)) << "past 2^32 - 1: refused, not wrapped";
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(QV_DATETIME2NUM(&n, "1969-12-31 23.59.59", 1));
  // Two-digit years stand for 1970 to 2069.
  UseIntl(kUs);
  // 69 means 2069; as 1969 it would lie before 0 and be refused.
  EXPECT_TRUE(QV_DATE2NUM(&n, "12/31/69", 1));
  EXPECT_EQ(Text(QV_NUM2DATE, n), "12/31/69");
  EXPECT_TRUE(QV_DATE2NUM(&n, "1/1/70", 1));
  EXPECT_EQ(n, 0u);
}

TEST_F(IntlTest, TheConversionFlagShowsUtcNumbersInLocalTime) {
  UseIntl(kIso);
  // POSIX zones count west as positive, so CET-1 is one hour ahead of UTC. Summer time adds
  // another hour from the last Sunday of March to the last Sunday of October.
  SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(Text(QV_NUM2DATETIME, 0, 1), "1970-01-01 01.00.00");
  EXPECT_EQ(Text(QV_NUM2DATETIME, 0, 0), "1970-01-01 00.00.00");
  EXPECT_EQ(Text(QV_NUM2DATETIME, 1783339200, 1), "2026-07-06 14.00.00") << "summer time";
  DWORD n = 7;
  EXPECT_FALSE(QV_DATE2NUM(&n, "1970-01-01", 1)) << "its local midnight lies before 1970 in UTC";
  EXPECT_TRUE(QV_DATE2NUM(&n, "1970-01-01", 0));
  EXPECT_EQ(n, 0u);
  EXPECT_TRUE(QV_DATE2NUM(&n, "1970-01-02", 1));
  // Local midnight is 23:00 UTC on the day before, which is 82800.
  EXPECT_EQ(n, 86400u - 3600u);
  EXPECT_EQ(Text(QV_NUM2DATE, n, 1), "1970-01-02");
  // The hour that summer time skips names no moment; the wall clock has it.
  EXPECT_FALSE(QV_DATETIME2NUM(&n, "2027-03-28 02.30.00", 1));
  EXPECT_TRUE(QV_DATETIME2NUM(&n, "2027-03-28 02.30.00", 0));
  // The clock goes from 02.00 straight to 03.00 that night, so 03.30 is 01.30 UTC.
  EXPECT_TRUE(QV_DATETIME2NUM(&n, "2027-03-28 03.30.00", 1));
  EXPECT_EQ(Text(QV_NUM2DATETIME, n, 1), "2027-03-28 03.30.00");
  // A time of day has no zone.
  EXPECT_EQ(Text(QV_NUM2TIME, 3600, 1), "01.00.00");
}

TEST_F(IntlTest, TheEightByteFormHoldsYearsOneTo9999) {
  // The first four bytes hold the seconds of the day, the next four the day number, each with the
  // lowest byte first; day 1 is 0001-01-01.
  auto make = [](DWORD time, DWORD date) {
    std::array<BYTE, 8> v{};
    for (int i = 0; i < 4; ++i) {
      v[i] = static_cast<BYTE>(time >> (8 * i));
      v[4 + i] = static_cast<BYTE>(date >> (8 * i));
    }
    return v;
  };
  UseIntl(kIso);
  struct Case {
    DWORD day;
    const char* text;
  };
  const Case cases[] = {{1, "0001-01-01"}, {719163, "1970-01-01"}, {730179, "2000-02-29"}, {3652059, "9999-12-31"}};
  char buf[99];
  for (const Case& c : cases) {
    const auto v = make(0, c.day);
    EXPECT_TRUE(QV_L_NUM2DATE(buf, v.data(), 0));
    EXPECT_STREQ(buf, c.text);
    std::array<BYTE, 8> back;
    // The expected time bytes are zero, so a nonzero fill shows whether the converter writes them
    // as well as the day.
    back.fill(0xEE);
    EXPECT_TRUE(QV_L_DATE2NUM(back.data(), c.text, 0));
    EXPECT_EQ(back, v);
  }
  // There is no day 0, and 3652060 is the day after 9999-12-31.
  for (DWORD bad : {0u, 3652060u, 0xFFFFFFu}) {
    EXPECT_FALSE(QV_L_NUM2DATE(buf, make(0, bad).data(), 0)) << bad;
    EXPECT_STREQ(buf, "");
  }
  std::array<BYTE, 8> v;
  EXPECT_TRUE(QV_L_DATETIME2NUM(v.data(), "1850-06-01 23.59.59", 0));
  EXPECT_EQ(v, make(86399, 675485));
  EXPECT_TRUE(QV_L_NUM2DATETIME(buf, v.data(), 0));
  EXPECT_STREQ(buf, "1850-06-01 23.59.59");
  EXPECT_TRUE(QV_L_TIME2NUM(v.data(), "12.34.56", 0));
  // 12 * 3600 + 34 * 60 + 56 = 45296; a time alone writes day 0.
  EXPECT_EQ(v, make(45296, 0));
  EXPECT_TRUE(QV_L_NUM2TIME(buf, v.data(), 0));
  EXPECT_STREQ(buf, "12.34.56");
  // 1850 is no leap year; the refusal also clears the seconds left by the call before.
  EXPECT_FALSE(QV_L_DATE2NUM(v.data(), "1850-02-29", 0));
  EXPECT_EQ(v, make(0, 0));
  // The flag moves a date and time between UTC and the local zone, across midnight too.
  SetZone("CET-1");
  EXPECT_TRUE(QV_L_DATETIME2NUM(v.data(), "2000-03-01 00.30.00", 1));
  // 00.30 local time is 23.30 UTC on the day before: 84600 seconds on day 730179, which is
  // 2000-02-29.
  EXPECT_EQ(v, make(84600, 730179));
  EXPECT_TRUE(QV_L_NUM2DATETIME(buf, v.data(), 1));
  EXPECT_STREQ(buf, "2000-03-01 00.30.00");
  // Two-digit years cannot write a year outside their window.
  UseIntl(kUs);
  // Day 675485 lies in 1850, which a two-digit year would read back as 2050.
  EXPECT_FALSE(QV_L_NUM2DATE(buf, make(0, 675485).data(), 0));
  EXPECT_TRUE(QV_L_NUM2DATE(buf, make(0, 730179).data(), 0));
  EXPECT_STREQ(buf, "2/29/00");
}

TEST_F(IntlTest, NowAsANumberAndAsTexts) {
  // Stays in force until it is set again; the fixture's destructor clears it, so a test that ends
  // early does not pass it on to the next.
  valfmt::SetNowForTesting(1798953069);  // 2027-01-03 05:11:09 UTC
  SetZone("CET-1");
  UseIntl(kUs);
  char buf[64];
  EXPECT_TRUE(QV_GETDATES(buf, 1));
  EXPECT_STREQ(buf, "1/3/27");
  EXPECT_TRUE(QV_GETTIMES(buf, 1));
  EXPECT_STREQ(buf, "6:11:09 AM");
  EXPECT_TRUE(QV_GETTIMES(buf, 0));
  EXPECT_STREQ(buf, "5:11:09 AM") << "flag 0: UTC";
  EXPECT_TRUE(QV_GETDATETIMES(buf, 1));
  EXPECT_STREQ(buf, "1/3/27 6:11:09 AM");
  UseIntl(kGerman);
  EXPECT_TRUE(QV_GETDATETIMES(buf, 1));
  EXPECT_STREQ(buf, "03.01.27 6:11:09");
  UseIntl(kIso);
  EXPECT_TRUE(QV_GETDATETIMES(buf, 1));
  EXPECT_STREQ(buf, "2027-01-03 06.11.09");
  DWORD n = 0;
  EXPECT_TRUE(QV_GETTIME(&n, 1));
  EXPECT_EQ(n, 1798953069u);
  EXPECT_TRUE(QV_GETTIME(&n, 0));
  EXPECT_EQ(n, 1798953069u + 3600) << "mode 0: the wall clock";
  valfmt::SetNowForTesting(-1);
  EXPECT_FALSE(QV_GETTIME(&n, 1));
  EXPECT_EQ(n, 0u);
  // 2^32, one past the largest DWORD; cut to 32 bits it would look like a valid 0.
  valfmt::SetNowForTesting(0x100000000LL);
  EXPECT_FALSE(QV_GETTIME(&n, 1)) << "past the 32-bit range";
  EXPECT_TRUE(QV_GETDATES(buf, 0)) << "the texts have no such limit";
  EXPECT_STREQ(buf, "2106-02-07");
  // Clearing the fixed value brings back the system clock, so the last check can be a lower bound
  // but no exact number.
  valfmt::SetNowForTesting(std::nullopt);
  EXPECT_TRUE(QV_GETTIME(&n, 1));
  EXPECT_GT(n, 1700000000u) << "the system clock";
}

TEST_F(IntlTest, BlankTemplatesFollowThePicture) {
  char buf[64];
  UseIntl(kUs);
  EXPECT_TRUE(QV_GETFREEDATE(buf));
  // Day and month get two places even where the picture has one letter, and "yyyy" gets four; the
  // time template leaves out AM and PM.
  EXPECT_STREQ(buf, "__/__/__");
  EXPECT_TRUE(QV_GETFREETIME(buf));
  EXPECT_STREQ(buf, "__:__:__");
  UseIntl(kIso);
  EXPECT_TRUE(QV_GETFREEDATETIME(buf));
  EXPECT_STREQ(buf, "____-__-__ __.__.__");
  EXPECT_FALSE(QV_CHECKDATETIME(buf, 0)) << "the blank form is no value";
  // Preset to 9: the blank form has to give 0, as other refused texts do.
  DWORD n = 9;
  QV_DATETIME2NUM(&n, buf, 1);
  EXPECT_EQ(n, 0u);
}

}  // namespace
