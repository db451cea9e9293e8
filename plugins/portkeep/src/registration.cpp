// The plug-in's exports: registration of "SNMP Server" with its one object, the class's gate,
// the module's start and unload.
#include <new>

#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "language_library.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "registration_error.h"
#include "snmp_server_class.h"

namespace portkeep {

// The state is built on the first call, so LibMain and the other source files can use it without
// depending on the order of static initialisation.
ModuleState& Module() {
  static ModuleState state;
  return state;
}

}  // namespace portkeep

namespace {

// A language text number and the help context shown with it.
struct Failure {
  WORD text;
  DWORD helpContext;
};

constexpr Failure kClassNotRegistered = {261, 0xC021};

// The default also covers Ok: a server that was built but that the broker did not register leaves
// that status, and gives text 260 with context 0xC020.
Failure ConstructionFailure(ServerStatus status) {
  switch (status) {
    case ServerStatus::NoTransport:
      return {257, 0xC01D};
    case ServerStatus::NoWindow:
      return {258, 0xC01E};
    case ServerStatus::Refused:
      return {259, 0xC01F};
    default:
      return {260, 0xC020};
  }
}

}  // namespace

QV_EXPORT LRESULT PORTKEEPEROBJECTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// Answers 0 when the class is already there, which QV_REGISTERDLL treats as a failure.
QV_EXPORT DWORD REGISTERCLASSPORTKEEPER(void) {
  if (FindClass(kServerClassName)) return 0;
  auto* cls = new (std::nothrow) SnmpServerClass(portkeep::Module().instance);
  if (!cls) return 0;
  const DWORD id = cls->Register(&PORTKEEPEROBJECTGATE);
  if (!IsValidObjectId(id)) {
    delete cls;  // the broker did not take it
    return id;
  }
  portkeep::Module().classId = id;
  return id;
}

// Class, server object and sheet are made in that order, and a later failure shuts the class down
// again. The sheet's failure shows no message.
QV_EXPORT DWORD QV_REGISTERDLL(void) {
  auto& module = portkeep::Module();
  const DWORD classId = REGISTERCLASSPORTKEEPER();
  if (!IsValidObjectId(classId)) {
    ShowRegistrationError(kClassNotRegistered.text, kClassNotRegistered.helpContext);
    return 0;
  }
  const DWORD object = static_cast<DWORD>(GSend(0, classId, om::classobj::OM_CREATE));
  if (!IsValidObjectId(object)) {
    // OM_CREATE has run to its end inside GSend, so lastStatus already holds the outcome of this
    // attempt.
    const Failure f = ConstructionFailure(module.lastStatus);
    ShowRegistrationError(f.text, f.helpContext);
    ShutDownObject(classId);
    return 0;
  }
  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(module.instance, kServerClassName);
  if (!IsValidObjectId(sheet)) {
    GSend(0, classId, om::classobj::OM_SHUT_DOWN_CLASS);
    return 0;
  }
  GSend(0, sheet, om::sheet::OM_ADD_CLASS, classId);
  return sheet;
}

// The module refuses to load without its language library, which holds every text it shows.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  portkeep::Module().instance = instance;
  qv::SetModuleInstance(instance);
  return LoadLanguageLibrary();
}

QV_EXPORT int WEP(int) {
  FreeLanguageLibrary();
  return 1;
}

// The server is published only after its constructor and withdrawn before its window is destroyed,
// so messages during CreateWindow and DestroyWindow take the default path.
LRESULT PortkeepWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (SnmpServer* server = portkeep::Module().server) return server->OnWindowMessage(message, wParam, lParam);
  return DefWindowProc(hwnd, message, wParam, lParam);
}
