#include "snmp_variable.h"

#include "host_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "snmp_var.h"
#include "stored_objects.h"
#include "variable_messages.h"

using namespace om::variable;
namespace arc = om::archive;
namespace reg = om::registry;
namespace gets = om::gets;

SnmpVariableObject::SnmpVariableObject(DWORD classId, const char* name) : QVVariable(classId, name) {}

LRESULT SnmpVariableObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESTROY:
      Unwatch();
      if (IsValidObjectId(gets_)) Send(gets_, OM_DESTROY);
      gets_ = 0;
      return QVVariable::OnMessage(senderId, message, p1, p2);
    case OM_SAVE:
      return Store(static_cast<DWORD>(p1));
    case OM_LOAD:
      return Load(static_cast<DWORD>(p1));
    case OM_IS_PERSISTENT:
      return 1;
    case OM_QUERY_CLOSE:
      if (IsValidObjectId(gets_) && Send(gets_, OM_QUERY_CLOSE) == 0) return 0;
      return QVVariable::OnMessage(senderId, message, p1, p2);
    case OM_VAR_SET_INTERVAL:
      return IsValidObjectId(gets_) ? Send(gets_, gets::OM_GETS_SET_INTERVAL, p1) : 0;
    case OM_VAR_GET_VALUE:
      return Value(reinterpret_cast<double*>(p1));
    case OM_VAR_GET_ADDRESS:
      if (!p1 || !IsValidObjectId(gets_)) return 0;
      return Send(gets_, gets::OM_GETS_GET_ADDRESS, p1, context_);
    case OM_VAR_STATE_CHANGED:
      return StateChanged(p2);
    default:
      return QVVariable::OnMessage(senderId, message, p1, p2);
  }
}

void SnmpVariableObject::Watch(bool fresh) {
  const auto current = static_cast<DWORD>(Send(HUBX_REGISTRY_ID, reg::OM_GET_CURRENT_OBJECT));
  if (fresh) context_ = IsValidObjectId(current) ? current : 0;
  if (context_) Send(HUBX_REGISTRY_ID, reg::OM_WATCH_OBJECT_STATE, context_, OM_VAR_STATE_CHANGED);
  active_ = context_ == 0 || context_ == current;
}

// The watch ends with the variable, not only with its context object.
void SnmpVariableObject::Unwatch() {
  if (context_) Send(HUBX_REGISTRY_ID, reg::OM_WATCH_OBJECT_STATE, context_, 0);
}

bool SnmpVariableObject::CreateGets(HGLOBAL request) {
  const DWORD cls = FindClass(kGetsClassName);
  if (!cls) {
    if (request) GlobalFree(request);
    return false;
  }
  const DWORD nodeHint = context_ ? 0 : MAKE_GLOBAL_ID(0);
  const auto id = static_cast<DWORD>(Send(cls, om::classobj::OM_CREATE, static_cast<LPARAM>(request), nodeHint));
  gets_ = IsValidObjectId(id) ? id : 0;
  if (!gets_) return false;
  if (!active_) Send(gets_, gets::OM_GETS_SET_POLLING, 0);
  return true;
}

LRESULT SnmpVariableObject::Value(double* out) {
  if (!active_) return kVarInactive;
  if (IsNullObjectId(out) || !IsValidObjectId(gets_)) return kVarNoValue;
  const auto answer = static_cast<DWORD>(Send(gets_, gets::OM_GETS_FIRST_VALUE));
  std::unique_ptr<SnmpVar> binding = LoadStored<SnmpVar>(static_cast<HGLOBAL>(LOWORD(answer)));
  if (!binding) return kVarNoValue;
  double value = 0.0;
  switch (binding->GetSyntax()) {
    case SNMP_SYNTAX_INTEGER:
      if (auto* i = dynamic_cast<const Integer*>(binding->GetValue())) value = static_cast<int32_t>(i->GetValue());
      break;
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_TIMETICKS:
      if (auto* u = dynamic_cast<const Unsigned*>(binding->GetValue())) value = static_cast<uint32_t>(u->GetValue());
      break;
    default:
      break;
  }
  *out = value;
  return kVarValueStored;
}

LRESULT SnmpVariableObject::StateChanged(LPARAM state) {
  const auto s = static_cast<DWORD>(state);
  if (s == reg::OBJECT_STATE_ACTIVE) {
    active_ = 1;
    if (IsValidObjectId(gets_)) Send(gets_, gets::OM_GETS_SET_POLLING, 1);
  } else if (s == reg::OBJECT_STATE_INACTIVE) {
    active_ = 0;
    if (IsValidObjectId(gets_)) Send(gets_, gets::OM_GETS_SET_POLLING, 0);
  }
  return 1;
}

SHORT SnmpVariableObject::Store(DWORD archiveId) {
  if (!IsValidObjectId(gets_) || IsNullObjectId(archiveId)) return 0;
  const auto request = static_cast<HGLOBAL>(LOWORD(Send(gets_, gets::OM_GETS_GET_REQUEST)));
  if (!request) return 0;
  const DWORD size = GlobalSize(request);
  const void* bytes = GlobalLock(request);
  const bool stored = bytes && size <= 0xFFFF && QVVariable::Store(archiveId) &&
                      Send(archiveId, arc::OM_ARC_WRITE_REFERENCE, context_) == 0 &&
                      Send(archiveId, arc::OM_ARC_WRITE_WORD, reserved_) == 0 &&
                      Send(archiveId, arc::OM_ARC_WRITE_WORD, static_cast<WORD>(size)) == 0 &&
                      Send(archiveId, arc::OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(bytes), size) == 0;
  if (bytes) GlobalUnlock(request);
  GlobalFree(request);
  return stored;
}

SHORT SnmpVariableObject::Load(DWORD archiveId) {
  if (!QVVariable::Load(archiveId)) return 0;
  DWORD context = 0;
  WORD reserved = 0, size = 0;
  if (Send(archiveId, arc::OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&context)) != 0 ||
      Send(archiveId, arc::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&reserved)) != 0 ||
      Send(archiveId, arc::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&size)) != 0)
    return 0;
  const HGLOBAL request = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, size ? size : 1);
  if (!request) return 0;
  void* bytes = GlobalLock(request);
  const bool read = bytes && Send(archiveId, arc::OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(bytes), size) == 0;
  if (bytes) GlobalUnlock(request);
  if (!read) {
    GlobalFree(request);
    return 0;
  }
  context_ = context;
  reserved_ = reserved;
  Watch(false);
  return CreateGets(request);
}
