// The class object of "Snmp Var", derived from "QVVariable" as a broker class.
#pragma once

#include "qvclassobject.h"

class SnmpVariableObjectClass : public QVClassObject {
 public:
  // The base is whatever "QVVariable" is registered as now.
  SnmpVariableObjectClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create(LPARAM handle, LPARAM label);
};
