// The class object of "SNMP Server": it makes the one server object of the system.
#pragma once

#include "qvclassobject.h"
#include "snmp_server.h"

inline constexpr char kServerClassName[] = "SNMP Server";

class SnmpServerClass : public QVClassObject {
 public:
  explicit SnmpServerClass(HINSTANCE instance);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create();
  HINSTANCE instance_;
};
