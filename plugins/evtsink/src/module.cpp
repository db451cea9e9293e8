// EVTSINK's exports: registration of "SNMP Trap Maintainer" with its one object, the "SNMP Traps"
// trap agent, the class's gate, the module's start and unload.
#include <new>

#include "evtsink_agent.h"
#include "evtsink_state.h"
#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "language_library.h"
#include "language_texts.h"
#include "message_box.h"
#include "message_boxes.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvmtools.h"
#include "warning_gate.h"

namespace evtsink {

// The static is built on the first call, so the exports, CreateTrapAgent and GetTrapAgentId all
// share one state whichever of them runs first.
ModuleState& Module() {
  static ModuleState state;
  return state;
}

// A missing text becomes "", so callers can take c_str() of the result without a null check.
std::string Text(WORD number) {
  const LPCSTR text = GetLanguageText(number);
  return text ? text : "";
}

namespace {
constexpr WORD kHelpTitle = 260;
constexpr WORD kCaption = 261;
constexpr char kHelpOwner[] = "NETWARD";
}  // namespace

BOOL CreateTrapAgent(WORD restore) {
  // After a restore nothing is made or searched for yet; GetTrapAgentId does the search on demand,
  // so this path cannot fail.
  if (restore) {
    Module().lookUpTrapAgent = true;
    return TRUE;
  }
  const DWORD cls = FindClass("Trap Agent");
  if (!cls) return FALSE;
  const auto id = static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(kTableModule),
                                           reinterpret_cast<LPARAM>(kTableResource)));
  if (!IsValidObjectId(id)) return FALSE;
  // The id is kept before the name is set: when naming fails this answers FALSE, but WEP can still
  // destroy the agent.
  Module().trapAgentId = id;
  return GSend(0, id, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(kAgentName)) == 1;
}

DWORD GetTrapAgentId() {
  ModuleState& m = Module();
  // The mark is cleared only by a successful search. Until the agent turns up, each call searches
  // again and answers 0; afterwards the stored id is used without a search.
  if (m.lookUpTrapAgent) {
    m.trapAgentId = FindInstanceByName("Trap Agent", kAgentName);
    if (m.trapAgentId) m.lookUpTrapAgent = false;
  }
  return m.trapAgentId;
}

void ShowRegistrationError(WORD text, DWORD helpContext) {
  // Without a Help Manager the box is still shown, with help and helpId 0, and the closing
  // unregister is skipped.
  const DWORD help = GetInstanceOfClass("Help Manager Class", 0);
  const std::string title = Text(kHelpTitle);
  const DWORD helpId = help ? static_cast<DWORD>(GSend(0, help, om::help::OM_HELP_REGISTER,
                                                       reinterpret_cast<LPARAM>(title.c_str()),
                                                       reinterpret_cast<LPARAM>(kHelpOwner)))
                            : 0;
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  const HWND owner = host ? static_cast<HWND>(GSend(0, host, om::host::OM_HOST_GET_WINDOW)) : 0;
  MessageBoxWithHelp(help, helpId, helpContext, owner, Text(text).c_str(), Text(kCaption).c_str(), MB_OK);
  if (help) GSend(0, help, om::help::OM_HELP_UNREGISTER, helpId);
}

void Warn(WORD text, DWORD helpContext) {
  // The gate is static because it has to remember earlier warnings from call to call. It gets the
  // help context and two ways to show a box: the plain text, or text 262 with a number formatted
  // in. Either way the help owner is registered just for the time of that box.
  static WarningGate gate;
  auto show = [&](const std::string& body) {
    const DWORD help = GetInstanceOfClass("Help Manager Class", 0);
    const std::string title = Text(kHelpTitle);
    const DWORD helpId = help ? static_cast<DWORD>(GSend(0, help, om::help::OM_HELP_REGISTER,
                                                         reinterpret_cast<LPARAM>(title.c_str()),
                                                         reinterpret_cast<LPARAM>(kHelpOwner)))
                              : 0;
    WARNINGMESSAGEEX(helpId, helpContext, body.c_str(), 1);
    if (help) GSend(0, help, om::help::OM_HELP_UNREGISTER, helpId);
  };
  gate.Warn(
      helpContext, [&] { show(Text(text)); },
      [&](DWORD n) { show(qv::FormatBoxText(Text(262).c_str(), n)); });
}

}  // namespace evtsink

using namespace evtsink;

QV_EXPORT LRESULT EVTSINKAGENTOBJECTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD REGISTERCLASSEVTSINKAGENT(void) {
  // A second registration answers 0 and leaves the first class and Module().classId as they are.
  if (FindClass(kMaintainerClassName)) return 0;
  auto* cls = new (std::nothrow) EvtSinkAgentObjectClass;
  if (!cls) return 0;
  const DWORD id = cls->Register(&EVTSINKAGENTOBJECTGATE);
  // A class object that was not registered is still owned here and must be deleted; its id is
  // handed back so that QV_REGISTERDLL sees the failure.
  if (!IsValidObjectId(id)) {
    delete cls;
    return id;
  }
  Module().classId = id;
  return id;
}

// The steps build on each other: trap agent, class, the one maintainer, then the sheet that lists
// the class. A failure after the class is registered shuts the class down again, while a trap
// agent already made stays until WEP. The answer is the sheet's id, or 0 when an earlier step
// failed.
QV_EXPORT DWORD QV_REGISTERDLL(WORD restore) {
  if (!CreateTrapAgent(restore)) {
    ShowRegistrationError(257, 0xC01B);
    return 0;
  }
  const DWORD cls = REGISTERCLASSEVTSINKAGENT();
  if (!IsValidObjectId(cls)) return 0;
  if (!IsValidObjectId(static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE, restore)))) {
    ShowRegistrationError(258, 0xC01C);
    ShutDownObject(cls);
    return 0;
  }
  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(Module().instance, kMaintainerClassName);
  if (IsValidObjectId(sheet))
    GSend(0, sheet, om::sheet::OM_ADD_CLASS, cls);
  else
    GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
  return sheet;
}

// The module refuses to load without its language library, which holds its texts and trap table.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  Module().instance = instance;
  qv::SetModuleInstance(instance);
  return LoadLanguageLibrary();
}

QV_EXPORT int WEP(int) {
  // The id of a restored agent is known here only if GetTrapAgentId has found it by name.
  if (IsValidObjectId(Module().trapAgentId)) GSend(0, Module().trapAgentId, om::object::OM_DESTROY);
  Module().trapAgentId = 0;
  FreeLanguageLibrary();
  return 1;
}
