// "Snmp Var": a pollable variable whose number is the value of one SNMP object of an agent, read
// by the "SNMP GETS" object it owns. It follows the host object it was made under (its context)
// through state notifications: polling runs only while that object is active.
#pragma once

#include "qvvariable.h"

class SnmpVariableObject : public QVVariable {
 public:
  SnmpVariableObject(DWORD classId, const char* name);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // Takes the context object (fresh: the host's current one; else the loaded one keeps) and
  // watches it.
  void Watch(bool fresh);
  // Makes the GETS object from the stored request, which is given away in every case. False
  // when no GETS object could be made.
  bool CreateGets(HGLOBAL request);

 private:
  LRESULT Value(double* out);
  LRESULT StateChanged(LPARAM state);
  void Unwatch();

  DWORD context_ = 0;
  DWORD gets_ = 0;
  WORD active_ = 1;
  WORD reserved_ = 0;
};
