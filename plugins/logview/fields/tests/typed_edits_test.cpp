// The typed cell editors driven key by key through the session, as the operator types.
#include <gtest/gtest.h>

#include <array>

#include "edit_fixture.h"

namespace {

using edit_test::EditTest;
using edit_test::kEndEdit;

// Styles handed to Open. The tests show the ranges they give an integer editor: kU8 refuses 256,
// kU16 takes 65535 and kU32 shows 4294967295.
constexpr DWORD kU8 = 0x40810090, kU16 = 0x40810080, kU32 = 0x408100C0;
constexpr DWORD kSigned16 = 0x40810000;

TEST_F(EditTest, IntegerKeysAreTestedBeforeTheyAreShown) {
  auto* e = Open<IntegerCellEdit>(kU8);
  const HWND h = e->m_hWnd;
  EXPECT_EQ(GetFocus(), h);
  EXPECT_EQ(SendMessage(h, CEM_SETVALUE, 0, 25), 1);
  // With the caret behind "25" a 6 would make 256, one above the limit, while a 5 makes 255, which
  // still fits. The refused key must leave the text alone, report once and beep once.
  SetCaret(h, 2);
  Type("6");
  EXPECT_EQ(Text(h), "25") << "256 exceeds 255";
  EXPECT_EQ(Rejects(), 1u);
  EXPECT_EQ(session.Beeps().size(), 1u) << "a refused key beeps";
  Type("5");
  EXPECT_EQ(Text(h), "255");
  EXPECT_TRUE(SendMessage(h, EM_GETMODIFY, 0, 0));
  // The beeps are cleared in each round so that every refused character has to earn its own. Signs
  // are refused because the editor is unsigned, and A because it is decimal.
  for (char c : std::string("-+xA.")) {
    session.ClearBeeps();
    Type(std::string(1, c));
    EXPECT_EQ(Text(h), "255") << c;
    EXPECT_EQ(session.Beeps().size(), 1u) << c;
  }
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, 0, 0), 255);
  Key(VK_NUMPAD0);
  EXPECT_EQ(Text(h), "255") << "the keypad types digits too: 2550 is refused";
  // Delete takes the character behind the caret: "255" becomes "55". Backspace at the end then
  // leaves "5" with the caret at 1, where Delete finds nothing to remove.
  SetCaret(h, 0);
  Key(VK_DELETE);
  EXPECT_EQ(Now(h).text, "55");
  Key(VK_END);
  Key(VK_BACK);
  EXPECT_EQ(Now(h).text, "5");
  EXPECT_EQ(Now(h).caret, 1);
  Key(VK_DELETE);
  EXPECT_EQ(Text(h), "5") << "nothing under the caret";
  // Removing the last digit leaves "0" and not an empty text, so the editor still shows a number.
  SetCaret(h, 0);
  Key(VK_DELETE);
  EXPECT_EQ(Text(h), "0") << "Delete on the only digit";
  Key(VK_RETURN);
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(EndEdits()[0].wParam, 1);
  EXPECT_EQ(Text(h), "0") << "Enter never reaches the control";
  DestroyWindow(h);
}

TEST_F(EditTest, SignedIntegersTakeSigns) {
  auto* e = Open<IntegerCellEdit>(kSigned16);
  const HWND h = e->m_hWnd;
  SendMessage(h, CEM_SETVALUE, 0, 12);
  // A sign key works on the front of the number wherever the caret stands. From position 2 in "12"
  // the minus gives "-12" with the caret behind the sign, and plus takes the sign away and moves
  // the caret to 0.
  SetCaret(h, 2);
  Type("-");
  EXPECT_EQ(Now(h).text, "-12");
  EXPECT_EQ(Now(h).caret, 1);
  Type("+");
  EXPECT_EQ(Now(h).text, "12");
  EXPECT_EQ(Now(h).caret, 0);
  // The cast through DWORD passes -5 as the 32-bit pattern 0xFFFFFFFB without widening the sign,
  // and the editor must still read it as negative.
  SendMessage(h, CEM_SETVALUE, 0, static_cast<LPARAM>(static_cast<DWORD>(-5)));
  EXPECT_EQ(Text(h), "-5");
  // Backspace replaces the only digit by 0 but keeps the sign, and "-0" reads back as plain 0.
  SetCaret(h, 2);
  Key(VK_BACK);
  EXPECT_EQ(Text(h), "-0");
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, 0, 0), 0);
  DestroyWindow(h);
}

