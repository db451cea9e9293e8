// The screen size behind the display's device caps (1024 x 768 unless the session says otherwise;
// GetSystemMetrics itself is USER's).
#include "dc.h"

namespace win::gdi {
namespace {

int screenWidth = 1024;
int screenHeight = 768;

}  // namespace

int ScreenWidth() { return screenWidth; }
int ScreenHeight() { return screenHeight; }

void SetScreenSize(int width, int height) {
  if (width > 0 && height > 0) {
    screenWidth = width;
    screenHeight = height;
  }
}

}  // namespace win::gdi
