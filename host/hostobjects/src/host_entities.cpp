#include "host_entities.h"

#include <algorithm>

#include "gsend.h"
#include "message_box.h"
#include "window_messages.h"

namespace hostobjects {

LRESULT ObjectArray::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case 32:
      if (!IsValidObjectId(static_cast<DWORD>(p1))) return 0;
      elements.push_back(static_cast<DWORD>(p1));
      return 1;
    case 33:
      return static_cast<LRESULT>(elements.size());
    case 34:
      return static_cast<size_t>(p1) < elements.size() ? elements[static_cast<size_t>(p1)] : 0;
    case 37:
      // Released: whoever took the elements keeps them; only the array goes.
      elements.clear();
      return Destroy();
    case om::object::OM_DESTROY: {
      // Destroyed with its elements: nobody took them.
      const std::vector<DWORD> owned = std::exchange(elements, {});
      for (DWORD id : owned) Send(id, om::object::OM_DESTROY);
      return Destroy();
    }
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

AboutObject::AboutObject(DWORD classId, LPARAM textParam, LPARAM icon)
    : IconContainer(classId, static_cast<HICON>(icon)) {
  const auto* t = reinterpret_cast<const char*>(textParam);
  if (!IsNullObjectId(t)) text = t;
}

LRESULT AboutObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message == om::window::OM_OPEN) {
    qv::ShowMessageBox(static_cast<HWND>(SendToHost(om::host::OM_HOST_GET_WINDOW)), text.c_str(), name_.c_str(),
                       MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  return IconContainer::OnMessage(senderId, message, p1, p2);
}

// 82 (far text, icon): the plug-in's entity, an icon under that name.
LRESULT CubeClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message != 82) return HostClass<AboutObject>::OnMessage(senderId, message, p1, p2);
  auto* cube = new (std::nothrow) AboutObject(objectId_, 0, p2);
  const auto* name = reinterpret_cast<const char*>(p1);
  if (cube && !IsNullObjectId(name)) cube->SetName(name);
  return CreateInstance(cube);
}

// 82 (origin id): re-open the connection an address was taken on. The local node (0) is always
// open; this host knows no other node, so any other origin cannot be re-opened.
LRESULT ConnectionClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message == 82) return p1 == 0 ? 1 : 0;
  return QVClassObject::OnMessage(senderId, message, p1, p2);
}

}  // namespace hostobjects