TEST_F(EditTest, APastedTextThatIsNoNumberIsRefusedWhole) {
  auto* e = Open<IntegerCellEdit>(kU16);
  const HWND h = e->m_hWnd;
  SendMessage(h, CEM_SETVALUE, 0, 42);
  // This is the 16-bit form of the message: start 0 and end 0xFFFF packed into the last parameter
  // select the whole text.
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  PutOnClipboard("12a");
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(h), "42");
  // The paste is judged as one text, so "12a" costs a single refusal and its valid first two
  // digits are not inserted.
  EXPECT_EQ(Rejects(), 1u);
  PutOnClipboard("65535");
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(h), "65535");
  // A selection typed over is tested the same way.
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  // The selected text may not be deleted before the key is tested, or a refused x would leave the
  // field empty. Only the caret moves, to 0; the accepted 7 below replaces the whole selection.
  Type("x");
  EXPECT_EQ(Text(h), "65535");
  EXPECT_EQ(Caret(h), 0);
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  Type("7");
  EXPECT_EQ(Text(h), "7");
  DestroyWindow(h);
}

TEST_F(EditTest, AParentThatAnswersMinusOneSilencesTheBeep) {
  // The answer is set before any key is typed. The refusal is still reported to the parent once;
  // only the sound depends on what it answers.
  cell_test::CommandAnswer() = -1;
  auto* e = Open<IntegerCellEdit>(kU16);
  Type("x");
  EXPECT_EQ(Rejects(), 1u);
  EXPECT_TRUE(session.Beeps().empty());
  DestroyWindow(e->m_hWnd);
}

TEST_F(EditTest, HexadecimalEditorsShowLowerCase) {
  // In this style the value is shown in base 16. The editor's own digits are lower case, but a
  // typed letter keeps its case: "ff" and F give "ffF", which is 4095 and within 16 bits.
  auto* e = Open<IntegerCellEdit>(kU16 | 3);
  SendMessage(e->m_hWnd, CEM_SETVALUE, 0, 255);
  EXPECT_EQ(Text(e->m_hWnd), "ff");
  SetCaret(e->m_hWnd, 2);
  Type("F");
  EXPECT_EQ(Text(e->m_hWnd), "ffF");
  EXPECT_EQ(SendMessage(e->m_hWnd, CEM_GETVALUE, 0, 0), 0xFFF);
  DestroyWindow(e->m_hWnd);
}

