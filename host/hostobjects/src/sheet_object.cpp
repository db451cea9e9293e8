/*
 * Creates sheet objects and reads them back by id. The exported function asks the sheet class for
 * a new instance, which then collects class ids through OM_ADD_CLASS. SheetName and SheetClasses
 * answer copies, which are empty when the id doesn't belong to a sheet.
 */
#include <algorithm>
#include <utility>

#include "gsend.h"
#include "host_class.h"
#include "host_messages.h"
#include "host_objects.h"
#include "object_directory.h"

namespace hostobjects {
namespace {
bool failNextSheet = false;
}

SheetObject::SheetObject(DWORD classId, LPARAM module_, LPARAM displayName)
    : QVLeaf(classId, 0), module(static_cast<HINSTANCE>(module_)) {
  // displayName must point to text; CORE_CREATEDLLSHEETOBJECT turns a null one away before it
  // sends OM_CREATE.
  name_ = reinterpret_cast<const char*>(displayName);
}

LRESULT SheetObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message != om::sheet::OM_ADD_CLASS) return QVLeaf::OnMessage(senderId, message, p1, p2);
  auto classId = static_cast<DWORD>(p1);
  // An id is accepted if its low word has reached HUBX_FIRST_CLASS_ID and the id is in use;
  // otherwise the list stays as it was.
  if (LOWORD(classId) < HUBX_FIRST_CLASS_ID || !hubx::IdInUse(classId)) return 0;
  // Adding an id again changes nothing but still answers 1.
  if (std::find(classes.begin(), classes.end(), classId) == classes.end()) classes.push_back(classId);
  return 1;
}

void FailNextSheet() { failNextSheet = true; }

std::string SheetName(DWORD sheetId) {
  auto* sheet = InstanceOf<SheetObject>(sheetId, kSheetClass);
  return sheet ? sheet->Name() : std::string();
}

std::vector<DWORD> SheetClasses(DWORD sheetId) {
  auto* sheet = InstanceOf<SheetObject>(sheetId, kSheetClass);
  return sheet ? sheet->classes : std::vector<DWORD>{};
}

}  // namespace hostobjects

QV_EXPORT DWORD CORE_CREATEDLLSHEETOBJECT(HINSTANCE module, LPCSTR displayName) {
  // The exchange tests the flag and clears it in one step, so a FailNextSheet call makes one
  // creation fail and the one after it runs normally.
  if (std::exchange(hostobjects::failNextSheet, false) || IsNullObjectId(displayName)) return 0;
  DWORD sheetClass = FindClass(hostobjects::kSheetClass);
  if (!sheetClass) return 0;
  auto id = static_cast<DWORD>(GSend(0, sheetClass, om::classobj::OM_CREATE, module,
                                     reinterpret_cast<LPARAM>(displayName)));
  return IsValidObjectId(id) ? id : 0;
}
