/*
 * Turns a notification's identifier into an SNMPv1 trap. The snmpTraps are matched first; other
 * identifiers are split into enterprise and number, which the two-argument V1Trap sorts into
 * generic or specific.
 */
#include "trap_mapping.h"

#include <algorithm>

namespace mibc {

namespace {

const Oid kSnmpTraps{1, 3, 6, 1, 6, 3, 1, 1, 5};
const Oid kSnmp{1, 3, 6, 1, 2, 1, 11};
constexpr std::uint32_t kLastGeneric = 5;  // egpNeighborLoss; 6 is enterpriseSpecific itself
constexpr std::uint32_t kLastSnmpTrap = 5; // snmpTraps.5 authenticationFailure, generic 4

MibTrap V1Trap(const Oid& enterprise, std::uint32_t number) {
  MibTrap t;
  if (enterprise == kSnmp && number <= kLastGeneric) {
    t.generic = true;
  } else {
    t.enterprise = enterprise;
  }
  t.number = number;
  return t;
}

}  // namespace

std::optional<MibTrap> V1Trap(const Oid& oid) {
  if (oid.size() < 2) return std::nullopt;
  if (oid.size() == kSnmpTraps.size() + 1 && std::equal(kSnmpTraps.begin(), kSnmpTraps.end(), oid.begin()) &&
      oid.back() >= 1 && oid.back() <= kLastSnmpTrap) {
    MibTrap t;
    t.generic = true;
    // The v1 numbers start at 0: snmpTraps.1 becomes generic 0.
    t.number = oid.back() - 1;
    return t;
  }
  Oid enterprise(oid.begin(), oid.end() - 1);
  // 1.3.6.1.4.1.99999.0.3 gives enterprise 1.3.6.1.4.1.99999 and number 3.
  if (enterprise.size() > 1 && enterprise.back() == 0) enterprise.pop_back();
  return V1Trap(enterprise, oid.back());
}

}  // namespace mibc