TEST_F(EditTest, ABlankDateFillsInTodayBeforeTheFirstDigit) {
  // A fixed clock makes "today" the same text, 6/15/27, on each run.
  valfmt::SetNowForTesting(1813017600);  // 2027-06-15 00:00 UTC
  auto* e = Open<DateCellEdit>(0x40812080);
  const HWND h = e->m_hWnd;
  EXPECT_EQ(Text(h), "__/__/__");
  EXPECT_TRUE(e->IsBlank());
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, 0, 0), 0) << "the blank form is 0";
  Type("x");
  EXPECT_EQ(Text(h), "6/15/27") << "a letter fills in today too, and is refused";
  EXPECT_EQ(Rejects(), 1u);
  // Delete does not remove one character here: it puts the whole date back to the blank form and
  // marks the text as modified.
  Key(VK_DELETE);
  EXPECT_EQ(Text(h), "__/__/__");
  EXPECT_TRUE(SendMessage(h, EM_GETMODIFY, 0, 0));
  // The caret position in the blank form does not count. Today's 6/15/27 is filled in, the 1
  // overwrites the month at the start and the caret ends behind it.
  SetCaret(h, 3);
  Type("1");
  EXPECT_EQ(Now(h).text, "1/15/27") << "today, then the digit at the start";
  EXPECT_EQ(Now(h).caret, 1);
  EXPECT_FALSE(e->IsBlank());
  // The separator key moves behind the next separator; in the year there is none.
  Type("/");
  // In "1/15/27" the separators stand at 1 and 4, so the two presses lead to 2 and 5.
  EXPECT_EQ(Caret(h), 2);
  Type("/");
  EXPECT_EQ(Caret(h), 5);
  // Earlier keys have already been refused in this test, so only the increase is compared.
  const size_t before = Rejects();
  Type("/");
  EXPECT_EQ(Rejects(), before + 1);
  // Overtyping the day with 3 would give 35: refused; 31 January exists, 31 April does not.
  SetCaret(h, 2);
  Type("3");
  EXPECT_EQ(Text(h), "1/15/27");
  DWORD n = 0;
  QV_DATE2NUM(&n, "1/31/27", 1);
  SendMessage(h, CEM_SETVALUE, 0, static_cast<LPARAM>(n));
  EXPECT_EQ(Text(h), "1/31/27");
  // Overtyping the month alone would give 4/31/27. The whole date is checked after each key, so
  // the old text and its number n both stay.
  SetCaret(h, 0);
  Type("4");
  EXPECT_EQ(Text(h), "1/31/27") << "31 April is refused";
  EXPECT_EQ(static_cast<DWORD>(SendMessage(h, CEM_GETVALUE, 0, 0)), n);
  Key(VK_INSERT);
  EXPECT_EQ(Now(h).text, "6/15/27") << "Insert: today";
  EXPECT_EQ(Now(h).caret, 0);
  Key(VK_ESCAPE);
  ASSERT_EQ(EndEdits().size(), 1u);
  EXPECT_EQ(EndEdits()[0].wParam, 0);
  DestroyWindow(h);
}

TEST_F(EditTest, APastedDateIsCheckedWhole) {
  auto* e = Open<DateCellEdit>(0x40812080);
  const HWND h = e->m_hWnd;
  // The text has the right form and fails only as a calendar date. The refusal must also leave the
  // blank state as it was.
  PutOnClipboard("2/30/24");
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(h), "__/__/__") << "30 February is refused";
  EXPECT_TRUE(e->IsBlank());
  EXPECT_EQ(Rejects(), 1u);
  PutOnClipboard("2/28/24");
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(h), "2/28/24");
  EXPECT_FALSE(e->IsBlank()) << "the blank flag follows the pasted text";
  // 2023 is not divisible by 4, so its February ends on the 28th; the date accepted before stays
  // in place.
  PutOnClipboard("2/29/23");
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(h), "2/28/24") << "29 February of a common year is refused";
  DestroyWindow(h);
}

TEST_F(EditTest, DatesOfTheStoredNumbersInEachSetting) {
  struct Case {
    const char* intl;
    const char* text;
  };
  const Case cases[] = {{valfmt_test::kUs, "2/29/24"}, {valfmt_test::kGerman, "29.02.24"}, {valfmt_test::kIso, "2024-02-29"}};
  for (const Case& c : cases) {
    // The setting is changed before the editor is opened, so each round creates its editor under
    // the format it expects.
    UseIntl(c.intl);
    auto* e = Open<DateCellEdit>(0x40812080);
    SendMessage(e->m_hWnd, CEM_SETVALUE, 0, 1709208000);  // 2024-02-29 12:00 UTC
    EXPECT_EQ(Text(e->m_hWnd), c.text);
    // The time of day is dropped on reading back: 1709208000 less the 43200 seconds of twelve
    // hours is 1709164800.
    EXPECT_EQ(SendMessage(e->m_hWnd, CEM_GETVALUE, 0, 0), 1709164800) << "its midnight";
    DestroyWindow(e->m_hWnd);
  }
}

