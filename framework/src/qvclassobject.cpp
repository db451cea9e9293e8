#include "qvclassobject.h"

#include <new>
#include <vector>

#include "far_copy.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"

using namespace om::classobj;
namespace arc = om::archive;
namespace reg = om::registry;

QVClassObject::QVClassObject(DWORD baseClassId, std::string className)
    : QVLeaf(0, 0), baseClassId_(baseClassId) {
  name_ = std::move(className);
}

// With a number, the wanted id is composed from it and the class: number 5 under class 0x8003 asks
// for 0x80030005. The reply is stored in the instance even when it is the failure value, so
// callers must test it.
DWORD QVClassObject::RegisterInstance(QVLeaf* instance, DWORD number) {
  LRESULT reply = number ? Send(HUBX_REGISTRY_ID, reg::OM_REGISTER_OBJECT_AS,
                                MAKELONG(LOWORD(number), LOWORD(objectId_)), reinterpret_cast<LPARAM>(instance))
                         : Send(HUBX_REGISTRY_ID, reg::OM_REGISTER_OBJECT, objectId_, reinterpret_cast<LPARAM>(instance));
  DWORD id = static_cast<DWORD>(reply);
  instance->SetObjectId(id);
  if (id != 0xFFFFFFFFu) ++instanceCount_;
  return id;
}

DWORD QVClassObject::CreateInstance(QVLeaf* instance) {
  if (!instance) return 0;
  DWORD id = RegisterInstance(instance, 0);
  if (IsValidObjectId(id)) return id;
  delete instance;
  return 0;
}

// The instance is registered before it loads, since OM_LOAD reaches it through the broker by id.
// Once registered it must go by OM_DESTROY, which also unregisters it; a plain delete is right
// only before that.
LRESULT QVClassObject::LoadInstance(QVLeaf* instance, LPARAM archiveId, LPARAM number) {
  if (!instance) return 0;
  DWORD id = archiveId && number ? RegisterInstance(instance, static_cast<DWORD>(number)) : 0;
  if (!IsValidObjectId(id)) {
    delete instance;
    return 0;
  }
  if (Send(id, OM_LOAD, archiveId) != 0) return 1;
  Send(id, OM_DESTROY);
  return 0;
}

DWORD QVClassObject::Register(GATEPROC gate) {
  objectId_ = static_cast<DWORD>(
      Send(HUBX_REGISTRY_ID, reg::OM_REGISTER_CLASS, reinterpret_cast<LPARAM>(static_cast<QVLeaf*>(this)),
           reinterpret_cast<LPARAM>(gate)));
  return objectId_;
}

LRESULT QVClassObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESCRIBE:
      return reinterpret_cast<LRESULT>(qv::BuildDescriptionBlock(kObjectDescription, 64, kClassObjectDescription));
    case OM_SAVE:
      return Store(static_cast<DWORD>(p1));
    case OM_LOAD:
    case OM_CREATE:
      // Classes that make instances answer these themselves. Left to QVLeaf, OM_LOAD would have
      // the class object load itself from the archive.
      return -1;
    case OM_QUERY_CLOSE:
      return QueryClose();
    case OM_GET_VERSION:
      return 0;
    case OM_INSTANCE_DESTROYED:
      // The sender is the instance itself, so it must still hold its id when it sends this. The
      // zero test keeps the count from wrapping.
      if (Send(HUBX_REGISTRY_ID, reg::OM_UNREGISTER_OBJECT, senderId) != 0 && instanceCount_) --instanceCount_;
      return 1;
    case OM_COUNT_INSTANCES:
      return instanceCount_;
    case OM_GET_BASE_CLASS:
      return baseClassId_;
    case OM_IS_KIND_OF:
      if (p1 == 0) return 1;
      if (!baseClassId_) return 0;
      if (static_cast<DWORD>(p1) == baseClassId_) return 1;
      // Each base asks its own base in turn, until one matches or a class without a base answers
      // 0.
      return Send(baseClassId_, OM_IS_KIND_OF, p1);
    case OM_CLASS_36:
    case OM_CLASS_40:
    case OM_CLASS_41:
    case OM_CLASS_42:
      return 1;
    case OM_SHUT_DOWN_CLASS:
      return ShutDownClass();
    case OM_DESCRIBE_CLASS:
      return DescribeClass();
    case OM_SAVE_INSTANCES:
      return SaveInstances(static_cast<DWORD>(p1));
    case OM_GET_MENU_TEXT:
      return MenuText();
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

