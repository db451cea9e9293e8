// ALERTVOY's exports: registration of its nine classes in their fixed order, the defaults of a first
// registration, the gates, and the module's start and unload.
#include <new>
#include <string>

#include "action.h"
#include "action_execute.h"
#include "alert_voyager.h"
#include "alertvoy_messages.h"
#include "fixed_actions.h"
#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "language_library.h"
#include "language_texts.h"
#include "mhs_action.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "severity.h"
#include "texts.h"
#include "trap_agent.h"
#include "trap_agent_class.h"

namespace alertvoy {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

std::string Text(WORD number) {
  const LPCSTR text = GetLanguageText(number);
  return text ? text : "";
}

}  // namespace alertvoy

QV_EXPORT LRESULT ALERTVOYAGERGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT TRAPAGENTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT SEVERITYGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT ACTIONGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT ACTIONBEEPGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT ACTIONTRAPLINEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT ACTIONTRAPBASEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT ACTIONEXECUTEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT MHSACTIONGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

namespace {

using namespace alertvoy;
using namespace om::classobj;

// 0 when a class of that name is registered already or the class object cannot be had.
template <typename Class>
DWORD RegisterClassObject(const char* name, GATEPROC gate) {
  if (FindClass(name)) return 0;
  QVClassObject* cls = nullptr;
  try {
    cls = new Class;
  } catch (...) {
    return 0;
  }
  const DWORD id = cls->Register(gate);
  if (!IsValidObjectId(id)) {
    delete cls;
    return 0;
  }
  return id;
}

// A class with fixed action instances makes them at a first registration.
DWORD WithDefaults(DWORD id, WORD noInstances) {
  if (IsValidObjectId(id) && !noInstances) GSend(0, id, om::action_class::OM_ACTION_CREATE_DEFAULTS);
  return id;
}

DWORD RegisterTrapAgentClass(WORD) { return RegisterClassObject<TrapAgentClass>(kTrapAgentClassName, &TRAPAGENTGATE); }
DWORD RegisterActionClass(WORD) { return RegisterClassObject<ActionClass>(kActionClassName, &ACTIONGATE); }
DWORD RegisterActionBeepClass(WORD noInstances) {
  return WithDefaults(RegisterClassObject<ActionBeepClass>("Warning Sounds", &ACTIONBEEPGATE), noInstances);
}
DWORD RegisterActionTrapLineClass(WORD noInstances) {
  return WithDefaults(RegisterClassObject<ActionTrapLineClass>("Trap Window", &ACTIONTRAPLINEGATE), noInstances);
}
DWORD RegisterActionTrapBaseClass(WORD noInstances) {
  return WithDefaults(RegisterClassObject<ActionTrapBaseClass>("Trap Database", &ACTIONTRAPBASEGATE), noInstances);
}
DWORD RegisterActionExecuteClass(WORD) {
  return RegisterClassObject<ActionExecuteClass>("Run External Program", &ACTIONEXECUTEGATE);
}
DWORD RegisterMhsActionClass(WORD) { return RegisterClassObject<MhsActionClass>("Send an MHS message", &MHSACTIONGATE); }
DWORD RegisterSeverityClass(WORD noInstances) {
  const DWORD id = RegisterClassObject<SeverityClass>(kSeverityClassName, &SEVERITYGATE);
  if (IsValidObjectId(id) && !noInstances)
    for (WORD n = 0; n < 3; ++n) CreateDefaultSeverity(id, n);
  return id;
}
DWORD RegisterAlertVoyagerClass(WORD noInstances) {
  const DWORD id = RegisterClassObject<AlertVoyagerClass>(kAlertVoyagerClassName, &ALERTVOYAGERGATE);
  if (!IsValidObjectId(id) || noInstances) return id;
  if (!IsValidObjectId(static_cast<DWORD>(GSend(0, id, OM_CREATE)))) {
    GSend(0, id, OM_DESTROY);
    return 0;
  }
  return id;
}

// The order matters: the default severities name the actions made before them, and the trap manager
// indexes the severities.
DWORD (*const kRegistrations[])(WORD) = {
    RegisterTrapAgentClass,      RegisterActionClass,        RegisterActionBeepClass,
    RegisterActionTrapLineClass, RegisterActionTrapBaseClass, RegisterActionExecuteClass,
    RegisterMhsActionClass,      RegisterSeverityClass,       RegisterAlertVoyagerClass,
};

}  // namespace

QV_EXPORT DWORD QV_REGISTERDLL(WORD noInstances) {
  IdArray registered;
  for (auto registration : kRegistrations) {
    const DWORD id = registration(noInstances);
    if (!IsValidObjectId(id)) break;
    registered.push_back(id);
  }
  DWORD sheet = 0;
  if (registered.size() == std::size(kRegistrations)) {
    const std::string name = Text(text::kSheetName);
    sheet = CORE_CREATEDLLSHEETOBJECT(Module().instance, name.c_str());
    if (IsValidObjectId(sheet)) {
      for (DWORD id : registered) GSend(0, sheet, om::sheet::OM_ADD_CLASS, id);
      return sheet;
    }
  }
  for (DWORD id : registered) ShutDownObject(id);
  return sheet;
}

// The module refuses to load without its language library, which holds every text it shows.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  Module().instance = instance;
  qv::SetModuleInstance(instance);
  return LoadLanguageLibrary();
}

QV_EXPORT int WEP(int) {
  FreeLanguageLibrary();
  return 1;
}
