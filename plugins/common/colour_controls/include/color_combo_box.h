// An owner-drawn combo box without strings offering a fixed palette of 15 colours: each entry's item
// data is its COLORREF. The trap and severity dialogs and the thresholds' customize dialog use it.
#pragma once

#include "afxwin.h"

class CColorComboBox : public CComboBox {
 public:
  // Adds one entry whose item data is the colour; the new index or the control's error code.
  int AddColor(COLORREF color);
  // Adds the palette (kPalette order) and selects the entry whose colour equals `wanted`, if any.
  void FillColors(COLORREF wanted);
  // Item data of the current selection (CB_ERR without one).
  COLORREF GetColor() const;

  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

  static constexpr int kItemHeight = 20;
  static constexpr int kPaletteSize = 15;
  // Per red, green, blue taking 0 and 255: the half colour (127), then the full one unless the half is black.
  static const COLORREF kPalette[kPaletteSize];
};
