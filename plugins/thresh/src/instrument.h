// The threshold drawn as an instrument in a 200 x 200 cell of the control room: a raised grey panel
// with the name, a vertical gauge with scale labels and level markers, the alarm lamp and the value.
#pragma once

#include "threshold_object.h"
#include "windows.h"

namespace thresh {

inline constexpr int kCellSize = 200;
inline constexpr COLORREF kPanelGrey = 0x00C0C0C0;

// The gauge of a cell (before the cell is shrunk by the frame's pixel).
RECT GaugeRect(const RECT& cell);
RECT ValueRect(const RECT& cell);

// Upper part in `background`, the lower height x fraction (truncated) in `foreground`; a fraction
// that is no number draws nothing.
void FillGauge(HDC dc, const RECT& gauge, COLORREF background, COLORREF foreground, double fraction);

// The value, or the no-value text, left-aligned and vertically centred in `area`; "%.3E" when the
// value's text is wider than the area.
void DrawValueText(HDC dc, const RECT& area, double value);

// The whole instrument into dc; levels may be null, font 0 keeps the DC's.
void DrawInstrument(HDC dc, const RECT& cell, const InstrumentLook& look, LevelList* levels, HFONT font);

// The text of a number for a rectangle `width` wide: the [intl] form, or "%.3E" when wider.
std::string FitNumber(HDC dc, double value, int width);

}  // namespace thresh
