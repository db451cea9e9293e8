// LOGVIEW's exports: registration of "Trap Browser" with its one instance and sheet, the class's gate,
// the module's start and unload.
#include <new>
#include <vector>

#include "btr_table.h"
#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "language_library.h"
#include "logview_messages.h"
#include "logview_texts.h"
#include "object_directory.h"
#include "om_messages.h"
#include "trap_db_browser_class.h"

namespace {

HINSTANCE moduleInstance = 0;

}  // namespace

QV_EXPORT LRESULT TRAPDBBROWSERGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD REGISTERTRAPDBBROWSERCLASS(WORD flag) {
  DWORD classId = FindClass(logview::kClassName);
  if (!classId) {
    // The record manager is started for the class made here and stopped with it, once each.
    if (!btr::StartBtrieve()) return 0;
    auto* cls = new (std::nothrow) TrapDBBrowserClass;
    if (!cls) {
      btr::StopBtrieve();
      return 0;
    }
    cls->OwnRecordManager();
    if (!cls->Init()) {
      delete cls;
      return 0;
    }
    classId = cls->Register(&TRAPDBBROWSERGATE);
    if (!IsValidObjectId(classId)) {
      delete cls;
      return classId;
    }
    cls->CreateBrowserDefinition();
  }
  if (flag == 0 && !IsValidObjectId(GetInstanceOfClass(logview::kClassName, 0))) {
    if (!IsValidObjectId(static_cast<DWORD>(GSend(0, classId, om::trap_browser::OM_BROWSER_CREATE)))) {
      ShutDownObject(classId);
      return 0;
    }
  }
  return classId;
}

QV_EXPORT DWORD QV_REGISTERDLL(WORD flag) {
  RegisterClassQVLeaf();
  std::vector<WORD> classes;
  const DWORD classId = REGISTERTRAPDBBROWSERCLASS(flag);
  if (!IsValidObjectId(classId)) return 0;
  classes.push_back(static_cast<WORD>(classId));
  const DWORD sheet = CORE_CREATEDLLSHEETOBJECT(moduleInstance, logview::kClassName);
  if (!IsValidObjectId(sheet)) {
    for (WORD id : classes) ShutDownObject(id);
    return 0;
  }
  for (WORD id : classes) GSend(0, sheet, om::sheet::OM_ADD_CLASS, static_cast<LPARAM>(static_cast<DWORD>(id)), 0);
  return sheet;
}

// The module refuses to load without its language library, which holds its texts and tables.
QV_EXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  moduleInstance = instance;
  qv::SetModuleInstance(instance);
  return LoadLanguageLibrary();
}

QV_EXPORT int WEP(int) {
  FreeLanguageLibrary();
  return 1;
}
