// The registration functions and gates of OIDSCOPE's polling classes ("SNMP GETS", "Snmp Var",
// "SNMP TAB"). Each registration answers 0 when its class is already registered, else the new
// class id; "Snmp Var" wants "QVVariable" registered first (RegisterClassQVVariable).
#pragma once

#include "qvexport.h"
#include "hubx.h"

inline constexpr char kGetsClassName[] = "SNMP GETS";
inline constexpr char kSnmpVarClassName[] = "Snmp Var";
inline constexpr char kTabClassName[] = "SNMP TAB";

QV_EXPORT DWORD REGISTERCLASSSNMPGETS(void);
QV_EXPORT DWORD REGISTERCLASSSNMPVARIABLE(void);
QV_EXPORT DWORD REGISTERCLASSSNMPTAB(void);

QV_EXPORT LRESULT SNMPGETSOBJECTGATE(void* object, PARAMSTRUCT* ps);
QV_EXPORT LRESULT SNMPVARIABLEOBJECTGATE(void* object, PARAMSTRUCT* ps);
QV_EXPORT LRESULT SNMPTABOBJECTGATE(void* object, PARAMSTRUCT* ps);
