// ControlPanel: variables dragged onto the control room, and the grid closing a gap.
#include <algorithm>

#include "control_panel.h"
#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "thresh_messages.h"

namespace thresh {

using namespace om::window;

namespace {
constexpr int kCell = 200;
constexpr WORD kArrayCount = 33, kArrayElement = 34;

bool IsClass(DWORD object, const char* className) {
  char* name = GetObjectClassName(object);
  if (!name) return false;
  const bool same = std::string(name) == className;
  GLOBALFREEPOINTER(name);
  return same;
}
}  // namespace

bool IsOfKind(DWORD object, const char* className) {
  if (!IsValidObjectId(object)) return false;
  const DWORD kind = FindClass(className);
  const auto cls = static_cast<DWORD>(GSend(0, object, om::object::OM_GET_CLASS));
  if (!IsValidObjectId(kind) || !IsValidObjectId(cls)) return false;
  return cls == kind || GSend(0, cls, om::classobj::OM_IS_KIND_OF, kind) == 1;
}

LRESULT ControlPanel::DragTest(DWORD object) {
  if (!IsValidObjectId(object) || (hwnd_ && IsIconic(hwnd_))) return 0;
  if (IsClass(object, "Variable Entity") || IsOfKind(object, "QVVariable")) return 1;
  if (!IsOfKind(object, "Object Array Class")) return 0;
  return IsOfKind(static_cast<DWORD>(GSend(0, object, kArrayElement, 0)), "QVVariable") ? 1 : 0;
}

LRESULT ControlPanel::Drop(DWORD object, DWORD source) {
  if (IsClass(object, "Variable Entity")) {
    // The source turns its entity into variables; one that delivers them later drops them again.
    object = static_cast<DWORD>(Send(source, om::drop_target::OM_DROP_CONVERT, object, objectId_));
    if (!IsValidObjectId(object)) return 1;
  }
  if (IsOfKind(object, "QVVariable")) {
    PlaceVariable(object, true);
  } else if (IsValidObjectId(object)) {
    const auto count = GSend(0, object, kArrayCount);
    bool first = true;
    for (LRESULT i = 0; i < count; ++i) {
      const auto variable = static_cast<DWORD>(GSend(0, object, kArrayElement, i));
      if (!IsOfKind(variable, "QVVariable")) continue;
      PlaceVariable(variable, first);
      first = false;
    }
    // The variables are the thresholds' now: the container goes without them.
    GSend(0, object, 37);
  }
  UpdateCommandStates();
  return 1;
}

void ControlPanel::PlaceVariable(DWORD variable, bool atCursor) {
  const auto client = static_cast<HWND>(SendToHost(om::host::OM_HOST_GET_MDI_CLIENT));
  if (client && hwnd_) SendMessage(client, WM_MDIACTIVATE, hwnd_, 0);
  if (atCursor && hwnd_) {
    POINT point;
    GetCursorPos(&point);
    ScreenToClient(hwnd_, &point);
    const std::vector<Child> children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!Send(it->id, om::icon::OM_HIT_TEST, objectId_, reinterpret_cast<LPARAM>(&point))) continue;
      // The threshold takes the variable, or it has shut it down already (a second shut-down of a
      // gone id does nothing).
      if (Send(it->id, om::threshold::OM_ATTACH_VARIABLE, variable) == 0 && IsValidObjectId(variable) &&
          Exists(variable))
        ShutDownObject(variable);
      return;
    }
  }
  const DWORD cls = FindClass("Threshold");
  const auto made = IsValidObjectId(cls) ? static_cast<DWORD>(Send(cls, om::classobj::OM_CREATE, variable)) : 0;
  if (!IsValidObjectId(made) && Exists(variable)) ShutDownObject(variable);
}

// The grid closes the gap a threshold left: the others keep their order, cell by cell.
void ControlPanel::Rearrange() {
  SendToHost(om::host::OM_HOST_BEGIN_BUSY);
  POINT origin{0, 0};
  Send(objectId_, OM_SCROLL_TO, reinterpret_cast<LPARAM>(&origin));
  std::vector<std::pair<RECT, DWORD>> cells;
  for (const Child& c : children_) {
    RECT r{};
    Send(c.id, om::icon::OM_GET_ICON_RECT, objectId_, reinterpret_cast<LPARAM>(&r));
    cells.emplace_back(r, c.id);
  }
  std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    return a.first.top != b.first.top ? a.first.top < b.first.top : a.first.left < b.first.left;
  });
  nextCell_ = static_cast<int>(cells.size());
  for (size_t k = cells.size(); k-- > 0;) {
    POINT at{static_cast<LONG>(k & 3) * kCell, static_cast<LONG>(k / 4) * kCell};
    Send(cells[k].second, om::icon::OM_MOVE_ICON, objectId_, reinterpret_cast<LPARAM>(&at));
  }
  Recompute();
  InvalidateWindowRect(nullptr);
  SendToHost(om::host::OM_HOST_END_BUSY);
}

}  // namespace thresh
