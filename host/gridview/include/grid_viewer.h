// The host's grid viewer: "Viewer data support" objects, each standing for one table that a grid
// window shows, and the window class "__QV_BrowserWindow" that draws such a table as a grid.
#pragma once

#include <string>
#include <vector>

#include "wintypes.h"

namespace gridview {

inline constexpr char kViewerClass[] = "Viewer data support";
inline constexpr char kGridWindowClass[] = "__QV_BrowserWindow";

// Registers the class and the window class (each once); false when either cannot be had.
bool RegisterGridViewerClasses();
void ShutDownGridViewerClasses();

// What a grid window shows at the moment, for tests: the column titles and the texts of the rows
// on its screen, the first visible row (from 1) and the current cell.
struct GridScreen {
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> rows;
  DWORD topRow = 0, currentRow = 0, rowCount = 0;
  WORD leftColumn = 0, currentColumn = 0;
  HWND editor = 0;
};
GridScreen ScreenOf(HWND grid);

}  // namespace gridview
