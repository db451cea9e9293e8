// The status line's hourglass and the alarm bar's ticker on the timer service's ticks, and the
// transparent drawing of the line images.
#include <gtest/gtest.h>

#include "alarm_bar.h"
#include "gsend.h"
#include "om_messages.h"
#include "status_line.h"
#include "widget_fixture.h"

namespace {

// Drives a real StatusLine in a frame window with counted timer ticks and checks both its state
// and its pixels. Each test gets a new line, reaches the alarm bar through GetAlarmBar() and moves
// the hourglass and the ticker forward with Ticks(). Sizes are taken from the client area, because
// the border makes it smaller than the window. Where a test reads pixels after a change that is
// painted later, it first lets the session run idle.
class StatusLineTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    line = std::make_unique<StatusLine>(&images);
    ASSERT_TRUE(line->Create("Status", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 280, 400, 300), &frame));
    session.RunUntilIdle();
  }
  void TearDown() override {
    // The line goes before the base class tears down, since it was built on the base's images and
    // frame.
    line.reset();
    WidgetTest::TearDown();
  }
  int Dark(const RECT& r) { return Count(line->m_hWnd, r, RGB(0, 0, 0)); }
  std::unique_ptr<StatusLine> line;
};

TEST_F(StatusLineTest, TheAlarmBarSitsInTheGreyStrip) {
  AlarmBar* bar = line->GetAlarmBar();
  ASSERT_NE(bar, nullptr);
  CRect r;
  bar->GetWindowRect(&r);
  line->ScreenToClient(&r);
  CRect client;
  line->GetClientRect(&client);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 2);
  // The bar starts at 20 and gives up 60 in all, so 40 pixels stay free at its right; the
  // hourglass cell of the next test lies there.
  EXPECT_EQ(r.Width(), client.Width() - 60);
  EXPECT_EQ(r.Height(), client.Height() - 3);
  EXPECT_EQ(Pixel(line->m_hWnd, 5, 10), RGB(0xC0, 0xC0, 0xC0));
}

TEST_F(StatusLineTest, NestedOperationsKeepTheHourglassTurning) {
  CRect client;
  line->GetClientRect(&client);
  const CRect cell(client.right - 26, 2, client.right - 10, 18);
  line->SetBusy(TRUE);
  EXPECT_EQ(line->Frame(), 1) << "the next frame at once";
  EXPECT_GT(Dark(cell), 20) << "the glass is drawn";
  line->SetBusy(TRUE);
  EXPECT_EQ(line->BusyCount(), 2);
  // Across the nested start and these 5 ticks the frame goes from 1 to 3; the 5 ticks after the
  // first end give a single step, 3 to 4.
  Ticks(5);
  EXPECT_EQ(line->Frame(), 3) << "one frame more every 5 ticks";
  line->SetBusy(FALSE);
  Ticks(5);
  EXPECT_TRUE(line->Running()) << "one of two ended: still turning";
  EXPECT_EQ(line->Frame(), 4);
  // Ten ticks are two steps: 4 to 5, then round to 0, so the frames run from 0 to 5.
  Ticks(10);
  EXPECT_EQ(line->Frame(), 0) << "frames 5, then 0 again";
  line->SetBusy(FALSE);
  EXPECT_FALSE(line->Running());
  EXPECT_EQ(line->Frame(), 0);
  EXPECT_EQ(Dark(cell), 0) << "the cell is erased";
  Ticks(10);
  EXPECT_EQ(line->Frame(), 0) << "the timer is stopped";
  line->SetBusy(FALSE);  // one end too many changes nothing
  // With a count below zero, the next start would not bring it to 1.
  EXPECT_EQ(line->BusyCount(), 0);
}

