// THRESH's exports: module registration of "ControlPanel", "Threshold" and "ControlRoomReport" with
// the sheet "Thresholds", the module's start and unload.
#include <vector>

#include "control_panel_class.h"
#include "control_room_report.h"
#include "gsend.h"
#include "host_messages.h"
#include "host_sheet.h"
#include "ini_access.h"
#include "language_library.h"
#include "module_state.h"
#include "object_directory.h"
#include "qvwindow.h"
#include "threshold_class.h"
#include "timer_service.h"

using namespace thresh;

namespace {
DWORD RegisterReportClass(WORD) { return REGISTERCLASSREPORT(); }
}  // namespace

namespace {
constexpr WORD kHelpTitle = 1, kHelpFile = 2, kSheetName = 3;

void RegisterHelp() {
  ModuleState& m = Module();
  m.helpObjectId = GetInstanceOfClass("Help Manager Class", 0);
  if (!IsValidObjectId(m.helpObjectId)) {
    m.helpObjectId = 0;
    return;
  }
  const std::string title = Text(kHelpTitle), file = Text(kHelpFile);
  m.helpId = static_cast<DWORD>(GSend(0, m.helpObjectId, om::help::OM_HELP_REGISTER,
                                      reinterpret_cast<LPARAM>(title.c_str()), reinterpret_cast<LPARAM>(file.c_str())));
}
}  // namespace

QV_EXPORT DWORD QV_REGISTERDLL(WORD flag) {
  ModuleState& m = Module();
  const HINSTANCE resources = qv::ResourceModule();
  if (!m.menu) m.menu = LoadMenu(resources, MAKEINTRESOURCE(109));
  if (!m.thresholdIcon) m.thresholdIcon = LoadIcon(resources, MAKEINTRESOURCE(101));
  if (!m.controlRoomIcon) m.controlRoomIcon = LoadIcon(resources, MAKEINTRESOURCE(102));
  RegisterHelp();
  RegisterClassQVLeaf();
  REGISTERCLASSQVWINDOW();
  // Every class or none: a class that exists already makes the whole registration fail, and only
  // the classes registered here are shut down again.
  std::vector<DWORD> classes;
  bool complete = true;
  for (DWORD (*registerClass)(WORD) : {&RegisterControlPanelClass, &RegisterThresholdClass, &RegisterReportClass}) {
    const DWORD id = complete ? registerClass(flag) : 0;
    if (IsValidObjectId(id))
      classes.push_back(id);
    else
      complete = false;
  }
  const DWORD sheet = complete ? CORE_CREATEDLLSHEETOBJECT(m.instance, Text(kSheetName).c_str()) : 0;
  if (!IsValidObjectId(sheet)) {
    for (DWORD id : classes) ShutDownObject(id);
    return 0;
  }
  for (DWORD id : classes) GSend(0, sheet, om::sheet::OM_ADD_CLASS, id);
  return sheet;
}

// The module refuses to load without its language library, which holds its texts and pictures.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  Module().instance = instance;
  qv::SetModuleInstance(instance);
  return LoadLanguageLibrary();
}

QV_EXPORT int WEP(int) {
  ModuleState& m = Module();
  if (m.controlRoomIcon) DestroyIcon(m.controlRoomIcon);
  if (m.thresholdIcon) DestroyIcon(m.thresholdIcon);
  if (m.menu) DestroyMenu(m.menu);
  m.controlRoomIcon = m.thresholdIcon = 0;
  m.menu = 0;
  if (IsValidObjectId(m.helpObjectId)) GSend(0, m.helpObjectId, om::help::OM_HELP_UNREGISTER, m.helpId);
  m.helpObjectId = m.helpId = 0;
  FreeLanguageLibrary();
  return 1;
}
