/*
 * Checks MibAccess against a real MIB book: names to identifiers and back, walking children,
 * descriptions, enumeration labels, and values shown as text. DefaultBook writes an INI file that
 * names the book, and this must happen before a MibAccess is constructed, because the constructor
 * loads the book named there. The time tick tests call a static member and need only the language
 * texts, which LanguageTextsInUse clears away again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "afxcoll.h"
#include "test_texts.h"

#include "ini_fixture.h"
#include "mib_access.h"
#include "snmp_var.h"

namespace {

const DWORD kSystem[] = {1, 3, 6, 1, 2, 1, 1};
const DWORD kMib2[] = {1, 3, 6, 1, 2, 1};

class DefaultBook : public ::testing::Test {
 protected:
  // The ini_ member is constructed before this body runs, so its directory already exists when the
  // file is written.
  DefaultBook() { ini_.WriteIni(std::string("[SNMP]\nMIB=") + DEFAULT_BOOK + "\n"); }
  IniFixture ini_;
};

TEST_F(DefaultBook, LoadsTheBookTheIniNamesAndNamesIdentifiers) {
  // 99 is not a result the test accepts, so the 0 below must have been stored by the constructor.
  WORD status = 99;
  MibAccess mib(status);
  ASSERT_EQ(status, 0);
  const DWORD sysDescr0[] = {1, 3, 6, 1, 2, 1, 1, 1, 0};
  char text[64];
  EXPECT_EQ(mib.OidToString(sysDescr0, 9, text, sizeof text), 1);
  EXPECT_STREQ(text, "sysDescr.0");
  // The translator cuts names in place, so it needs a writable array and not a string literal.
  char name[] = "sysUpTime.0";
  DWORD arcs[16];
  EXPECT_EQ(mib.StringToOid(name, arcs, 16), 9);
  EXPECT_EQ(arcs[7], 3u);
  EXPECT_EQ(mib.GetSyntax(arcs, 9), 67);
}

TEST_F(DefaultBook, FindChildWalksTheChildrenFromAPosition) {
  MibAccess mib;
  // The search gives the first child at or after the starting position: from 0 it finds 1, and
  // from 2 it finds 2 itself. When none is left, the position becomes 0xFFFFFFFF, and starting
  // from that value stays there.
  struct Case {
    const DWORD* arcs;
    WORD count;
    DWORD from;
    DWORD position;
    SHORT syntax;
    BOOL children;
  } const cases[] = {
      {kMib2, 6, 0, 1, 0, TRUE},           // system, a subtree
      {kSystem, 7, 0, 1, 4, FALSE},        // sysDescr
      {kSystem, 7, 2, 2, 6, FALSE},        // sysObjectID
      {kSystem, 7, 100, 0xFFFFFFFF, 0, FALSE},
      {kSystem, 6, 0xFFFFFFFF, 0xFFFFFFFF, 0, FALSE},
  };
  for (const auto& c : cases) {
    DWORD position = c.from;
    // Neither -5 nor 7 is an expected result, so an output the call failed to write would show up.
    SHORT syntax = -5;
    BOOL children = 7;
    mib.FindChild(c.arcs, c.count, &position, &syntax, &children);
    EXPECT_EQ(position, c.position) << c.from;
    EXPECT_EQ(syntax, c.syntax) << c.from;
    EXPECT_EQ(children, c.children) << c.from;
  }
  // A leaf's enumeration labels are not children; nor is anything behind an unknown arc.
  const DWORD ifAdminStatus[] = {1, 3, 6, 1, 2, 1, 2, 2, 1, 7};
  const DWORD unknown[] = {1, 3, 6, 1, 2, 1, 4242};
  for (const auto* arcs : {ifAdminStatus, unknown}) {
    DWORD position = 0;
    SHORT syntax = -5;
    BOOL children = 7;
    mib.FindChild(arcs, arcs == unknown ? 7 : 10, &position, &syntax, &children);
    EXPECT_EQ(position, 0xFFFFFFFF);
    EXPECT_EQ(children, FALSE);
  }
}

TEST_F(DefaultBook, DescriptionsNeedEveryArgument) {
  MibAccess mib;
  const DWORD sysDescr[] = {1, 3, 6, 1, 2, 1, 1, 1};
  // The array starts zeroed and the successful call is offered one byte less than its size, so the
  // last zero still ends the text.
  char text[256] = {};
  EXPECT_EQ(mib.GetDescr(sysDescr, 8, nullptr, sizeof text), 0);
  EXPECT_EQ(mib.GetDescr(sysDescr, 8, text, 0), 0);
  EXPECT_EQ(mib.GetDescr(sysDescr, 0, text, sizeof text - 1), 0);
  EXPECT_GT(mib.GetDescr(sysDescr, 8, text, sizeof text - 1), 0);
  EXPECT_NE(std::string(text).find("textual description"), std::string::npos) << text;
}

TEST(MibAccessLoad, AMissingBookGivesTheTranslatorsStatus) {
  IniFixture ini;
  ini.WriteIni("[SNMP]\nMIB=" + (ini.Dir() / "NOBOOK.BIN").string() + "\n");
  // The status starts at 0 here, so a nonzero value can come only from the constructor.
  WORD status = 0;
  MibAccess mib(status);
  EXPECT_NE(status, 0);
  const DWORD sysDescr0[] = {1, 3, 6, 1, 2, 1, 1, 1, 0};
  char text[64];
  mib.OidToString(sysDescr0, 9, text, sizeof text);
  // Without a book the object still works: the identifier is written as plain numbers, with no
  // name.
  EXPECT_STREQ(text, "1.3.6.1.2.1.1.1.0");
}

}  // namespace

namespace {

TEST_F(DefaultBook, EnumerationLabelsCarryTheirValues) {
  MibAccess mib;
  const DWORD ifAdminStatus[] = {1, 3, 6, 1, 2, 1, 2, 2, 1, 7};
  char buffer[64];
  // The array belongs to the caller, who deletes it. An object without labels gives null, as the
  // last check shows, and not an empty array.
  CStringArray* labels = mib.GetEnumLabels(ifAdminStatus, 10, buffer, sizeof buffer);
  ASSERT_NE(labels, nullptr);
  ASSERT_EQ(labels->GetSize(), 3);
  EXPECT_STREQ(labels->GetAt(0), "up(1)");
  EXPECT_STREQ(labels->GetAt(2), "testing(3)");
  delete labels;
  const DWORD sysDescr[] = {1, 3, 6, 1, 2, 1, 1, 1};
  EXPECT_EQ(mib.GetEnumLabels(sysDescr, 8, buffer, sizeof buffer), nullptr);
}

TEST(TimeTicks, DaysHoursMinutesSecondsThroughTheLanguageText) {
  LanguageTextsInUse texts;
  // Ticks are hundredths of a second: 8640000 make a day, 360000 an hour and 6000 a minute.
  const DWORD ticks = 8640000u * 2 + 360000 * 3 + 6000 * 4 + 100 * 5 + 99;
  char buffer[48];
  EXPECT_EQ(MibAccess::FormatTimeTicks(ticks, buffer, 40), 14u);
  EXPECT_STREQ(buffer, "2 days 3:04:05");  // the 99 hundredths are dropped
  // The largest value: 497 days take 4294080000 ticks and leave 887295, which is 2 hours, 27
  // minutes and 52 seconds, with 95 ticks dropped.
  EXPECT_EQ(MibAccess::FormatTimeTicks(0xFFFFFFFF, buffer, 40), 16u);
  EXPECT_STREQ(buffer, "497 days 2:27:52");

  std::memset(buffer, '#', sizeof buffer);
  // 40 is the smallest length accepted. One less gives 0 and leaves the buffer as it was.
  EXPECT_EQ(MibAccess::FormatTimeTicks(ticks, buffer, 39), 0u);
  EXPECT_EQ(buffer[0], '#');
}

TEST(TimeTicks, ALanguageTextThatDoesNotFitItsNumbersIsNotUsed) {
  LanguageTextsInUse inUse;
  auto texts = DefaultTexts();
  char buffer[48];
  // The first layout asks for a string where a number is passed, the second for five numbers where
  // there are four, and the third is empty. Each must be refused before anything is written.
  for (const char* layout : {"%s days", "%lu %lu %lu %lu %lu", ""}) {
    texts[30000] = layout;
    UseLanguageTexts(texts);
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(MibAccess::FormatTimeTicks(100, buffer, sizeof buffer), 0u) << layout;
    EXPECT_EQ(buffer[0], '#') << layout;
  }
  texts[30000] = "%lu:%lu";  // fewer numbers than given is safe
  UseLanguageTexts(texts);
  // 8640000 ticks are one day and no hours; the minutes and seconds are passed too, but this
  // layout leaves them out.
  EXPECT_EQ(MibAccess::FormatTimeTicks(8640000, buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "1:0");
}

TEST_F(DefaultBook, ValuesShowByTheirSyntax) {
  LanguageTextsInUse texts;
  MibAccess mib;
  const BYTE ab[] = {'A', 'B'}, binary[] = {0x01, 0xFF}, address[] = {10, 0, 0, 7};
  const DWORD sysName0[] = {1, 3, 6, 1, 2, 1, 1, 5, 0};
  // The name matters as well as the syntax: the integer 1 shows as "up(1)" only because
  // ifAdminStatus has labels. Octets appear as characters when they are all printable, so 41 42
  // gives "AB", while the 01 in the other value turns the whole of it into hex.
  struct Case {
    std::vector<DWORD> name;
    WORD syntax;
    CObject* value;
    const char* text;
  } const cases[] = {
      {{1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 1}, 2, new Integer(1), "up(1)"},  // ifAdminStatus by label
      {{1, 3, 6, 1, 2, 1, 1, 7, 0}, 2, new Integer(-5), "-5"},
      {{1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1}, 65, new Unsigned(0xFFFFFFFF), "4294967295"},
      {{1, 3, 6, 1, 2, 1, 2, 2, 1, 5, 1}, 66, new Unsigned(3000000000u), "3000000000"},  // a Gauge above 2^31
      {{1, 3, 6, 1, 2, 1, 1, 3, 0}, 67, new Unsigned(8640000u * 2 + 360000 * 3 + 6000 * 4 + 599), "2 days 3:04:05"},
      {{1, 3, 6, 1, 2, 1, 1, 1, 0}, 4, new OctetString(ab, 2), "AB"},
      {{1, 3, 6, 1, 2, 1, 2, 2, 1, 6, 1}, 4, new OctetString(binary, 2), "01:ff"},
      {{1, 3, 6, 1, 2, 1, 1, 1, 0}, 68, new OctetString(ab, 2), "AB"},
      {{1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 10, 0, 0, 7}, 64, new OctetString(address, 4), "10.0.0.7"},
      {{1, 3, 6, 1, 2, 1, 1, 2, 0}, 6, new ObjectIdentifier(sysName0, 9), "sysName.0"},
      // NULL, a value of another class than the syntax calls for, an address that is not 4 bytes.
      {{1, 3, 6, 1, 2, 1, 1, 1, 0}, 5, nullptr, ""},
      {{1, 3, 6, 1, 2, 1, 1, 7, 0}, 2, new OctetString(ab, 2), ""},
      {{1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 10, 0, 0, 7}, 64, new OctetString(address, 3), ""},
  };
  for (const auto& c : cases) {
    SnmpVar var(new ObjectIdentifier(c.name.data(), static_cast<int>(c.name.size())), c.syntax, c.value);
    char buffer[64];
    // The rows expecting empty text rely on this filling: they pass only if FormatValue clears the
    // buffer even when it refuses the value.
    std::memset(buffer, '#', sizeof buffer);
    const UINT n = mib.FormatValue(var, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, c.text) << c.syntax;
    EXPECT_EQ(n, std::strlen(c.text)) << c.syntax;
  }
}

}  // namespace
