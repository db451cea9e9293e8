/*
 * Fills a combo box with a fixed palette and paints each entry as a framed swatch. The colour
 * travels as the entry's item data: AddColor stores it, GetColor reads it back and DrawItem gets
 * it from the control, so no separate table has to be kept in step. Selection is drawn as rings
 * around and inside the swatch, which DrawItem adds or removes without repainting the whole entry.
 */
#include "color_combo_box.h"

// Blue changes fastest, then green, then red. Eight combinations of two shades would make 16
// entries, but black has no separate half, which leaves 15.
const COLORREF CColorComboBox::kPalette[kPaletteSize] = {
    RGB(0, 0, 0),       RGB(0, 0, 127),     RGB(0, 0, 255),   RGB(0, 127, 0),     RGB(0, 255, 0),
    RGB(0, 127, 127),   RGB(0, 255, 255),   RGB(127, 0, 0),   RGB(255, 0, 0),     RGB(127, 0, 127),
    RGB(255, 0, 255),   RGB(127, 127, 0),   RGB(255, 255, 0), RGB(127, 127, 127), RGB(255, 255, 255)};

int CColorComboBox::AddColor(COLORREF color) {
  // Without CBS_HASSTRINGS the "string" is the item data itself.
  return static_cast<int>(::SendMessage(m_hWnd, CB_ADDSTRING, 0, static_cast<LPARAM>(color)));
}

void CColorComboBox::FillColors(COLORREF wanted) {
  for (COLORREF color : kPalette) {
    const int at = AddColor(color);
    // Palette colours are distinct, so at most one entry is selected; without a match the
    // selection stays as it was. Negative answers are error codes.
    if (at >= 0 && color == wanted) SetCurSel(at);
  }
}

COLORREF CColorComboBox::GetColor() const {
  const int sel = GetCurSel();
  // Without a selection CB_ERR (-1) becomes 0xFFFFFFFF, which equals no palette colour.
  return static_cast<COLORREF>(GetItemData(sel));
}

void CColorComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = kItemHeight; }

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  if (static_cast<int>(item->itemID) < 0) {
    // No entry (an empty combo's edit part): the window colour, no swatch.
    CBrush window(::GetSysColor(COLOR_WINDOW));
    dc->FillRect(&r, &window);
    return;
  }
  const COLORREF color = static_cast<COLORREF>(item->itemData);
  CBrush fill(color), black(RGB(0, 0, 0));
  if (item->itemAction & ODA_DRAWENTIRE) {
    RECT swatch = r;
    ::InflateRect(&swatch, -2, -2);
    dc->FillRect(&swatch, &fill);
    dc->FrameRect(&swatch, &black);
  }
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  // An unselected entry needs its rings removed only when the selection changes; on a full draw
  // the swatch has just been painted without them.
  if ((selected && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) ||
      (!selected && (item->itemAction & ODA_SELECT))) {
    RECT inner = r;
    ::InflateRect(&inner, -3, -3);
    // One pixel inside the swatch's black frame, so drawing it in the fill colour makes it vanish.
    dc->FrameRect(&inner, selected ? &black : &fill);
    // A dotted ring just inside the entry: black on the selection, white elsewhere.
    const COLORREF dot = selected ? RGB(0, 0, 0) : RGB(255, 255, 255);
    // The last pixel inside a rectangle is at right - 1, hence the 2: in a row from 0 to 20 the
    // dots lie at 1 and 18, just outside the swatch's 2 to 17.
    const int left = r.left + 1, top = r.top + 1, right = r.right - 2, bottom = r.bottom - 2;
    for (int x = left; x <= right; ++x)
      if (x & 1) {
        dc->SetPixel(x, top, dot);
        dc->SetPixel(x, bottom, dot);
      }
    for (int y = top; y <= bottom; ++y)
      if (y & 1) {
        dc->SetPixel(left, y, dot);
        dc->SetPixel(right, y, dot);
      }
  }
}