namespace {

// The ids of the instances of `className` from object 1; false when no valid list came back. The
// block is freed either way.
bool InstanceIds(QVLeaf& self, const std::string& className, std::vector<DWORD>& ids) {
  return AppendIdList(reinterpret_cast<void*>(self.Send(HUBX_REGISTRY_ID, reg::OM_LIST_OBJECTS,
                                                        reinterpret_cast<LPARAM>(className.c_str()))),
                      ids, TRUE);
}

}  // namespace

LRESULT QVClassObject::QueryClose() {
  std::vector<DWORD> ids;
  if (!InstanceIds(*this, name_, ids)) return 0;
  // The first instance that answers 0 ends the query; only when none refuses does the class's own
  // busy count decide.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it)
    if (Send(*it, OM_QUERY_CLOSE) == 0) return 0;
  return QVLeaf::OnMessage(0, OM_QUERY_CLOSE, 0, 0);
}

LRESULT QVClassObject::ShutDownClass() {
  std::vector<DWORD> ids;
  if (!InstanceIds(*this, name_, ids)) return 0;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) Send(*it, OM_DESTROY);
  // Through the broker, which reaches this object's own OM_DESTROY: it unregisters the class at
  // once and the object is deleted after this send has returned.
  Send(objectId_, OM_DESTROY);
  return 1;
}

LRESULT QVClassObject::DescribeClass() {
  if (!baseClassId_)
    return reinterpret_cast<LRESULT>(qv::BuildDescriptionBlock(kObjectDescription, 64, instanceRows_));
  // The base builds its block the same way, so the rows run from the root class down to this one.
  // Its block is only the source for the longer one and is freed here.
  void* base = reinterpret_cast<void*>(Send(baseClassId_, OM_DESCRIBE_CLASS));
  if (IsNullObjectId(base)) return 0;
  void* block = qv::ExtendDescriptionBlock(base, instanceRows_);
  GLOBALFREEPOINTER(base);
  return reinterpret_cast<LRESULT>(block);
}

LRESULT QVClassObject::SaveInstances(DWORD archiveId) {
  if (!archiveId) return 0;
  std::vector<DWORD> ids;
  if (!InstanceIds(*this, name_, ids)) return 0;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it)
    if (Send(archiveId, arc::OM_ARC_WRITE_OBJECT, *it) != 1) return 0;
  return 1;
}

LRESULT QVClassObject::MenuText() {
  return displayText_.empty() ? OnMessage(0, OM_GET_NAME, 0, 0) : qv::FarCopy(displayText_);
}

QVLeafClass::QVLeafClass() : QVClassObject(0, "QVLeaf") {}

// An already registered QVLeaf gives 0, not its id, so a caller that undoes its own registrations
// leaves it alone.
DWORD RegisterClassQVLeaf() {
  if (IsValidObjectId(static_cast<DWORD>(GSend(0, HUBX_REGISTRY_ID, reg::OM_FIND_CLASS,
                                               reinterpret_cast<LPARAM>("QVLeaf")))))
    return 0;
  auto* cls = new (std::nothrow) QVLeafClass;
  if (!cls) return 0;
  return cls->Register(&QVLEAFGATE);
}

DWORD FindOrRegisterClass(const char* name, GATEPROC gate, QVClassObject* (*make)()) {
  auto found = static_cast<DWORD>(GSend(0, HUBX_REGISTRY_ID, reg::OM_FIND_CLASS, reinterpret_cast<LPARAM>(name)));
  if (IsValidObjectId(found)) return found;
  QVClassObject* cls = make();
  DWORD id = cls ? cls->Register(gate) : 0;
  if (IsValidObjectId(id)) return id;
  delete cls;
  return 0;
}
