// Drawing of the standard controls' own (not owner-drawn) parts. GDI provides it; without GDI the
// controls keep their state and send their notifications and owner-draw requests all the same.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace win::user {

// One row of a list box or the list of a combo box: highlight when selected, a focus frame.
void DrawTextRow(HDC hdc, const RECT& row, const std::string& text, bool selected, bool focus,
                 const std::vector<int>& tabs, HFONT font);
// Fills the part of the client area below the last row.
void FillListBackground(HDC hdc, const RECT& area);
// Height of a text row in font (0: the system font).
int TextRowHeight(HFONT font);

}  // namespace win::user

namespace win::user {

// Width of text in font (0: the system font), for caret placement and horizontal scrolling.
int TextWidth(HFONT font, const std::string& text);
// Height of text broken into lines of at most width pixels, as a static control draws it.
int WrappedTextHeight(HFONT font, const std::string& text, int width);
// The colours an edit draws with, from its parent's WM_CTLCOLOR (CTLCOLOR_EDIT): the brush behind the
// text and the text and background colours the answer set in the DC (the window colours when none).
struct EditColors {
  HBRUSH brush = 0;  // 0: COLOR_WINDOW
  COLORREF text = 0, back = 0;
};
EditColors AskEditColors(HWND edit, HDC hdc);
// Fills area with the edit's background.
void FillEditBackground(HDC hdc, const RECT& area, const EditColors& colors);
// One line of an edit control: text from the first shown character, the selection inverted.
void DrawEditLine(HDC hdc, const RECT& line, const std::string& text, size_t selStart, size_t selEnd,
                  bool focus, HFONT font, const EditColors& colors);

}  // namespace win::user

namespace win::user {
// Inverts the caret's rectangle in the owner's client area (a caret blinks by inverting twice).
void InvertCaret(HWND owner, const RECT& caret);
}  // namespace win::user

namespace win::user {
// The face of a push button, check box, radio button or group box. kind is the BS_ type; state
// has BST_ bits (checked, indeterminate, pushed, focus); default marks the default push button.
void DrawButtonFace(HWND hwnd, HDC hdc, const RECT& r, UINT kind, bool leftText, const std::string& text,
                    UINT state, bool isDefault, bool enabled, HFONT font);
// Static controls: text in the SS_ alignment, an icon, or a frame or filled rectangle.
void DrawStaticFace(HWND hwnd, HDC hdc, const RECT& r, UINT kind, const std::string& text, HICON icon,
                    bool noPrefix, bool enabled, HFONT font);
// The face of a drop-down list combo box showing text, and the drop button of every drop-down combo.
void DrawComboFace(HWND hwnd, HDC hdc, const RECT& r, const std::string& text, bool showText, bool focus,
                   bool enabled, HFONT font);
}  // namespace win::user

namespace win::user {
// The icon an ICON control names (0 when it cannot be loaded).
HICON LoadControlIcon(HINSTANCE instance, LPCSTR name);
}  // namespace win::user

namespace win::user {
// Dialog fonts and their base units (8 x 16 for the system font, as on a VGA screen).
HFONT CreateDialogFont(const std::string& face, int points);
void DeleteDialogFont(HFONT font);
SIZE DialogBaseUnitsOf(HFONT font);
// The dialog's background and the default answer to WM_CTLCOLOR (a brush, 0 for none).
LRESULT EraseDialogBackground(HWND dialog, HDC hdc);
LRESULT DefaultControlColor(HDC hdc);
}  // namespace win::user
