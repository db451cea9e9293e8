// System colours: the Windows 3.1 default scheme, and the notice the session gets when they change.
#include <functional>

#include "dc.h"

namespace win::gdi {
namespace {

COLORREF colors[COLOR_ENDCOLORS + 1] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

std::function<void()>& ChangeHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetSysColorChangeHook(std::function<void()> hook) { ChangeHook() = std::move(hook); }

}  // namespace win::gdi

using namespace win::gdi;

COLORREF GetSysColor(int index) {
  return index >= 0 && index <= COLOR_ENDCOLORS ? colors[index] : 0;
}

void SetSysColors(int count, const int* indexes, const COLORREF* values) {
  if (count <= 0 || !indexes || !values) return;
  for (int i = 0; i < count; ++i)
    if (indexes[i] >= 0 && indexes[i] <= COLOR_ENDCOLORS) colors[indexes[i]] = values[i] & 0xFFFFFF;
  if (ChangeHook()) ChangeHook()();
}
