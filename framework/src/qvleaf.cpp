#include "qvleaf.h"

#include "description.h"
#include "far_copy.h"
#include "gsend.h"
#include "host_messages.h"
#include "om_messages.h"

using namespace om::object;
namespace arc = om::archive;
namespace cls = om::classobj;
namespace reg = om::registry;

namespace {

// DeletionDone answers the DeletionQueued call in EndBusy, so each queued deletion must run
// through here.
void DeleteLeaf(void* leaf) {
  delete static_cast<QVLeaf*>(leaf);
  qv::DeletionDone();
}

}  // namespace

QVLeaf::QVLeaf(DWORD classId, DWORD objectId) : objectId_(objectId), classId_(classId) {
  // The class must already be reachable here, as it is asked for the schema while the instance is
  // still being built.
  if (classId_) schema_ = static_cast<WORD>(Send(classId_, OM_GET_SCHEMA));
}

QVLeaf::~QVLeaf() = default;

LRESULT QVLeaf::Send(DWORD receiverId, WORD message, LPARAM p1, LPARAM p2) {
  BeginBusy();
  LRESULT reply = qv::BrokerCall(false, objectId_, receiverId, message, p1, p2);
  EndBusy();
  return reply;
}

LRESULT QVLeaf::Post(DWORD receiverId, WORD message, LPARAM p1, LPARAM p2) {
  BeginBusy();
  LRESULT reply = qv::BrokerCall(true, objectId_, receiverId, message, p1, p2);
  EndBusy();
  return reply;
}

void QVLeaf::EndBusy() {
  // An OM_DESTROY that came in meanwhile left the object alive for the code that was running;
  // it is deleted from the message loop, once that code has returned.
  if (--busy_ == 0 && destroyPending_) {
    qv::DeletionQueued();
    HUBXDEFERCALL(&DeleteLeaf, this);
  }
}

LRESULT QVLeaf::Destroy() {
  bool sendPending = busy_ != 0;
  if (classId_) {
    // The class unregisters the instance; without a reachable class object 1 does it directly.
    if (Send(classId_, cls::OM_INSTANCE_DESTROYED) == -1) Send(HUBX_REGISTRY_ID, reg::OM_UNREGISTER_OBJECT, objectId_);
  } else {
    Send(HUBX_REGISTRY_ID, reg::OM_UNREGISTER_OBJECT, objectId_);
  }
  // The id is cleared only now, because the sends above name this object by it. Zero then marks a
  // destroyed object that still awaits deletion.
  objectId_ = 0;
  if (sendPending)
    destroyPending_ = true;
  else
    delete this;
  // No member may be touched from here on, as the object may be gone.
  return 1;
}

LRESULT QVLeaf::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESCRIBE:
      if (classId_) return Send(classId_, cls::OM_DESCRIBE_CLASS);
      return reinterpret_cast<LRESULT>(qv::BuildDescriptionBlock(kObjectDescription, 64, nullptr));
    case OM_GET_ID:
      return objectId_;
    case OM_GET_NAME:
      return qv::FarCopy(name_);
    case OM_GET_CLASS:
      return classId_;
    case OM_DESTROY:
      return Destroy();
    case OM_COMPARE_NAME:
      return !IsNullObjectId(reinterpret_cast<const void*>(p1)) && name_ == reinterpret_cast<const char*>(p1);
    case OM_SET_NAME:
      if (IsNullObjectId(reinterpret_cast<const void*>(p1))) return 0;
      name_ = reinterpret_cast<const char*>(p1);
      return 1;
    case OM_SAVE:
      return Store(static_cast<DWORD>(p1));
    case OM_LOAD:
      return Load(static_cast<DWORD>(p1));
    case OM_IS_PERSISTENT:
      return 0;
    case OM_QUERY_CLOSE:
      return busy_ == 0;
    case OM_GET_VERSION:
      return classId_ ? Send(classId_, OM_GET_VERSION) : 0;
    case OM_GET_SCHEMA:
      return schema_;
    case OM_RESERVED_15:
      return 1;
    default:
      return -1;
  }
}

// A class object has no class of its own, so its OM_SAVE writes just its name. An instance thus
// writes class name, schema word and object name, in that order; Load reads the last two.
SHORT QVLeaf::Store(DWORD archiveId) {
  if (IsNullObjectId(archiveId)) return 0;
  if (classId_) {
    // The class writes its record first, so that loading can choose the class again. A class
    // record that could not be written fails the store.
    if (Send(classId_, OM_SAVE, archiveId) != 1) return 0;
    if (Send(archiveId, arc::OM_ARC_WRITE_WORD, schema_) != 0) return 0;
  }
  return Send(archiveId, arc::OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>(name_.c_str())) == 0;
}

SHORT QVLeaf::Load(DWORD archiveId) {
  if (IsNullObjectId(archiveId)) return 0;
  WORD schema = 0;
  char buffer[128] = {};
  if (Send(archiveId, arc::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&schema)) != 0) return 0;
  if (Send(archiveId, arc::OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(buffer), sizeof buffer) != 0) return 0;
  // Members change only after both reads succeeded; a failed load leaves the old schema and name.
  schema_ = schema;
  buffer[sizeof buffer - 1] = 0;
  name_ = buffer;
  return 1;
}

LRESULT QVGateCall(void* object, PARAMSTRUCT* ps) {
  return static_cast<QVLeaf*>(object)->OnMessage(ps->senderId, ps->message, ps->param1, ps->param2);
}

QV_EXPORT LRESULT QVLEAFGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
