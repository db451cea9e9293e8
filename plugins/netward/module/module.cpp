// NETWARD's exports: registration of "SNMP Manager" and "SNMPReport" with the module's sheet and
// help, the gates, and the module's start and unload.
#include "agent_manager_class.h"
#include "gsend.h"
#include "language_library.h"
#include "language_texts.h"
#include "message_box.h"
#include "module_state.h"
#include "netward_texts.h"
#include "object_directory.h"
#include "qvwindow.h"
#include "snmp_report.h"

namespace netward {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

std::string Text(WORD number) {
  const LPCSTR text = GetLanguageText(number);
  return text ? text : "";
}

DWORD HelpObject() { return Module().plugin.helpManagerId; }
DWORD HelpId() { return Module().plugin.helpId; }

int ShowWarningText(HWND owner, const char* text, const char* caption, DWORD context) {
  return MessageBoxWithHelp(HelpObject(), HelpId(), context, owner, text, caption,
                            MB_OK | MB_ICONEXCLAMATION | (owner ? 0 : qv::kTaskModal));
}

int ShowWarning(HWND owner, WORD textNumber, WORD captionNumber, DWORD context) {
  return ShowWarningText(owner, Text(textNumber).c_str(), Text(captionNumber).c_str(), context);
}

}  // namespace netward

using namespace netward;

QV_EXPORT LRESULT NETWARDGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
QV_EXPORT LRESULT SNMPREPORTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

namespace {

QVClassObject* NewAgentManagerClass() {
  const PluginModule& m = Module().plugin;
  return new (std::nothrow) AgentManagerClass(m.icons[0], m.icons[1], m.menu, m.accelerators);
}
QVClassObject* NewReportClass() { return new (std::nothrow) SnmpReportClass; }

}  // namespace

// A second registration of the class answers 0, as the class's own export says; the module's own
// registration (RegisterPluginModule) takes a class it finds as registered.
QV_EXPORT DWORD REGISTERCLASSSNMPREPORT() {
  if (FindClass(kReportClassName)) return 0;
  QVClassObject* cls = NewReportClass();
  if (!cls) return 0;
  const DWORD id = cls->Register(&SNMPREPORTGATE);
  if (!IsValidObjectId(id)) {
    delete cls;
    return 0;
  }
  return id;
}

QV_EXPORT DWORD QV_REGISTERDLL() {
  ModuleState& state = Module();
  if (!IsValidObjectId(REGISTERCLASSQVWINDOW())) return 0;
  static std::string sheetName, helpTitle;
  sheetName = kManagerClassName;
  helpTitle = Text(text::kClassText);
  state.plugin.sheetName = sheetName.c_str();
  state.plugin.helpTitle = helpTitle.c_str();
  state.plugin.helpName = "NETWARD";
  state.plugin.classes = {{kManagerClassName, &NewAgentManagerClass, &NETWARDGATE, true},
                          {kReportClassName, &NewReportClass, &SNMPREPORTGATE, true}};
  const DWORD sheet = RegisterPluginModule(state.plugin);
  if (!IsValidObjectId(sheet)) return 0;
  state.agentClassId = state.plugin.classIds[0];
  return sheet;
}

// The module refuses to load without its language library, which holds every text it shows.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  Module().plugin.instance = instance;
  qv::SetModuleInstance(instance);
  return LoadLanguageLibrary();
}

QV_EXPORT int WEP(int) {
  ReleasePluginModule(Module().plugin);
  return 1;
}
