// The grid viewer's broker class and window class, and what tests see of a grid.
#include <map>
#include <memory>
#include <new>

#include "grid_viewer.h"
#include "grid_window.h"
#include "gsend.h"
#include "object_directory.h"
#include "viewer_support.h"

namespace gridview {
namespace {

// Owns every grid object by its window handle; GridProc adds and removes the entries.
std::map<HWND, std::unique_ptr<GridWindow>>& Grids() {
  static std::map<HWND, std::unique_ptr<GridWindow>> grids;
  return grids;
}

LRESULT CALLBACK GridProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& grids = Grids();
  // Messages that come before WM_NCCREATE find no entry and get the default handling.
  if (msg == WM_NCCREATE) grids[hwnd] = std::make_unique<GridWindow>(hwnd);
  auto it = grids.find(hwnd);
  if (it == grids.end()) return DefWindowProc(hwnd, msg, wParam, lParam);
  // WM_NCDESTROY is a window's last message, so the object can go now; it must not be used after
  // the erase.
  if (msg == WM_NCDESTROY) {
    grids.erase(it);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  // The default answer is needed here, as a zero would stop the window's creation.
  if (msg == WM_NCCREATE) return DefWindowProc(hwnd, msg, wParam, lParam);
  return it->second->OnMessage(msg, wParam, lParam);
}

LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

bool RegisterWindowClass() {
  WNDCLASS wc{};
  if (GetClassInfo(0, kGridWindowClass, &wc)) return true;
  // Without this style no WM_LBUTTONDBLCLK arrives and a double click would not open the editor.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &GridProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kGridWindowClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace

bool RegisterGridViewerClasses() {
  return RegisterWindowClass() &&
         FindOrRegisterClass(kViewerClass, &Gate,
                             [] { return static_cast<QVClassObject*>(new (std::nothrow) ViewerSupportClass); }) != 0;
}

// The class object is told first, if there is one, and the window class goes after it.
void ShutDownGridViewerClasses() {
  if (const DWORD cls = FindClass(kViewerClass)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
  UnregisterClass(kGridWindowClass, 0);
}

// An unknown handle gives an empty screen with zero positions.
GridScreen ScreenOf(HWND grid) {
  auto it = Grids().find(grid);
  return it == Grids().end() ? GridScreen{} : it->second->Screen();
}

}  // namespace gridview
