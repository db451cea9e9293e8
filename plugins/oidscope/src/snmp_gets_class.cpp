#include "snmp_gets_class.h"

#include <new>

#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "qvobjectfile.h"
#include "requester_rows.h"
#include "snmp_gets.h"
#include "stored_objects.h"

SnmpGetsObjectClass::SnmpGetsObjectClass() : QVClassObject(0, kGetsClassName) { SetInstanceRows(kRequesterRows); }

LRESULT SnmpGetsObjectClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE:
      return Create(p1, static_cast<DWORD>(p2));
    case om::classobj::OM_CLASS_36:
      return 0;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

// The handle is this class's once the message is sent: it is freed here whatever the answer.
LRESULT SnmpGetsObjectClass::Create(LPARAM handle, DWORD serverChoice) {
  std::unique_ptr<SnmpReq> request = LoadStored<SnmpReq>(static_cast<HGLOBAL>(LOWORD(handle)));
  if (!request) return 0;
  auto* object = new (std::nothrow) SnmpGetsObject(objectId_, std::move(request), serverChoice);
  return object ? CreateInstance(object) : 0;
}

QV_EXPORT LRESULT SNMPGETSOBJECTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD REGISTERCLASSSNMPGETS(void) {
  if (FindClass(kGetsClassName)) return 0;
  auto* cls = new (std::nothrow) SnmpGetsObjectClass;
  if (!cls) return 0;
  const DWORD id = cls->Register(&SNMPGETSOBJECTGATE);
  if (!IsValidObjectId(id)) delete cls;  // the broker did not take it
  return id;
}
