/*
 * Binds window handles to an object id and an object pointer, which share one map entry but are
 * set by separate messages. Messages write the bindings, while the free functions read them
 * straight from the first HwndMap instance. Without an instance, or for an unknown window, the
 * readers answer 0 or null.
 */
#include "host_class.h"
#include "host_messages.h"
#include "host_objects.h"

namespace hostobjects {

using namespace om::hwndmap;

LRESULT HwndMap::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  // Just the low word of p1 counts as the window handle; the high word is ignored.
  HWND window = LOWORD(p1);
  switch (message) {
    case OM_HWNDMAP_ADD_ID:
      if (!window) return 0;
      // Indexing makes the entry on first use and otherwise keeps it, so setting the id leaves a
      // pointer bound earlier in place.
      windows[window].objectId = static_cast<DWORD>(p2);
      return 1;
    case OM_HWNDMAP_ADD_POINTER:
      if (!window) return 0;
      windows[window].object = reinterpret_cast<void*>(p2);
      return 1;
    case OM_HWNDMAP_REMOVE:
      // Drops the id and the pointer together; the answer is 1 if the window had a binding and 0
      // if not.
      return windows.erase(window) != 0;
    case OM_HWNDMAP_GET_ID: {
      auto it = windows.find(window);
      // 0 can also mean that the window is known but has had just a pointer bound to it.
      return it == windows.end() ? 0 : it->second.objectId;
    }
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

DWORD HwndMapObject(HWND window) {
  auto* map = FirstInstance<HwndMap>(kHwndMapClass);
  if (!map) return 0;
  auto it = map->windows.find(window);
  return it == map->windows.end() ? 0 : it->second.objectId;
}

void* HwndMapPointer(HWND window) {
  auto* map = FirstInstance<HwndMap>(kHwndMapClass);
  if (!map) return nullptr;
  auto it = map->windows.find(window);
  return it == map->windows.end() ? nullptr : it->second.object;
}

}  // namespace hostobjects
