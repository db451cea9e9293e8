// SYSGAUGE's exports: registration of "&Windows Variable" on the sheet "Windows Variables", the
// class's gate, the module's start and unload. "QVVariable"'s gate comes with the qvvariable library.
#include <new>

#include "c3d_dialogs.h"
#include "figure_ids.h"
#include "gsend.h"
#include "host_messages.h"
#include "host_sheet.h"
#include "ini_access.h"
#include "language_library.h"
#include "language_texts.h"
#include "module_state.h"
#include "object_directory.h"
#include "qvvariable.h"
#include "windows_figures.h"
#include "windows_variable.h"
#include "windows_variable_class.h"

namespace sysgauge {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

HICON ModuleState::Icon() {
  if (!icon) icon = LoadIcon(qv::ResourceModule(), MAKEINTRESOURCE(1));
  return icon;
}

namespace {

constexpr char kSheetName[] = "Windows Variables";
constexpr char kHelpName[] = "SYSGAUGE";

// Registers the module with CTL3D, so that its dialog has the 3-D look.
C3DWinApp application("SYSGAUGE");

}  // namespace

}  // namespace sysgauge

using namespace sysgauge;

QV_EXPORT LRESULT WINDOWSVARIABLEOBJECTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// A second registration answers the class already there rather than registering it twice.
QV_EXPORT DWORD REGISTERCLASSWINDOWSVARIABLE(DWORD helpObject, DWORD helpId) {
  if (const DWORD found = FindClass(kWindowsVariableClassName); IsValidObjectId(found)) return found;
  // The base class first: the variable class takes its id when it is made.
  RegisterClassQVVariable();
  auto* cls = new (std::nothrow) WindowsVariableObjectClass(helpObject, helpId);
  if (!cls) return 0;
  const DWORD id = cls->Register(&WINDOWSVARIABLEOBJECTGATE);
  if (!IsValidObjectId(id)) {
    // The broker did not take it: it goes, and the About object it made with it.
    if (IsValidObjectId(cls->AboutObject())) ShutDownObject(cls->AboutObject());
    delete cls;
  }
  return id;
}

QV_EXPORT DWORD QV_REGISTERDLL(void) {
  ModuleState& m = Module();
  m.helpObject = GetInstanceOfClass("Help Manager Class", 0);
  if (IsValidObjectId(m.helpObject)) {
    const LPCSTR title = GetLanguageText(TEXT_MODULE_NAME);
    m.helpId = static_cast<DWORD>(GSend(0, m.helpObject, om::help::OM_HELP_REGISTER,
                                        reinterpret_cast<LPARAM>(title ? title : ""), reinterpret_cast<LPARAM>(kHelpName)));
  }
  m.classIds.clear();
  const DWORD cls = REGISTERCLASSWINDOWSVARIABLE(m.helpObject, m.helpId);
  if (IsValidObjectId(cls)) m.classIds.push_back(cls);
  if (m.classIds.empty()) return cls;
  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(m.instance, kSheetName);
  if (!IsValidObjectId(sheet)) {
    for (DWORD id : m.classIds) ShutDownObject(id);
    m.classIds.clear();
    return sheet;
  }
  for (DWORD id : m.classIds) GSend(0, sheet, om::sheet::OM_ADD_CLASS, id);
  return sheet;
}

// The module refuses to load without its language library, which holds its dialog and texts.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  Module().instance = instance;
  qv::SetModuleInstance(instance);
  if (!LoadLanguageLibrary()) return 0;
  return AfxDllInit(instance);
}

QV_EXPORT int WEP(int) {
  ModuleState& m = Module();
  if (IsValidObjectId(m.helpObject)) GSend(0, m.helpObject, om::help::OM_HELP_UNREGISTER, m.helpId);
  m.helpObject = m.helpId = 0;
  if (m.icon) DestroyIcon(m.icon);
  m.icon = 0;
  ReleaseStress();
  AfxDllTerm();
  FreeLanguageLibrary();
  return 1;
}
