// Without GDI: metrics of the system font on a VGA screen, and nothing drawn.
#include "control_draw.h"
#include "control_support.h"

namespace win::user {
// The zero handle is only a token: no drawing call in this set uses its HDC.
HDC AcquireItemDC(HWND) { return 0; }
void ReleaseItemDC(HWND, HDC) {}
void DrawTextRow(HDC, const RECT&, const std::string&, bool, bool, const std::vector<int>&, HFONT) {}
void FillListBackground(HDC, const RECT&) {}
int TextRowHeight(HFONT) { return 16; }
// Each byte counts as 8 pixels whatever the font, so "Cancel" measures 48.
int TextWidth(HFONT, const std::string& text) { return static_cast<int>(text.size()) * 8; }
void DrawEditLine(HDC, const RECT&, const std::string&, size_t, size_t, bool, HFONT) {}
void InvertCaret(HWND, const RECT&) {}
void DrawButtonFace(HWND, HDC, const RECT&, UINT, bool, const std::string&, UINT, bool, bool, HFONT) {}
void DrawStaticFace(HWND, HDC, const RECT&, UINT, const std::string&, HICON, bool, bool, HFONT) {}
void DrawComboFace(HWND, HDC, const RECT&, const std::string&, bool, bool, bool, HFONT) {}
HICON LoadControlIcon(HINSTANCE, LPCSTR) { return 0; }
// Zero makes CreateDialogFromTemplate leave ownFont false, so no font is later deleted.
HFONT CreateDialogFont(const std::string&, int) { return 0; }
void DeleteDialogFont(HFONT) {}
// With 8 by 16 base units one dialog unit is 2 pixels both ways, since x scales by 8/4 and y by
// 16/8.
SIZE DialogBaseUnitsOf(HFONT) { return SIZE{8, 16}; }
// Nonzero reports the background as already erased.
LRESULT EraseDialogBackground(HWND, HDC) { return 1; }
LRESULT DefaultControlColor(HDC, UINT) { return 0; }
}  // namespace win::user
