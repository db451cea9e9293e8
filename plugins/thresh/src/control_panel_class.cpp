/*
 * Keeps at most one control room per module: creation, loading and the host's restore message all
 * first check the id held in the module state. A room is either made new, given its tool bar,
 * opened and minimised, or registered under its archive number and filled from the archive. The
 * class object also owns the about object, made in its constructor and shut down when the class is
 * destroyed. Registration ties this together and, outside a restore, sends the class the message
 * that makes the first room.
 */
#include "control_panel_class.h"

#include <new>

#include "control_panel.h"
#include "gsend.h"
#include "host_messages.h"
#include "module_state.h"
#include "object_directory.h"
#include "win_format.h"

QV_EXPORT LRESULT CONTROLPANELGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

namespace thresh {

namespace {
const DescriptionRow kNoRows[] = {{DESC_END_TABLE, 0, 0}};
constexpr WORD kModuleText = 1, kAboutFormat = 27, kAboutName = 28;
constexpr int kVersionMajor = 1, kVersionMinor = 6;
constexpr WORD kRestored = 41;  // the host's word to every class once a desktop is restored

std::string AboutText() {
  const std::string format = Text(kAboutFormat), module = Text(kModuleText);
  // The language text serves as a format only if it takes a string and two ints, since a mismatch
  // would make the formatter misread its arguments. Otherwise the module text is followed by "
  // 1.6".
  if (win::FormatMatchesArgs<const char*, int, int>(format))
    return win::Format(format.c_str(), module.c_str(), kVersionMajor, kVersionMinor);
  return module + " " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor);
}

bool ControlRoomExists() {
  // The recorded id alone is not enough, as it may be 0 or name an object that is gone.
  return IsValidObjectId(Module().controlRoomId) && IconContainer::Exists(Module().controlRoomId);
}
}  // namespace

ControlPanelClass::ControlPanelClass(HICON icon, HMENU menu, DWORD helpObjectId, DWORD helpId)
    : QVClassObject(FindClass("QVWindow"), kControlPanelClassName),
      icon_(icon),
      menu_(menu),
      helpObjectId_(helpObjectId),
      helpId_(helpId) {
  SetInstanceRows(kNoRows);
  if (const DWORD about = FindClass("About Object")) {
    const std::string text = AboutText();
    aboutId_ = static_cast<DWORD>(
        GSend(0, about, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(text.c_str()), static_cast<LPARAM>(icon_)));
    if (IsValidObjectId(aboutId_)) {
      const std::string name = Text(kAboutName);
      GSend(0, aboutId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(name.c_str()));
    } else {
      // Zero marks that there is no about object, for the destroy handler and for
      // RegisterControlPanelClass.
      aboutId_ = 0;
    }
  }
}

LRESULT ControlPanelClass::Create() {
  if (ControlRoomExists()) return 0;
  auto* room = new (std::nothrow) ControlPanel(objectId_, icon_, menu_, helpObjectId_, helpId_);
  const DWORD id = room ? CreateInstance(room) : 0;
  if (!id) return 0;
  // The id is recorded before the tool bar is made and the window opened, so messages handled
  // during those steps already find the room.
  Module().controlRoomId = id;
  room->MakeToolBar();
  Send(id, om::window::OM_OPEN, 0);
  if (const auto window = static_cast<HWND>(Send(id, om::window::OM_GET_WINDOW_HANDLE)))
    PostMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return id;
}

LRESULT ControlPanelClass::Load(LPARAM archive, LPARAM number) {
  if (!archive || !number || ControlRoomExists()) return 0;
  auto* room = new (std::nothrow) ControlPanel(objectId_, icon_, menu_, helpObjectId_, helpId_);
  if (!room) return 0;
  const DWORD id = RegisterInstance(room, static_cast<DWORD>(number));
  if (!IsValidObjectId(id)) {
    // Ownership changes with registration: an unregistered room is deleted directly, while a
    // registered one whose load fails is ended through ShutDownObject.
    delete room;
    return 0;
  }
  if (Send(id, om::object::OM_LOAD, archive) == 0) {
    ShutDownObject(id);
    return 0;
  }
  // Recorded only after a successful load, so a failed one leaves the module without a room and a
  // later create can still make it.
  Module().controlRoomId = id;
  return 1;
}

LRESULT ControlPanelClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE:
      return Create();
    case om::classobj::OM_LOAD:
      return Load(p1, p2);
    case kRestored:
      // A desktop restored from a file written without a control room (THRESH was not loaded then)
      // still gets one, as a first start would have made it.
      if (!ControlRoomExists()) Create();
      return 1;
    case om::object::OM_IS_PERSISTENT:
    case om::classobj::OM_CLASS_36:
      return 1;
    case om::object::OM_QUERY_CLOSE:
      // The control room refuses every close but its own; the class's shut-down is the one end it
      // has, so the class answers for its own state only.
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    case om::object::OM_DESTROY:
      if (IsValidObjectId(aboutId_)) ShutDownObject(aboutId_);
      aboutId_ = 0;
      return QVClassObject::OnMessage(senderId, message, p1, p2);
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

DWORD RegisterControlPanelClass(WORD restoring) {
  ModuleState& m = Module();
  if (FindClass(kControlPanelClassName)) return 0;
  auto* cls = new (std::nothrow) ControlPanelClass(m.controlRoomIcon, m.menu, m.helpObjectId, m.helpId);
  if (!cls) return 0;
  const DWORD id = cls->Register(&CONTROLPANELGATE);
  if (!IsValidObjectId(id)) {
    // The constructor may already have made the about object, and a class that failed to register
    // gets no destroy message to end it, so it is shut down here before the delete.
    if (cls->AboutObject()) ShutDownObject(cls->AboutObject());
    delete cls;
    return 0;
  }
  m.controlRoomClassId = id;
  // While restoring, the room comes from the archive or from the kRestored message, so none is
  // made here.
  if (!restoring) GSend(0, id, om::classobj::OM_CREATE);
  return id;
}

}  // namespace thresh
