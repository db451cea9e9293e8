/*
 * Paints one threshold cell with plain GDI calls, from the panel outwards to the details: grey
 * ground and raised frame, lamp, level markers, sunken gauge, selection frame, then the texts. The
 * layout is fixed in pixels from the cell's top left corner, and GaugeRect and ValueRect give the
 * parts that the drawing code shares. FillGauge, FitNumber and DrawValueText work on whatever DC
 * they get, so the caller's font and text colour decide how texts are measured and shown.
 */
#include "instrument.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "module_state.h"
#include "valfmt_numbers.h"

namespace thresh {

namespace {

constexpr WORD kCaptionText = 23, kNoValueText = 24;

RECT Shrunk(const RECT& cell) {
  RECT r = cell;
  InflateRect(&r, -1, -1);
  return r;
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

}  // namespace

// A cell {0, 0, 200, 200} shrinks to {1, 1, 199, 199}, which puts the gauge at {81, 51, 121, 151}:
// 40 wide and 100 high.
RECT GaugeRect(const RECT& cell) {
  const RECT r = Shrunk(cell);
  return {r.left + 80, r.top + 50, r.left + 120, r.top + 150};
}

// Starts at the gauge's right edge and lower end, so the same cell gives {121, 151, 194, 199}, 73
// pixels for the value's text.
RECT ValueRect(const RECT& cell) {
  const RECT r = Shrunk(cell);
  const RECT g = GaugeRect(cell);
  return {r.left + 120, g.bottom, r.right - 5, r.bottom};
}

void FillGauge(HDC dc, const RECT& gauge, COLORREF background, COLORREF foreground, double fraction) {
  // Infinities leave here as well as NaN, before the clamp could turn them into a full or empty
  // gauge.
  if (!std::isfinite(fraction)) return;
  fraction = std::fmin(1.0, std::fmax(0.0, fraction));
  const int height = gauge.bottom - gauge.top;
  // Truncation rounds towards empty: 0.255 of a height of 100 fills 25 rows, so a gauge from 51 to
  // 151 changes colour at 126.
  const int filled = static_cast<int>(height * fraction);
  const RECT upper{gauge.left, gauge.top, gauge.right, gauge.bottom - filled};
  const RECT lower{gauge.left, gauge.bottom - filled, gauge.right, gauge.bottom};
  if (upper.bottom > upper.top) Fill(dc, upper, background);
  if (lower.bottom > lower.top) Fill(dc, lower, foreground);
}

std::string FitNumber(HDC dc, double value, int width) {
  char text[64] = "";
  if (QV_FORMATDOUBLE_N2S(text, value, 0)) {
    // The width is measured in the font now selected into dc, so the drawing font must be selected
    // before this call.
    SIZE size{};
    GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &size);
    if (size.cx <= width) return text;
  }
  // The short form is not measured again and may still be wider than the rectangle; 1234567
  // becomes "1.235E+06".
  std::snprintf(text, sizeof text, "%.3E", value);
  return text;
}

void DrawValueText(HDC dc, const RECT& area, double value) {
  const std::string text = IsValue(value) ? FitNumber(dc, value, area.right - area.left) : Text(kNoValueText);
  RECT r = area;
  DrawText(dc, text.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void DrawInstrument(HDC dc, const RECT& cell, const InstrumentLook& look, LevelList* levels, HFONT font) {
  // A cell outside the clipping region draws nothing: a repaint costs only the cells it shows.
  if (!RectVisible(dc, &cell)) return;
  // In the DC's default opaque mode text paints its own background, which has to match the panel.
  SetBkColor(dc, kPanelGrey);
  Fill(dc, cell, kPanelGrey);
  const RECT R = Shrunk(cell);
  const int l = R.left, t = R.top, r = R.right, b = R.bottom;
  const HPEN black = CreatePen(PS_SOLID, 1, 0), white = CreatePen(PS_SOLID, 1, 0x00FFFFFF),
             grey = CreatePen(PS_SOLID, 1, 0x00808080);
  const HGDIOBJ oldPen = SelectObject(dc, black);
  // The raised frame.
  Line(dc, l + 1, t, r, t);
  // LineTo leaves out its end point, so the four black lines miss the corner pixels and the panel
  // looks slightly rounded. For a cell ending at 200, r is 199, its last column.
  Line(dc, r, t + 1, r, b);
  Line(dc, l + 1, b, r, b);
  Line(dc, l, t + 1, l, b);
  SelectObject(dc, white);
  Line(dc, l + 1, t + 1, r - 1, t + 1);
  Line(dc, l + 1, t + 2, l + 1, b - 1);
  SelectObject(dc, grey);
  Line(dc, r - 1, t + 1, r - 1, b);
  Line(dc, r - 2, t + 2, r - 2, b);
  Line(dc, l + 1, b - 1, r - 2, b - 1);
  Line(dc, l + 2, b - 2, r - 2, b - 2);

  // The alarm lamp.
  if (look.lamp != 0xFFFFFFFF) {
    const RECT lamp{l + 24, t + 72, l + 56, t + 104};
    // The colour goes down first: it shows wherever the icon drawn over it is transparent.
    Fill(dc, lamp, look.lamp);
    if (Module().lampIcon) DrawIcon(dc, lamp.left, lamp.top, Module().lampIcon);
  }

  const RECT G = GaugeRect(cell);
  // The markers use the gauge's own ends as their scale, the minimum at G.bottom and the maximum
  // at G.top, and begin just right of the gauge's white frame line.
  if (levels) levels->DrawMarkers(dc, black, G.right + 2, r - 15, G.bottom, G.top, look.minimum, look.maximum);

  // The sunken frame round the gauge.
  SelectObject(dc, black);
  Line(dc, G.left - 1, G.top - 1, G.right, G.top - 1);
  Line(dc, G.left - 1, G.top - 1, G.left - 1, G.bottom);
  SelectObject(dc, grey);
  Line(dc, G.left - 2, G.top - 2, G.right + 1, G.top - 2);
  Line(dc, G.left - 2, G.top - 2, G.left - 2, G.bottom + 1);
  SelectObject(dc, white);
  Line(dc, G.right + 1, G.top - 2, G.right + 1, G.bottom + 2);
  Line(dc, G.right + 1, G.bottom + 1, G.left - 3, G.bottom + 1);
  FillGauge(dc, G, look.background, look.foreground, look.fraction);

  if (look.selected) {
    RECT frame = R;
    // One pixel further in, the red frame covers the inner lines of the raised frame, so it must
    // be drawn after them.
    InflateRect(&frame, -1, -1);
    const HBRUSH red = CreateSolidBrush(0x000000FF);
    FrameRect(dc, &frame, red);
    DeleteObject(red);
  }
  // The pens can only be deleted once none of them is selected into the DC.
  SelectObject(dc, oldPen);
  DeleteObject(black);
  DeleteObject(white);
  DeleteObject(grey);

  // Selected before any text is measured, because the label widths and tmHeight below depend on
  // it.
  const HGDIOBJ oldFont = font ? SelectObject(dc, font) : 0;
  SetTextColor(dc, 0);
  RECT name{l + 5, t + 10, r - 5, G.top};
  DrawText(dc, look.name.c_str(), -1, &name, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);

  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int labelWidth = (G.left - 5) - (l + 5);
  struct Label {
    double value;
    int line;
  } labels[] = {{look.minimum, t + 150}, {look.maximum, t + 50}};
  for (const Label& label : labels) {
    const std::string text = FitNumber(dc, label.value, labelWidth);
    RECT lr{l + 5, label.line - tm.tmHeight / 2, G.left - 5, label.line - tm.tmHeight / 2 + tm.tmHeight};
    DrawText(dc, text.c_str(), -1, &lr, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (look.hasVariable) {
    RECT caption{l, G.bottom, r - (r - l) / 2, b};
    const std::string text = Text(kCaptionText);
    DrawText(dc, text.c_str(), -1, &caption, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (look.checking) DrawValueText(dc, ValueRect(cell), look.lastValue);
  if (oldFont) SelectObject(dc, oldFont);
}

}  // namespace thresh
