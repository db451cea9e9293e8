// System colours (the Windows 3.1 default scheme) and system metrics for the session's desktop.
#include <functional>

#include "dc.h"

namespace win::gdi {
namespace {

// Indexed directly by COLOR_ number, so the order of the rows must follow those constants. The
// extra element makes COLOR_ENDCOLORS itself a valid index.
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

// A local static is built on the first call, so the hook can be set even while other files'
// globals are still being initialised.
std::function<void()>& ChangeHook() {
  static std::function<void()> hook;
  return hook;
}

int screenWidth = 1024;
int screenHeight = 768;

}  // namespace

int ScreenWidth() { return screenWidth; }
int ScreenHeight() { return screenHeight; }

// Both sizes must be positive or neither is taken: (800, 0) leaves width and height as they were.
void SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth = width;
    screenHeight = height;
  }
}

// There is one hook, so a new one replaces the last, and an empty one turns the notice off.
void SetSysColorChangeHook(std::function<void()> hook) { ChangeHook() = std::move(hook); }

}  // namespace win::gdi

using namespace win::gdi;

// An index out of range gives 0, which is also the value for black, so callers cannot tell the two
// apart.
COLORREF GetSysColor(int index) {
  return index >= 0 && index <= COLOR_ENDCOLORS ? colors[index] : 0;
}

// Pairs indexes[i] with values[i]. A bad index is skipped while the others still apply, a repeated
// one keeps its last value, and the mask drops the top byte of each colour.
void SetSysColors(int count, const int* indexes, const COLORREF* values) {
  if (count <= 0 || !indexes || !values) return;
  for (int i = 0; i < count; ++i)
    if (indexes[i] >= 0 && indexes[i] <= COLOR_ENDCOLORS) colors[indexes[i]] = values[i] & 0xFFFFFF;
  // Runs once, after the whole batch, so the hook sees all the new colours. The test is needed
  // because calling an empty std::function throws.
  if (ChangeHook()) ChangeHook()();
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return screenWidth;
    case SM_CYSCREEN: return screenHeight;
    // With the default height of 768 this gives 748.
    case SM_CYFULLSCREEN: return screenHeight - 20;  // less the caption
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMIN: return 100;
    case SM_CYMIN: return 24;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    // An unknown index looks the same to the caller as a metric whose value is 0.
    default: return 0;  // SM_DEBUG, SM_SWAPBUTTON, SM_PENWINDOWS, SM_DBCSENABLED...
  }
}
