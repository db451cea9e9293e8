// What OIDSCOPE keeps from its registration to its unload: the browser windows' class resources
// from the language library and the module-wide refresh guard.
#pragma once

#include "wintypes.h"

namespace oidscope {

struct BrowserModule {
  HINSTANCE instance = 0;
  HICON icon = 0;         // "browser"
  HMENU menu = 0;         // "BrowserMenu"
  HACCEL accelerators = 0;  // "AccelTable"
  int refreshing = 0;     // a browser window's child is being repainted (one at a time)
};
BrowserModule& Module();

inline constexpr char kBrowserClassName[] = "SNMP browser";
inline constexpr char kGridWindowClass[] = "__QV_BrowserWindow";
inline constexpr char kViewerClassName[] = "Viewer data support";
// The owner tag of the module's tool-bar bitmaps at "Class BmpWrapper": 10 bytes, NUL padded.
inline constexpr char kBitmapOwner[10] = "OIDSCOP$";

}  // namespace oidscope