TEST_F(EditTest, TheLongDateColumnKeepsADayNumber) {
  UseIntl(valfmt_test::kIso);
  auto* e = Open<DateCellEdit>(0x40814080);
  SendMessage(e->m_hWnd, CEM_SETVALUE, 0, 675485);  // 1850-06-01
  EXPECT_EQ(Text(e->m_hWnd), "1850-06-01");
  // Digits overwrite the one behind the caret: 2 at position 0 turns 1850 into 2850, and 1 at
  // position 3 turns that into 2851.
  SetCaret(e->m_hWnd, 0);
  Type("2");
  EXPECT_EQ(Text(e->m_hWnd), "2850-06-01") << "no 1970 to 2106 rule without the short date";
  SetCaret(e->m_hWnd, 3);
  Type("1");
  EXPECT_EQ(Text(e->m_hWnd), "2851-06-01");
  // The converter fills eight bytes. The editor's value is compared with bytes 4 to 7 of them, put
  // together low byte first.
  std::array<BYTE, 8> v{};
  QV_L_DATE2NUM(v.data(), "2851-06-01", 0);
  EXPECT_EQ(static_cast<DWORD>(SendMessage(e->m_hWnd, CEM_GETVALUE, 0, 0)),
            static_cast<DWORD>(v[4] | v[5] << 8 | v[6] << 16 | v[7] << 24));
  DestroyWindow(e->m_hWnd);
}

TEST_F(EditTest, TimesOnTheTwelveHourClock) {
  auto* e = Open<TimeCellEdit>(kU16);
  const HWND h = e->m_hWnd;
  EXPECT_EQ(Text(h), "__:__:__");
  // The value counts seconds since midnight: 11 * 3600 + 30 * 60 = 41400. Changing AM to PM below
  // adds twelve hours, 43200.
  SendMessage(h, CEM_SETVALUE, 0, 41400);  // 11:30:00
  EXPECT_EQ(Text(h), "11:30:00 AM");
  // Position 9 is the first letter of the designator, behind the eight characters of the time and
  // the space.
  SetCaret(h, 9);
  Type("p");
  EXPECT_EQ(Text(h), "11:30:00 AM") << "designators are matched exactly";
  Type("P");
  EXPECT_EQ(Text(h), "11:30:00 PM");
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, 0, 0), 41400 + 43200);
  // The 0 overwrites the first digit of 11, which makes 01, shown as "1". The text gets one
  // character shorter, so the first ':' now stands at 1 and the jump ends at 2.
  SetCaret(h, 0);
  Type("0");
  EXPECT_EQ(Now(h).text, "1:30:00 PM") << "hours have no leading zero here";
  Type(":");
  EXPECT_EQ(Caret(h), 2);
  DestroyWindow(h);
}

TEST_F(EditTest, DateAndTimeJumpPastTheSeparatorTyped) {
  UseIntl(valfmt_test::kGerman);
  valfmt::SetNowForTesting(1798953069);  // 2027-01-03 05:11:09 UTC
  auto* e = Open<DateTimeCellEdit>(kU16);
  const HWND h = e->m_hWnd;
  EXPECT_EQ(Text(h), "__.__.__ __:__:__");
  Key(VK_INSERT);
  EXPECT_EQ(Text(h), "03.01.27 5:11:09");
  // In "03.01.27 5:11:09" the first ':' is at 10, so the caret lands on the minutes. The 4 turns
  // 11 into 41, half an hour or 1800 seconds later.
  Type(":");
  EXPECT_EQ(Caret(h), 11) << "behind the first ':', past the date's '.'";
  Type("4");
  EXPECT_EQ(Text(h), "03.01.27 5:41:09");
  EXPECT_EQ(static_cast<DWORD>(SendMessage(h, CEM_GETVALUE, 0, 0)), 1798953069u + 1800);
  DestroyWindow(h);
}

