#include "object_directory.h"

#include <cstring>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "id_list.h"
#include "om_messages.h"
#include "qvleaf.h"

namespace obj = om::object;
namespace reg = om::registry;

namespace {

LPARAM Text(const char* s) { return reinterpret_cast<LPARAM>(s); }

LRESULT ToRegistry(WORD message, LPARAM p1) { return GSend(0, HUBX_REGISTRY_ID, message, p1); }

// The instance ids of a class name; false when object 1 gave no valid list.
bool InstanceIds(const char* className, IdArray& ids) {
  if (IsNullObjectId(className)) return false;
  return AppendIdList(reinterpret_cast<void*>(ToRegistry(reg::OM_LIST_OBJECTS, Text(className))), ids, TRUE);
}

// The text of a FARPOOL string reply, which is freed.
bool TakeText(LRESULT reply, std::string& text) {
  auto* p = reinterpret_cast<char*>(reply);
  if (IsNullObjectId(p)) return false;
  // The search for the terminator stays inside the block's own size, so a reply without one yields
  // false instead of a read past its end. The block is freed in both cases.
  DWORD size = FarBlockSize(p);
  const void* end = size == 0xFFFFFFFFu ? nullptr : std::memchr(p, 0, size);
  if (end) text.assign(p, static_cast<const char*>(end) - p);
  GLOBALFREEPOINTER(p);
  return end != nullptr;
}

}  // namespace

DWORD FindClass(const char* className) {
  if (IsNullObjectId(className)) return 0;
  auto id = static_cast<DWORD>(ToRegistry(reg::OM_FIND_CLASS, Text(className)));
  return IsValidObjectId(id) ? id : 0;
}

DWORD GetInstanceOfClass(const char* className, WORD index) {
  IdArray ids;
  if (!InstanceIds(className, ids) || index >= ids.size()) return 0;
  return ids[index];
}

// The returned block passes to the caller, who must free it as TakeText does with the same reply.
char* GetObjectClassName(DWORD objectId) {
  if (IsNullObjectId(objectId)) return nullptr;
  auto classId = static_cast<DWORD>(GSend(0, objectId, obj::OM_GET_CLASS));
  if (IsNullObjectId(classId)) return nullptr;
  auto* name = reinterpret_cast<char*>(GSend(0, classId, obj::OM_GET_NAME));
  return IsNullObjectId(name) ? nullptr : name;
}

BOOL ListInstances(const char* className, IdArray& ids) { return InstanceIds(className, ids); }

BOOL ListInstancesOfKind(const char* className, IdArray& ids) {
  DWORD classId = FindClass(className);
  if (!classId) return FALSE;
  // The class itself goes first, then its derived classes. One whose name cannot be read is
  // skipped and the result stays TRUE, so ids may be incomplete.
  IdArray classes{classId};
  if (!AppendIdList(reinterpret_cast<void*>(ToRegistry(reg::OM_LIST_DERIVED_CLASSES, Text(className))), classes, TRUE))
    return FALSE;
  for (DWORD cls : classes) {
    std::string name;
    if (TakeText(GSend(0, cls, obj::OM_GET_NAME), name)) InstanceIds(name.c_str(), ids);
  }
  return TRUE;
}

DWORD FindInstanceByName(const char* className, const char* objectName) {
  IdArray ids;
  if (IsNullObjectId(objectName) || !InstanceIds(className, ids)) return 0;
  // Searched from the end, so among equal names the one listed last wins.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    std::string name;
    if (TakeText(GSend(0, *it, obj::OM_GET_NAME), name) && name == objectName) return *it;
  }
  return 0;
}

DWORD FindInstanceByNameInClass(DWORD classId, const char* objectName) {
  std::string className;
  if (IsNullObjectId(classId) || !TakeText(GSend(0, classId, obj::OM_GET_NAME), className)) return 0;
  return FindInstanceByName(className.c_str(), objectName);
}

BOOL ShutDownObject(DWORD id) {
  if (IsNullObjectId(id)) return FALSE;
  if (GSend(0, id, obj::OM_QUERY_CLOSE) != 0) {
    // Class numbers are 0x8000 and above.
    GSend(0, id, LOWORD(id) >= HUBX_FIRST_CLASS_ID ? om::classobj::OM_SHUT_DOWN_CLASS : obj::OM_DESTROY);
    return TRUE;
  }
  // An object that refuses to close is handed to a newly made helper object. TRUE then means that
  // the shutdown was requested, not that the object is gone.
  DWORD helperClass = FindClass("Class ShutDown");
  if (!helperClass) return FALSE;
  auto helper = static_cast<DWORD>(GSend(0, helperClass, om::classobj::OM_CREATE));
  if (IsNullObjectId(helper)) return FALSE;
  GSend(0, helper, om::shutdown::OM_SHUTDOWN_LATER, id, 1);
  return TRUE;
}

BOOL AppendIdList(void* list, IdArray& ids, BOOL freeList) {
  bool valid = idlist::Valid(list);
  if (valid)
    for (DWORD id : idlist::Ids(list)) ids.push_back(id);
  // A block whose contents break the size rule is still a block: it is freed all the same.
  if (freeList && !IsNullObjectId(list)) GLOBALFREEPOINTER(list);
  return valid;
}

void* MakeIdList(const IdArray& ids) { return idlist::Make(ids); }
