// The text panel as a window: its sunken frame, a short text centred and a long one from the left
// edge, the ticker text in front of the steady one, and the shared set it holds while it lives.
#include <gtest/gtest.h>

#include <memory>

#include "shared_gdi.h"
#include "text_panel.h"
#include "win_controls.h"
#include "win_gdi_session.h"
#include "win_session.h"

namespace {

// A panel whose ticker text the test sets, as the alarm bar does.
class TickerPanel : public TextPanel {
 public:
  using TextPanel::TextPanel;
  // Painting waits for the message loop, so a test must run the session until idle before it looks
  // at pixels.
  void SetTicker(LPCSTR text) {
    tickerText_ = text;
    InvalidateAll();
  }
};

class TextPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::user::RegisterStandardClasses();
    ASSERT_TRUE(parent.CreateEx(0, NULL, "status", WS_POPUP | WS_VISIBLE, 0, 0, 300, 40, 0, 0));
  }
  // The panels are locals of the test bodies, so they are gone before their parent is destroyed
  // here. The session, a member, still lives.
  void TearDown() override {
    parent.DestroyWindow();
    CWnd::DeleteTempMap();
  }

  // The sizes set here are what the tests' coordinates rest on: 200 by 18 puts the right edge in
  // column 199 and the bottom in row 17. The panel comes back already painted.
  std::unique_ptr<TickerPanel> Panel(int width = 200, int height = 18) {
    BOOL created = FALSE;
    auto panel = std::make_unique<TickerPanel>("text", &parent, 10, created);
    EXPECT_TRUE(created);
    panel->MoveWindow(0, 0, width, height);
    session.RunUntilIdle();
    return panel;
  }
  static COLORREF Pixel(CWnd& w, int x, int y) {
    HDC dc = GetDC(w.m_hWnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w.m_hWnd, dc);
    return c;
  }
  // The columns of the inner area where anything other than the face colour is drawn.
  static std::pair<int, int> InkColumns(CWnd& w, int width, int height) {
    // Both stay -1 when nothing is drawn, which the centring test rules out with ASSERT_GT before
    // it compares positions.
    int first = -1, last = -1;
    for (int x = 1; x < width - 1; ++x)
      for (int y = 1; y < height - 1; ++y)
        if (Pixel(w, x, y) != GetSysColor(COLOR_BTNFACE)) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }

  // Declared before parent, so the session is built first and destroyed last.
  win::Session session;
  CWnd parent;
};

TEST_F(TextPanelTest, FrameIsSunkenAndTheFaceFilled) {
  auto panel = Panel();
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), white = RGB(255, 255, 255);
  EXPECT_EQ(Pixel(*panel, 0, 0), shadow);
  EXPECT_EQ(Pixel(*panel, 100, 0), shadow);
  EXPECT_EQ(Pixel(*panel, 0, 17), shadow) << "the left edge runs to the bottom";
  EXPECT_EQ(Pixel(*panel, 199, 0), shadow) << "the top edge starts at the right end";
  EXPECT_EQ(Pixel(*panel, 199, 1), white);
  EXPECT_EQ(Pixel(*panel, 199, 9), white);
  EXPECT_EQ(Pixel(*panel, 100, 17), white);
  EXPECT_EQ(Pixel(*panel, 3, 9), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(static_cast<HFONT>(panel->SendMessage(WM_GETFONT)), TheSharedGdi().panelFont->m_hObject);
}

TEST_F(TextPanelTest, AShortTextIsCentredAndALongOneStartsAtTheLeft) {
  auto panel = Panel();
  panel->SetText("Ready");
  session.RunUntilIdle();
  auto [first, last] = InkColumns(*panel, 200, 18);
  ASSERT_GT(first, 0) << "the text is drawn";
  EXPECT_GT(first, 60);
  // The inner columns are 1 to 198. Ink in columns 85 to 113 leaves 84 free on the left and 85 on
  // the right, a difference of 1. The tolerance takes in an odd pixel and the blank margins of the
  // glyphs.
  EXPECT_LE(std::abs((first - 1) - (198 - last)), 3) << "as much room on either side";

  panel->SetText("Walking the whole of the agent's view, one get-next request after another");
  session.RunUntilIdle();
  std::tie(first, last) = InkColumns(*panel, 200, 18);
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 3) << "from the inner left edge";
  EXPECT_EQ(last, 198) << "cut at the inner right edge";
}

TEST_F(TextPanelTest, TheTickerTextIsShownInsteadOfTheSteadyText) {
  auto panel = Panel();
  panel->SetText("Ready");
  panel->SetTicker("No response");
  session.RunUntilIdle();
  const auto [tickerFirst, tickerLast] = InkColumns(*panel, 200, 18);
  EXPECT_LE(tickerFirst, 3) << "a ticker text is drawn from the left";

  panel->SetText("Walking");  // kept, not shown while the ticker runs
  EXPECT_STREQ(panel->GetText(), "Walking");
  session.RunUntilIdle();
  // A repaint with the steady text would move the ink, so equal columns show the ticker is still
  // up.
  EXPECT_EQ(InkColumns(*panel, 200, 18), std::pair(tickerFirst, tickerLast));

  panel->SetTicker("");
  session.RunUntilIdle();
  EXPECT_GT(InkColumns(*panel, 200, 18).first, 50) << "the steady text is back, centred";
}

TEST_F(TextPanelTest, PanelsHoldTheSharedSetAndAFailedOneStaysTheCallers) {
  auto one = Panel();
  auto two = Panel();
  EXPECT_EQ(SharedGdiHolders(), 2);
  one.reset();
  EXPECT_EQ(SharedGdiHolders(), 1);
  // The first panel's end must not free the font that the second still uses.
  EXPECT_NE(TheSharedGdi().panelFont, nullptr);
  two.reset();
  EXPECT_EQ(SharedGdiHolders(), 0);

  // Starts as TRUE so that the check below passes only if the constructor itself writes FALSE.
  BOOL created = TRUE;
  auto orphan = std::make_unique<TickerPanel>("text", nullptr, 10, created);  // a child without a parent
  EXPECT_FALSE(created);
  EXPECT_EQ(orphan->m_hWnd, 0);
  EXPECT_EQ(SharedGdiHolders(), 1) << "still held until the caller deletes it";
  orphan.reset();
  EXPECT_EQ(SharedGdiHolders(), 0);
}

TEST_F(TextPanelTest, SpacesAndInnerWidth) {
  auto panel = Panel(120, 18);
  EXPECT_EQ(panel->InnerWidth(), 118);
  const int n = panel->SpacesIn(118);
  // Loose bounds, since the count depends on the font: 11 to 59 spaces in 118 pixels allow a space
  // of about 2 to 10 pixels.
  EXPECT_GT(n, 10);
  EXPECT_LT(n, 60);
  EXPECT_EQ(panel->SpacesIn(0), 0);
}

}  // namespace
