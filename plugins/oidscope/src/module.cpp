// OIDSCOPE's exports: registration of the SNMP browser's classes ("QVVariable" first, then
// "SNMP GETS", "SNMP TAB", "SNMP browser" and "Snmp Var") with the sheet "SNMP Browser", the
// module's start and unload. The gates and registration functions of the classes are exported
// from their own files.
#include <vector>

#include "browser_class.h"
#include "browser_module.h"
#include "gsend.h"
#include "host_messages.h"
#include "host_sheet.h"
#include "ini_access.h"
#include "language_library.h"
#include "language_texts.h"
#include "module_help.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "qvvariable.h"
#include "qvwindow.h"
#include "windows.h"

namespace oidscope {
BrowserModule& Module() {
  static BrowserModule module;
  return module;
}
}  // namespace oidscope

namespace {

constexpr WORD kHelpTitle = 518;
constexpr char kHelpName[] = "OIDSCOPE";
constexpr char kSheetName[] = "SNMP Browser";

// A registration that fails leaves none of the classes it registered behind: the host unloads the
// module, and a class left registered would keep a gate in code that is gone. Last first.
void ShutDown(const std::vector<DWORD>& registered) {
  for (auto it = registered.rbegin(); it != registered.rend(); ++it) ShutDownObject(*it);
}

void LoadResources(oidscope::BrowserModule& m) {
  HINSTANCE library = qv::ResourceModule();
  if (!m.icon) m.icon = LoadIcon(library, "browser");
  if (!m.menu) m.menu = LoadMenu(library, "BrowserMenu");
  if (!m.accelerators) m.accelerators = LoadAccelerators(library, "AccelTable");
}

}  // namespace

QV_EXPORT DWORD QV_REGISTERDLL(void) {
  oidscope::BrowserModule& m = oidscope::Module();
  std::vector<DWORD> registered;
  if (const DWORD leaf = RegisterClassQVLeaf()) registered.push_back(leaf);
  const bool hadWindow = FindClass("QVWindow") != 0;
  const DWORD window = REGISTERCLASSQVWINDOW();
  if (!hadWindow && IsValidObjectId(window)) registered.push_back(window);
  const bool hadVariable = FindClass("QVVariable") != 0;
  const DWORD variable = RegisterClassQVVariable();
  if (!hadVariable && IsValidObjectId(variable)) registered.push_back(variable);
  LoadResources(m);

  const DWORD gets = REGISTERCLASSSNMPGETS();
  if (IsValidObjectId(gets)) registered.push_back(gets);
  const DWORD tab = REGISTERCLASSSNMPTAB();
  if (IsValidObjectId(tab)) registered.push_back(tab);
  const bool hadBrowser = FindClass(oidscope::kBrowserClassName) != 0;
  const DWORD browser = RegisterClassBrowserQVWin(m.icon, m.menu, m.accelerators);
  if (!hadBrowser && IsValidObjectId(browser)) registered.push_back(browser);
  if (!IsValidObjectId(gets) || !IsValidObjectId(tab) || !IsValidObjectId(browser)) {
    ShutDown(registered);
    return 0;
  }

  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(m.instance, kSheetName);
  if (!IsValidObjectId(sheet)) {
    ShutDown(registered);
    return 0;
  }
  for (DWORD cls : {gets, tab, browser}) GSend(0, sheet, om::sheet::OM_ADD_CLASS, cls);
  const DWORD snmpVar = REGISTERCLASSSNMPVARIABLE();
  GSend(0, sheet, om::sheet::OM_ADD_CLASS, snmpVar);

  oidscope::ModuleHelp& help = oidscope::Help();
  help.helpObject = GetInstanceOfClass("Help Manager Class", 0);
  help.helpId = help.helpObject ? static_cast<DWORD>(GSend(0, help.helpObject, om::help::OM_HELP_REGISTER,
                                                           reinterpret_cast<LPARAM>(GetLanguageText(kHelpTitle)),
                                                           reinterpret_cast<LPARAM>(kHelpName)))
                                : 0;
  return sheet;
}

// The module refuses to load without its language library, which holds its texts, menu and icon.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  oidscope::Module().instance = instance;
  qv::SetModuleInstance(instance);
  return LoadLanguageLibrary();
}

QV_EXPORT int WEP(int) {
  oidscope::ModuleHelp& help = oidscope::Help();
  if (help.helpObject) GSend(0, help.helpObject, om::help::OM_HELP_UNREGISTER, help.helpId);
  help = {};
  oidscope::BrowserModule& m = oidscope::Module();
  if (m.icon) DestroyIcon(m.icon);
  if (m.menu) DestroyMenu(m.menu);
  // USER keeps accelerator tables for the session: there is no call that frees one.
  m.icon = 0;
  m.menu = 0;
  m.accelerators = 0;
  FreeLanguageLibrary();
  return 1;
}
