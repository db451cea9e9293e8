// How a notification becomes an SNMPv1 trap record.
#pragma once
#include <cstdint>
#include <optional>

#include "mib_model.h"

namespace mibc {

// The v1 form of a notification at `oid`: the enterprise is the parent identifier without a
// trailing 0 arc and the specific number is the last arc (RFC 3584). SNMPv2-MIB's snmpTraps 1 to
// 5 and the RFC 1215 traps of the enterprise snmp become the generic traps 0 to 5.
// Nothing for an identifier too short to carry an enterprise.
std::optional<MibTrap> V1Trap(const Oid& oid);

}  // namespace mibc