TEST_F(EditTest, IpxAddressesInTheShortNetworkForm) {
  auto* e = Open<IpxCellEdit>(kU16);
  const HWND h = e->m_hWnd;
  EXPECT_EQ(Text(h), "0:000000000000");
  // The first four bytes are the network and the last six the node. The network loses its leading
  // zeros, 0000001F becoming "1F", while the node keeps all twelve digits.
  const std::array<BYTE, 10> address{0, 0, 0, 0x1F, 0, 0, 0x1B, 0x2C, 0x3D, 0x4E};
  EXPECT_EQ(SendMessage(h, CEM_SETVALUE, 0, reinterpret_cast<LPARAM>(address.data())), 1);
  // A null pointer is answered with 0 and leaves the address set before on display.
  EXPECT_EQ(SendMessage(h, CEM_SETVALUE, 0, 0), 0) << "no address";
  EXPECT_EQ(Text(h), "1F:00001B2C3D4E");
  SetCaret(h, 2);
  // In the network part a digit is inserted, not overtyped, and a typed letter appears in upper
  // case.
  Type("a");
  EXPECT_EQ(Now(h).text, "1FA:00001B2C3D4E");
  EXPECT_EQ(Now(h).caret, 3);
  SetCaret(h, 0);
  Type(":");
  EXPECT_EQ(Caret(h), 4) << "':' in the network jumps behind it";
  Type(":");
  EXPECT_EQ(Rejects(), 1u) << "in the node it is refused";
  // Position 16 is the end of the text: four characters up to the ':' and twelve for the node. The
  // node shifts left to make room for the 9.
  SetCaret(h, 16);
  Type("9");
  EXPECT_EQ(Text(h), "1FA:0001B2C3D4E9") << "behind the full node the first digit goes";
  // Reading back pads the network to four bytes again, 1FA giving 00 00 01 FA.
  std::array<BYTE, 10> back{};
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, 0, reinterpret_cast<LPARAM>(back.data())), 1);
  EXPECT_EQ(back, (std::array<BYTE, 10>{0, 0, 0x01, 0xFA, 0x00, 0x01, 0xB2, 0xC3, 0xD4, 0xE9}));
  // Delete clears network and node together, even from a place in the middle of the node.
  SetCaret(h, 7);
  Key(VK_DELETE);
  EXPECT_EQ(Text(h), "0:000000000000") << "Delete shows the blank address";
  EXPECT_TRUE(e->IsBlank());
  PutOnClipboard("12:34");
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(h), "0:000000000000") << "a pasted text that is no address is refused whole";
  DestroyWindow(h);
}

TEST_F(EditTest, AmountsInDollars) {
  auto* e = Open<CurrencyCellEdit>(kU16);
  const HWND h = e->m_hWnd;
  EXPECT_EQ(Text(h), "$0.00");
  // Setting and reading use different units: the message takes whole dollars, so 5 is $5.00, but
  // it answers in cents, so 500 comes back.
  SendMessage(h, CEM_SETVALUE, 0, 5);
  EXPECT_EQ(Text(h), "$5.00");
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, 0, 0), 500);
  // SetValue takes dollars and cents apart. In "$12.50" position 3 is behind the 2, where a digit
  // is inserted; in the cents the digits stay at two.
  e->SetValue(12, 50);
  SetCaret(h, 3);
  Type("3");
  EXPECT_EQ(Now(h).text, "$123.50");
  EXPECT_EQ(Now(h).caret, 4);
  Type(".");
  EXPECT_EQ(Caret(h), 5);
  Type(".");
  EXPECT_EQ(Rejects(), 1u) << "a second separator press in the cents";
  // Behind the last cent a digit pushes the first one out: 50 followed by 7 leaves 07.
  Key(VK_END);
  Type("7");
  EXPECT_EQ(Text(h), "$123.07");
  SetCaret(h, 5);
  Key(VK_DELETE);
  EXPECT_EQ(Now(h).text, "$123.07") << "Delete on the 0 makes it 0";
  EXPECT_EQ(Now(h).caret, 6);
  Key(VK_DELETE);
  EXPECT_EQ(Now(h).text, "$123.00");
  EXPECT_EQ(SendMessage(h, CEM_GETVALUE, 0, 0), 12300);
  // 42949671 dollars are 4294967100 cents, which just fits 32 bits. A ninth digit would not, so
  // the leading 4 drops out and eight digits remain.
  e->SetValue(42949671, 0);
  SetCaret(h, 9);
  Type("9");
  EXPECT_EQ(Text(h), "$29496719.00") << "the units stay within 32 bits";
  PutOnClipboard("$-5.00");
  SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  KeyWith(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(h), "$29496719.00") << "a negative amount is refused whole";
  DestroyWindow(h);
}

