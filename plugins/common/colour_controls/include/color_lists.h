// Owner-drawn text rows on colours of their own: ColorListBox (a list box with strings) and
// ColorNameComboBox (a combo box with strings). Each keeps one COLORREF per row, in step with the
// rows; rows keep the order in which they were inserted.
#pragma once

#include <vector>

#include "afxwin.h"

namespace colour_controls {
// The 8 x 8 dotted pattern (every row 0xAA) the rows are framed with.
BOOL MakeDottedBrush(CBrush& brush);
}  // namespace colour_controls

class ColorListBox : public CListBox {
 public:
  ColorListBox();
  // -1 for a null text; else the new row's index or the control's error code. Colour 0 becomes the
  // system window colour. A text wider than any before widens the horizontal scroll extent.
  int InsertString(int index, LPCSTR text, COLORREF color);
  int AddString(LPCSTR text, COLORREF color) { return InsertString(-1, text, color); }
  // The rows and their colours (whether or not the control reports each deleted row).
  void ResetContent();
  // 0 for an index outside the rows; else stores the row's colour and answers 1.
  BOOL GetColor(int index, COLORREF* color) const;

  // What MeasureItem answers; a control subclassed after its creation is given it with SetItemHeight.
  int RowHeight() const;

  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;
  void DeleteItem(LPDELETEITEMSTRUCT item) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  std::vector<COLORREF> colors_;
  WORD widest_ = 0;
  CBrush dotted_;
};

class ColorNameComboBox : public CComboBox {
 public:
  ColorNameComboBox();
  int InsertString(int index, LPCSTR text, COLORREF color);
  int AddString(LPCSTR text, COLORREF color) { return InsertString(-1, text, color); }
  void ResetContent();
  BOOL GetColor(int index, COLORREF* color) const;

  // What MeasureItem answers; a control subclassed after its creation is given it with SetItemHeight.
  int RowHeight() const;

  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  int CompareItem(LPCOMPAREITEMSTRUCT item) override;
  void DeleteItem(LPDELETEITEMSTRUCT item) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  std::vector<COLORREF> colors_;
  CBrush dotted_;
};
