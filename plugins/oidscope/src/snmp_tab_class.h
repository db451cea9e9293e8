// The class object of "SNMP TAB": makes a table for an agent and a MIB name, or loads one.
#pragma once

#include "qvclassobject.h"

class SnmpTabObjectClass : public QVClassObject {
 public:
  SnmpTabObjectClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create(DWORD creator, LPARAM settings, const char* root);
  LRESULT Load(LPARAM archive, LPARAM number);
};