TEST_F(EditTest, TheOwnerObjectHearsTheEndByBrokerMessage) {
  std::vector<LPARAM> told;
  auto* cls = MakeClass("Browser");
  cls->onMake = [&](fw_test::Thing& t) {
    t.onMessage = [&](fw_test::Thing&, DWORD, WORD message, LPARAM p1, LPARAM p2, LRESULT& r) {
      if (message != kEndEdit) return false;
      told.push_back(p1);
      // This covers the hard case for the editor: its window is destroyed inside the notification,
      // before its own key handling has returned.
      DestroyWindow(static_cast<HWND>(p2));  // the owner closes the editor while told
      r = 0;
      return true;
    };
  };
  const DWORD owner = static_cast<DWORD>(cls->Make(100));
  auto* e = Open<DateCellEdit>(0x40812080, owner);
  const HWND h = e->m_hWnd;
  Key(VK_RETURN);
  EXPECT_EQ(told, (std::vector<LPARAM>{1}));
  EXPECT_FALSE(IsWindow(h)) << "and the editor went with its window";
  // With an owner object given, the parent window is not told as well.
  EXPECT_TRUE(EndEdits().empty());
}

TEST_F(EditTest, ReadOnlyEditorsKeepTheirText) {
  auto* e = Open<DateCellEdit>(0x40812080 | ES_READONLY);
  const HWND h = e->m_hWnd;
  // Read-only blocks the keys, not the program: the value set by message is shown, and typing,
  // Insert and Delete then change nothing.
  SendMessage(h, CEM_SETVALUE, 0, 1709208000);
  Type("1");
  Key(VK_INSERT);
  Key(VK_DELETE);
  EXPECT_EQ(Text(h), "2/29/24");
  DestroyWindow(h);
  auto* n = Open<IntegerCellEdit>(kU32 | ES_READONLY);
  // The largest 32-bit value would show as -1 if it were taken as signed.
  SendMessage(n->m_hWnd, CEM_SETVALUE, 0, 4294967295u);
  Key(VK_END);
  Key(VK_BACK);
  Key(VK_DELETE);
  EXPECT_EQ(Text(n->m_hWnd), "4294967295");
  DestroyWindow(n->m_hWnd);
}

TEST_F(EditTest, CreationNeedsAParentAndAnEditorWithoutReceiversEndsSilently) {
  // This editor lives on the stack because no window comes into being; Create fails without a
  // parent and leaves the handle 0.
  IntegerCellEdit e;
  EXPECT_FALSE(e.Create(kU16, edit_test::kCell, 0, 100, kEndEdit, 0));
  EXPECT_EQ(e.m_hWnd, 0);
  // With neither a parent nor an owner object to tell, the call must simply return.
  e.Notify(TRUE);
  EXPECT_TRUE(cell_test::ParentHeard().empty());
}

}  // namespace
