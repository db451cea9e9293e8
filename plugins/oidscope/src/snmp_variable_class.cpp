#include "snmp_variable_class.h"

#include <new>

#include "object_directory.h"
#include "oidscope_classes.h"
#include "qvvariable.h"
#include "snmp_variable.h"
#include "windows.h"

namespace {
const DescriptionRow kNoRows[] = {{DESC_END_TABLE, 0, 0}};
}

SnmpVariableObjectClass::SnmpVariableObjectClass() : QVClassObject(FindClass(kQVVariableClassName), kSnmpVarClassName) {
  SetInstanceRows(kNoRows);
}

LRESULT SnmpVariableObjectClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE:
      return Create(p1, p2);
    case om::classobj::OM_LOAD:
      return LoadInstance(new (std::nothrow) SnmpVariableObject(objectId_, nullptr), p1, p2);
    case om::classobj::OM_CLASS_36:
      return 0;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

// param2 is the far label, as the SNMP manager's request engine sends it. The request handle is
// this class's once the message is sent: it goes to the GETS object or is freed here.
LRESULT SnmpVariableObjectClass::Create(LPARAM handle, LPARAM label) {
  const auto request = static_cast<HGLOBAL>(LOWORD(handle));
  const auto* name = reinterpret_cast<const char*>(label);
  auto* variable = new (std::nothrow) SnmpVariableObject(objectId_, IsNullObjectId(name) ? "" : name);
  const DWORD id = variable ? CreateInstance(variable) : 0;
  if (!id) {
    if (request) GlobalFree(request);
    return 0;
  }
  variable->Watch(true);
  if (!variable->CreateGets(request)) {
    Send(id, om::object::OM_DESTROY);
    return 0;
  }
  return id;
}

QV_EXPORT LRESULT SNMPVARIABLEOBJECTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD REGISTERCLASSSNMPVARIABLE(void) {
  if (FindClass(kSnmpVarClassName)) return 0;
  auto* cls = new (std::nothrow) SnmpVariableObjectClass;
  if (!cls) return 0;
  const DWORD id = cls->Register(&SNMPVARIABLEOBJECTGATE);
  if (!IsValidObjectId(id)) delete cls;  // the broker did not take it
  return id;
}
