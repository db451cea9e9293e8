// The class object of "SNMP GETS": makes polling objects from a stored request template.
#pragma once

#include "qvclassobject.h"

class SnmpGetsObjectClass : public QVClassObject {
 public:
  SnmpGetsObjectClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create(LPARAM handle, DWORD serverChoice);
};
