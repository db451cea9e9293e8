/*
 * Resets a message and appends identifiers to its one shared arc array.
 */
#include "ber/message.h"

namespace ber {

void Message::Clear() {
  version = 0;
  community = {};
  pduType = PduType::GetRequest;
  requestId = errorStatus = errorIndex = 0;
  enterprise = {};
  agentAddress = {};
  genericTrap = specificTrap = 0;
  timeStamp = 0;
  bindings.clear();
  arcs.clear();
}

OidRef Message::AddOid(std::span<const uint32_t> oid) {
  // The start is taken before the insert; later appends leave it valid, Clear does not.
  OidRef r{static_cast<uint32_t>(arcs.size()), static_cast<uint32_t>(oid.size())};
  arcs.insert(arcs.end(), oid.begin(), oid.end());
  return r;
}

}  // namespace ber
