// The instrument's pixels in a 200 x 200 cell: the gauge at fractions 0, 0.37 and 1, the alarm lamp
// on and off, the raised frame, a level marker, and the value text turning to the exponent form
// when it is wider than its rectangle; four instruments written as a picture.
#include <gtest/gtest.h>

#include "afxwin.h"
#include "instrument.h"
#include "levels.h"
#include "module_state.h"
#include "thresh_fixture.h"
#include "win_gdi_session.h"

namespace {

using namespace thresh;

class Instrument : public thresh_test::ThreshFixture {
 protected:
  void SetUp() override {
    ThreshFixture::SetUp();
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(200, 200, 1, 24, nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ThreshFixture::TearDown();
  }
  void Draw(const InstrumentLook& look, LevelList* levels = nullptr) {
    DrawInstrument(dc_, RECT{0, 0, 200, 200}, look, levels, 0);
  }
  COLORREF At(int x, int y) { return GetPixel(dc_, x, y); }
  // The number of gauge rows (x = 100) in the foreground colour.
  int FilledRows(COLORREF foreground) {
    int n = 0;
    for (int y = 51; y < 151; ++y) n += At(100, y) == foreground;
    return n;
  }

  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

TEST_F(Instrument, GaugeFillsFromTheBottom) {
  InstrumentLook look;
  look.background = RGB(255, 255, 255);
  look.foreground = RGB(0, 0, 255);
  struct Case {
    double fraction;
    int rows;
  } cases[] = {{0, 0}, {0.37, 37}, {1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    look.fraction = c.fraction;
    Draw(look);
    EXPECT_EQ(FilledRows(look.foreground), c.rows);
    if (c.rows > 0) {
      EXPECT_EQ(At(100, 150), look.foreground) << "the gauge's last row";
    }
    if (c.rows < 100) {
      EXPECT_EQ(At(100, 51), look.background) << "the gauge's first row";
    }
  }
  // The gauge is 40 wide: x 81 .. 120 inside the shrunk cell.
  look.fraction = 1;
  Draw(look);
  EXPECT_EQ(At(81, 100), look.foreground);
  EXPECT_EQ(At(120, 100), look.foreground);
  EXPECT_EQ(At(80, 100), RGB(0, 0, 0)) << "the sunken frame's black edge";
  EXPECT_EQ(At(122, 100), RGB(255, 255, 255)) << "its white edge";
}

TEST_F(Instrument, PanelFrameAndLamp) {
  InstrumentLook look;
  Draw(look);
  EXPECT_EQ(At(0, 0), kPanelGrey) << "the cell's outer pixel stays panel grey";
  EXPECT_EQ(At(50, 1), RGB(0, 0, 0)) << "black top line";
  EXPECT_EQ(At(50, 2), RGB(255, 255, 255)) << "white highlight";
  EXPECT_EQ(At(197, 50), RGB(128, 128, 128)) << "dark grey right shadow";
  EXPECT_EQ(At(30, 80), kPanelGrey) << "no alarm: no lamp";
  look.lamp = RGB(255, 0, 0);
  Draw(look);
  EXPECT_EQ(At(27, 76), RGB(255, 0, 0)) << "the lamp square in the severity's colour";
  EXPECT_EQ(At(25, 73), RGB(255, 0, 0)) << "(l + 24, t + 72) of the shrunk cell";
  EXPECT_EQ(At(56, 104), RGB(255, 0, 0));
  EXPECT_EQ(At(57, 105), kPanelGrey);
  EXPECT_EQ(At(24, 80), kPanelGrey);
}

TEST_F(Instrument, ValueTextSwitchesToTheExponentForm) {
  HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  const HGDIOBJ old = SelectObject(dc_, font);
  EXPECT_EQ(FitNumber(dc_, 1234, 73), "1234");
  EXPECT_EQ(FitNumber(dc_, 123456789012345.0, 73), "1.235E+14");
  EXPECT_EQ(FitNumber(dc_, 1e300, 73), "1e+300") << "short enough as it is";
  EXPECT_EQ(FitNumber(dc_, 1e300, 20), "1.000E+300");
  SelectObject(dc_, old);

  // The value appears only while checking.
  InstrumentLook look;
  look.lastValue = 42;
  Draw(look);
  auto ink = [&] {
    int n = 0;
    for (int x = 122; x < 194; ++x)
      for (int y = 153; y < 194; ++y) n += At(x, y) != kPanelGrey;
    return n;
  };
  EXPECT_EQ(ink(), 0);
  look.checking = true;
  Draw(look);
  EXPECT_GT(ink(), 0);
}

TEST_F(Instrument, MarkerOfAnEnabledLevelIsFloodedWithItsSeverity) {
  const DWORD owner = NewRecorder();
  LevelList levels;
  ASSERT_TRUE(levels.CreateAgent(owner, "t"));
  const int i = levels.AddLevel();
  levels.At(i).SetValue(50);
  levels.At(i).color_ = RGB(255, 0, 0);
  InstrumentLook look;
  Draw(look, &levels);
  // The line at y = G.bottom - 100 x 0.5 = 101 from the gauge's right + 2 to r - 15 (not included).
  EXPECT_EQ(At(123, 101), RGB(0, 0, 0));
  EXPECT_EQ(At(183, 101), RGB(0, 0, 0));
  EXPECT_EQ(At(184, 101), kPanelGrey);
  const int w = Module().markers[0].GetWidth();
  ASSERT_GT(w, 0);
  const int x = 123 + (184 - 123 - w) / 2 + w / 2;
  EXPECT_EQ(At(x, 103), RGB(255, 0, 0)) << "the marker's inside flooded";
  levels.At(i).SetEnabled(0);
  Draw(look, &levels);
  EXPECT_EQ(At(x, 103), RGB(128, 128, 128)) << "a disabled level's marker stays hollow";
  levels.Clear();
}

// Between edges closer than the markers are wide (a small preview), each marker still sits beside its
// line: centred, or its pair's place, to the left of the span where it does not fit.
TEST_F(Instrument, MarkersOfANarrowSpanAreNotThrownAway) {
  const int w = Module().markers[0].GetWidth();
  ASSERT_GT(w, 2);
  struct Case {
    WORD type;
    int expectedLeft;  // where the marker starts for the span [100, 102)
  };
  const Case cases[] = {
      {kAbove, 100 + (2 - w) / 2}, {kCrossUp, 100 + (2 - 3 * w) / 2}, {kCrossDown, 100 + (2 + w) / 2}};
  for (const Case& c : cases) {
    const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    const RECT all{0, 0, 200, 200};
    FillRect(dc_, &all, white);
    DeleteObject(white);
    DrawLevelMarker(dc_, static_cast<HPEN>(GetStockObject(BLACK_PEN)), c.type, 0xFFFFFFFF, 100, 102, 100);
    // The leftmost pixel of the marker (the rows beside the line's).
    int first = -1;
    for (int x = 0; x < 200 && first < 0; ++x)
      for (int y = 90; y < 110; ++y)
        if (y != 100 && At(x, y) != RGB(255, 255, 255)) {
          first = x;
          break;
        }
    EXPECT_GE(first, c.expectedLeft) << c.type;
    EXPECT_LE(first, c.expectedLeft + w) << c.type;
  }
}

}  // namespace

namespace {

// Four instruments side by side as the control room shows them, written as a picture for the eye
// (docs/reference-look/threshold-instruments.png is a copy).
TEST_F(Instrument, FourInstrumentsAsAPicture) {
  const DWORD owner = NewRecorder();
  const HDC dc = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateBitmap(800, 200, 1, 24, nullptr);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  LevelList levels[4];
  struct Look {
    const char* name;
    double fraction, value;
    COLORREF lamp;
    std::vector<std::pair<double, WORD>> marks;
  } looks[] = {
      {"ifInOctets.1 (router)", 0.0, 0, 0xFFFFFFFF, {{80, kAbove}}},
      {"ifOutOctets.2", 0.37, 37, RGB(255, 255, 0), {{50, kCrossUp}, {50, kCrossDown}, {20, kBelow}}},
      {"sysUpTime.0", 1.0, 123456789012345.0, RGB(255, 0, 0), {{90, kAbove}, {10, kBelow}}},
      {"tcpCurrEstab.0", 0.5, NO_VALUE, 0xFFFFFFFF, {}},
  };
  const HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(levels[i].CreateAgent(owner, "t"));
    for (const auto& [value, type] : looks[i].marks) {
      const int l = levels[i].AddLevel();
      levels[i].At(l).SetValue(value);
      levels[i].At(l).SetType(type);
      levels[i].At(l).color_ = type == kAbove ? RGB(255, 0, 0) : type == kBelow ? RGB(0, 0, 255) : RGB(255, 255, 0);
    }
    InstrumentLook look;
    look.name = looks[i].name;
    look.foreground = RGB(0, 0, 255);
    look.fraction = looks[i].fraction;
    look.lastValue = looks[i].value;
    look.checking = true;
    look.hasVariable = true;
    look.lamp = looks[i].lamp;
    look.selected = i == 1;
    DrawInstrument(dc, RECT{i * 200, 0, i * 200 + 200, 200}, look, &levels[i], font);
  }
  std::string error;
  const std::string path = std::string(THRESH_LOOK_DIR) + "/threshold-instruments.png";
  EXPECT_TRUE(win::gdi::WritePng(*win::gdi::BitmapSurface(bitmap), path, &error)) << error;
  EXPECT_EQ(GetPixel(dc, 200 + 100, 150), RGB(0, 0, 255)) << "the second gauge's bottom is filled";
  for (LevelList& l : levels) l.Clear();
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
