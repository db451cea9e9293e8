/*
 * Draws text rows on individual background colours for a list box and a combo box. Each control
 * holds its colours in a vector parallel to its rows: insertion goes through Track, deletion
 * through Forget, and DrawRow and GetColor look the colour up by row index. The two classes share
 * these helpers and differ in the messages and text alignment they pass; the list box also tracks
 * its widest text for horizontal scrolling. Rows must be added through the InsertString or
 * AddString that takes a colour, or the indexes drift apart.
 */
#include "color_lists.h"

#include <algorithm>
#include <cstring>

namespace colour_controls {

BOOL MakeDottedBrush(CBrush& brush) {
  // Monochrome rows are padded to 16 bits.
  static const BYTE kRows[16] = {0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0};
  // The bitmap is a local and goes on return, while the brush made from it lives on in the
  // caller's object.
  CBitmap pattern;
  if (!pattern.CreateBitmap(8, 8, 1, 1, kRows)) return FALSE;
  return brush.CreatePatternBrush(&pattern);
}

}  // namespace colour_controls

namespace {

// Zero stands for "no colour given", so black itself cannot be stored, and GetColor later answers
// the window colour for such a row.
COLORREF RowColor(COLORREF color) { return color == 0 ? ::GetSysColor(COLOR_WINDOW) : color; }

// Keeps the colours in step with a row put in at `at` (the control's answer).
int Track(std::vector<COLORREF>& colors, int at, COLORREF color) {
  // A negative answer means that the control added no row, so no colour may be added either. The
  // control's answer counts and not the index asked for: -1 appends, and only the answer tells
  // where.
  if (at < 0) return at;
  colors.insert(colors.begin() + std::min<size_t>(static_cast<size_t>(at), colors.size()), RowColor(color));
  return at;
}

BOOL ColorAt(const std::vector<COLORREF>& colors, int index, COLORREF* color) {
  // On failure *color is left untouched, which DrawRow relies on to keep its default fill.
  if (index < 0 || static_cast<size_t>(index) >= colors.size() || color == nullptr) return FALSE;
  *color = colors[static_cast<size_t>(index)];
  return TRUE;
}

void Forget(std::vector<COLORREF>& colors, UINT index) {
  // The check lets a notice for a row without a colour pass, including an id of -1, which is a
  // huge number as a UINT.
  if (index < colors.size()) colors.erase(colors.begin() + index);
}

// Fill, text (bottom of the row in a list, centred in a combo), then the dotted frames of the
// selection and of the focus.
void DrawRow(LPDRAWITEMSTRUCT item, const std::vector<COLORREF>& colors, CBrush& dotted, UINT getText,
             UINT vertical) {
  CDC* dc = CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  const int index = static_cast<int>(item->itemID);
  COLORREF fill = ::GetSysColor(COLOR_WINDOW);
  ColorAt(colors, index, &fill);
  CBrush brush(fill);
  dc->FillRect(&r, &brush);
  // An empty control may ask for row -1 to be drawn; it gets the background and any frames but no
  // text.
  if (index >= 0) {
    char text[256] = "";
    ::SendMessage(item->hwndItem, getText, index, reinterpret_cast<LPARAM>(text));
    dc->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    // Otherwise the text would be drawn on a box of the DC's background colour, covering the row's
    // own.
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(text, -1, &r, DT_SINGLELINE | DT_LEFT | vertical);
  }
  // Selection is shown by a frame and not by the highlight colour, so the row's colour stays
  // visible. A selected row with the focus gets two frames, the second one pixel further in.
  if (item->itemState & ODS_SELECTED) dc->FrameRect(&r, &dotted);
  if (item->itemState & ODS_FOCUS) {
    ::InflateRect(&r, -1, -1);
    dc->FrameRect(&r, &dotted);
  }
}

int FontAscent(HWND window, bool fullHeight) {
  CWnd* wnd = CWnd::FromHandle(window);
  CClientDC dc(wnd);
  CFont* font = wnd->GetFont();
  // Text is measured in the control's own font; without one, the DC's default font is used.
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  return fullHeight ? tm.tmHeight : tm.tmAscent;
}

}  // namespace

ColorListBox::ColorListBox() { colour_controls::MakeDottedBrush(dotted_); }

int ColorListBox::InsertString(int index, LPCSTR text, COLORREF color) {
  if (text == nullptr) return -1;
  const int at = Track(colors_, CListBox::InsertString(index, text), color);
  if (at < 0) return at;
  CClientDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
  if (old) dc.SelectObject(old);
  // Only a new maximum is passed on: widths of 80, 120 and 100 set the extent to 80, then 120, and
  // the third changes nothing.
  if (width > widest_) {
    widest_ = static_cast<WORD>(width);
    SetHorizontalExtent(widest_);
  }
  return at;
}

void ColorListBox::ResetContent() {
  // The control goes first: if it reports its rows one by one, DeleteItem still finds their
  // colours, and clear() then drops whatever is left.
  CListBox::ResetContent();
  colors_.clear();
}

BOOL ColorListBox::GetColor(int index, COLORREF* color) const {
  return index < GetCount() && ColorAt(colors_, index, color);
}

void ColorListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  item->itemHeight = static_cast<UINT>(RowHeight());
}

// The full height: the text is drawn at the row's bottom, and a row of the ascent alone cuts the tops
// of the letters of fonts with a large internal leading.
int ColorListBox::RowHeight() const { return FontAscent(m_hWnd, true); }

// Calls all rows equal, so neither text nor colour decides their order.
int ColorListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
// Erasing moves the later colours down together with their rows: after row 1 of three goes, the
// colour of row 2 is found at 1.
void ColorListBox::DeleteItem(LPDELETEITEMSTRUCT item) { Forget(colors_, item->itemID); }
void ColorListBox::DrawItem(LPDRAWITEMSTRUCT item) { DrawRow(item, colors_, dotted_, LB_GETTEXT, DT_BOTTOM); }

ColorNameComboBox::ColorNameComboBox() { colour_controls::MakeDottedBrush(dotted_); }

int ColorNameComboBox::InsertString(int index, LPCSTR text, COLORREF color) {
  if (text == nullptr) return -1;
  // The base class adds the row and its answer goes straight to Track, so a failed insertion is
  // returned with the colours unchanged.
  return Track(colors_, CComboBox::InsertString(index, text), color);
}

void ColorNameComboBox::ResetContent() {
  CComboBox::ResetContent();
  colors_.clear();
}

BOOL ColorNameComboBox::GetColor(int index, COLORREF* color) const {
  return index < GetCount() && ColorAt(colors_, index, color);
}

void ColorNameComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  item->itemHeight = static_cast<UINT>(FontAscent(m_hWnd, true));
}

int ColorNameComboBox::RowHeight() const { return FontAscent(m_hWnd, true); }

int ColorNameComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void ColorNameComboBox::DeleteItem(LPDELETEITEMSTRUCT item) { Forget(colors_, item->itemID); }
void ColorNameComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
  DrawRow(item, colors_, dotted_, CB_GETLBTEXT, DT_VCENTER);
}
