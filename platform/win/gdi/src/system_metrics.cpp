// System metrics of the session's desktop (1024 x 768 unless the session says otherwise), with
// Windows 3.1's VGA figures.
#include "dc.h"

namespace win::gdi {
namespace {

// These two are the only metrics that change at run time; the others are constants in the switch.
int screenWidth = 1024;
int screenHeight = 768;

}  // namespace

int ScreenWidth() { return screenWidth; }
int ScreenHeight() { return screenHeight; }

// The pair is replaced as a whole or not at all, so a zero or negative side cannot leave a
// half-changed size.
void SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth = width;
    screenHeight = height;
  }
}

}  // namespace win::gdi

using namespace win::gdi;

// Screen sizes are read at each call, so a change through SetScreenSize shows in the next answer.
// Nothing is cached here.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return screenWidth;
    case SM_CYSCREEN: return screenHeight;
    // The 20 is the same figure as SM_CYCAPTION below, so the two need changing together.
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
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 100;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    default: return 0;  // SM_DEBUG, SM_SWAPBUTTON, SM_PENWINDOWS, SM_DBCSENABLED...
  }
}