TEST_F(StatusLineTest, MessagesTickInTurnAndTheLastScrollsOut) {
  AlarmBar* bar = line->GetAlarmBar();
  bar->SetText("Ready");
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  for (const char* m : {"first", "second", "third"}) bar->AddEntry(m, RGB(255, 0, 0), text);
  // Adding only queues: all three still wait until the ticker's first step takes "first".
  EXPECT_EQ(bar->Queued(), 3);
  Ticks(5);
  EXPECT_STREQ(bar->Current(), "first");
  EXPECT_GT(bar->Start(), 100) << "shown centred";
  line->SetBusy(TRUE);
  session.RunUntilIdle();
  std::string error;
  EXPECT_TRUE(win::gdi::WriteWindowPng(line->m_hWnd, PICTURE_DIR "/status_line.png", &error)) << error;
  line->SetBusy(FALSE);
  // The text starts beyond 100, so a pixel at 5 shows the background and not a letter.
  EXPECT_EQ(Pixel(bar->m_hWnd, 5, 8), RGB(255, 0, 0)) << "on the message's background";
  // "first" came at tick 5, still stands at tick 30 and gives way at tick 35, so a message holds
  // for 30 ticks.
  Ticks(25);
  EXPECT_STREQ(bar->Current(), "first") << "5 ticks of pause";
  Ticks(5);
  EXPECT_STREQ(bar->Current(), "second");
  Ticks(30);
  EXPECT_STREQ(bar->Current(), "third");
  EXPECT_EQ(bar->Offset(), 0);
  Ticks(25);
  EXPECT_EQ(bar->Offset(), 0) << "the last one pauses too";
  Ticks(5);
  EXPECT_EQ(bar->Offset(), -10) << "then scrolls out 10 pixels a tick";
  // 40 steps of 10 pixels are 400, more than the bar's width, so the text is out wherever it
  // started.
  Ticks(5 * 40);
  EXPECT_FALSE(bar->Ticking()) << "out of the bar: the ticker stops";
  EXPECT_TRUE(bar->Current().IsEmpty());
  EXPECT_EQ(bar->GetBackColour(), GetSysColor(COLOR_BTNFACE));
  session.RunUntilIdle();
  EXPECT_EQ(Pixel(bar->m_hWnd, 5, 8), GetSysColor(COLOR_BTNFACE)) << "the plain status text again";
  EXPECT_STREQ(bar->GetText(), "Ready");
}

TEST_F(StatusLineTest, ANarrowerBarKeepsTheTickerInsideAndTextsComeFromTheLibrary) {
  AlarmBar* bar = line->GetAlarmBar();
  bar->SetText(1028);  // a language text of the module
  EXPECT_STREQ(bar->GetText(), "SNMP Manager");
  bar->AddEntry("short", RGB(255, 0, 0), 0);
  Ticks(5);
  const SHORT start = bar->Start();
  // The start has to lie past the end of the narrowed bar, or the move below would have nothing to
  // correct.
  ASSERT_GT(start, 40);
  bar->SetText(1025);  // ignored while the ticker runs
  EXPECT_STREQ(bar->GetText(), "SNMP Manager");
  line->MoveWindow(0, 280, 80, 20);  // the bar is now 20 pixels wide
  session.RunUntilIdle();
  EXPECT_EQ(bar->Start(), bar->InnerWidth()) << "the text starts at the bar's new end";
  EXPECT_EQ(bar->Offset(), 0);
}

TEST_F(StatusLineTest, AWideMessageStartsAtTheLeftAndTheQueueIsBounded) {
  AlarmBar* bar = line->GetAlarmBar();
  bar->AddEntry("The agent answered a name that does not follow the one asked for: the walk stops here.",
                RGB(255, 0, 0), 0);
  Ticks(5);
  // Centring a text wider than the bar would give a negative start and cut off its first words.
  EXPECT_EQ(bar->Start(), 0);
  for (int i = 0; i < 110; ++i) bar->AddEntry("again", RGB(255, 0, 0), 0);
  EXPECT_EQ(bar->Queued(), 101) << "the 102nd waiting message is dropped";
}

TEST_F(StatusLineTest, LineImagesAreDrawnTransparently) {
  // The value glyph on white and on grey: its page stays white and framed, around it the background.
  for (COLORREF background : {RGB(255, 255, 255), RGB(0xC0, 0xC0, 0xC0)}) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    CBitmap bits;
    // A new memory DC holds a monochrome bitmap; 24 bits let the colours be read back exactly.
    ASSERT_TRUE(bits.CreateBitmap(16, 16, 1, 24, nullptr));
    CBitmap* old = dc.SelectObject(&bits);
    CBrush brush(background);
    dc.FillRect(CRect(0, 0, 16, 16), &brush);
    BitmapPair* value = PairAt(&images, 10 - 6 + 6);  // glyph 10: a line without children
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(value->Draw(0, 0, &dc));
    EXPECT_EQ(dc.GetPixel(0, 0), background) << "transparent around the page";
    EXPECT_EQ(dc.GetPixel(3, 5), RGB(0, 0, 0)) << "its frame";
    EXPECT_EQ(dc.GetPixel(4, 2), RGB(255, 255, 255)) << "its paper";
    // The bitmap must leave the DC before its destructor runs, as GDI does not delete a selected
    // bitmap.
    dc.SelectObject(old);
  }
  BitmapPair missing;
  EXPECT_FALSE(missing.LoadIds(999, 300));
  EXPECT_EQ(missing.picture.m_hObject, 0) << "both or neither";
  CDC dc;
  dc.CreateCompatibleDC(NULL);
  EXPECT_FALSE(missing.Draw(0, 0, &dc));
}

}  // namespace
