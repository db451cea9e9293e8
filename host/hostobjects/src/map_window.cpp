// "Map": the host's container, a window object the operator makes from the host's sheet and fills
// with objects as icons.
#include "host_class.h"
#include "host_objects.h"

namespace hostobjects {

namespace {
HICON MapIcon() { return LoadIcon(GetModuleHandle("TOLVEX"), "MapIcon"); }
}  // namespace

MapWindow::MapWindow(DWORD classId, LPARAM, LPARAM) : QVWindow(classId, MapIcon(), 0, 0, 0, 0) { name_ = "Map"; }

LRESULT MapWindow::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message == om::object::OM_IS_PERSISTENT) return 1;
  return QVWindow::OnMessage(senderId, message, p1, p2);
}

// The class makes maps and loads them from archives (the desktop file).
LRESULT MapClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message == om::classobj::OM_LOAD) return LoadInstance(new (std::nothrow) MapWindow(objectId_, 0, 0), p1, p2);
  return HostClass<MapWindow>::OnMessage(senderId, message, p1, p2);
}

}  // namespace hostobjects
