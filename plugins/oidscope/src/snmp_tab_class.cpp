#include "snmp_tab_class.h"

#include <new>

#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "requester_rows.h"
#include "snmp_tab.h"

SnmpTabObjectClass::SnmpTabObjectClass() : QVClassObject(0, kTabClassName) { SetInstanceRows(kRequesterRows); }

LRESULT SnmpTabObjectClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE:
      return Create(senderId, p1, reinterpret_cast<const char*>(p2));
    case om::classobj::OM_LOAD:
      return Load(p1, p2);
    case om::classobj::OM_CLASS_36:
      return 0;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

// The settings handle is the class's once sent. A creator whose table cannot be made hears
// OM_TAB_CREATED 0: its request failed, whatever the cause.
LRESULT SnmpTabObjectClass::Create(DWORD creator, LPARAM settings, const char* root) {
  const auto handle = static_cast<HGLOBAL>(LOWORD(settings));
  if (!IsValidObjectId(creator)) {
    if (handle) GlobalFree(handle);
    return 0;
  }
  auto fail = [&] {
    Post(creator, om::agent_window::OM_TAB_CREATED, 0);
    return 0;
  };
  if (!FindClass("Viewer data support") || !handle) {
    if (handle) GlobalFree(handle);
    return fail();
  }
  auto* table = new (std::nothrow) SnmpTabObject(objectId_, handle, root);
  if (!table) return fail();
  if (!table->Ok() || !table->FindColumns()) {
    delete table;
    return fail();
  }
  const DWORD id = CreateInstance(table);
  if (!id) return fail();
  table->Start(creator, HIWORD(static_cast<DWORD>(settings)) != 0);
  return id;
}

LRESULT SnmpTabObjectClass::Load(LPARAM archive, LPARAM number) {
  if (!archive || !number) return 0;
  auto* table = new (std::nothrow) SnmpTabObject(objectId_, 0, nullptr);
  if (!table || !table->Ok()) {
    delete table;
    return 0;
  }
  if (!LoadInstance(table, archive, number)) return 0;
  table->StartLoaded();
  return 1;
}

QV_EXPORT LRESULT SNMPTABOBJECTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD REGISTERCLASSSNMPTAB(void) {
  if (FindClass(kTabClassName)) return 0;
  auto* cls = new (std::nothrow) SnmpTabObjectClass;
  if (!cls) return 0;
  const DWORD id = cls->Register(&SNMPTABOBJECTGATE);
  if (!IsValidObjectId(id)) delete cls;  // the broker did not take it
  return id;
}
