// BERCODE: turns an SnmpReq into a ComUnit carrying its SNMPv1 message, and a ComUnit back into a
// new SnmpReq. Statuses are 32-bit, 0 = success; the failures are the BER codec's (4101-4114),
// the ComUnit's (4151-4153) and those below, none of which an SNMP error status (1-5), a
// transport status (257-266) or a request-engine refusal (337-341) can be mistaken for.
#pragma once

#include "snmp_req.h"

enum : DWORD {
  BERCODE_OK = 0,
  BERCODE_NULL_ARGUMENT = 4201,   // a pointer argument is null
  BERCODE_BAD_TRANSPORT = 4202,   // the request's transport is not UDP over IPv4 (1)
  BERCODE_BAD_ADDRESS = 4203,     // no destination address, or one that is not 4 bytes
  BERCODE_NO_COMMUNITY = 4204,    // the request has no community
  BERCODE_BAD_PDU_TYPE = 4205,    // a PDU type outside 0-4
  BERCODE_BAD_BINDING = 4206,     // a binding that is null, has no name, or whose value its syntax does not call for
  BERCODE_UNIT_TOO_LARGE = 4207,  // the unit would not fit a 16-bit length
  BERCODE_NO_MEMORY = 4208,
  BERCODE_NO_MESSAGE = 4209,      // the unit carries no message (a failure unit)
};

extern "C" {
// 0: *unit and *length are the encoded unit, to be freed with RELEASECOMUNIT.
DWORD SNMPREQ2COMUNIT(SnmpReq* request, LPVOID* unit, WORD* length);
// 0: *request is a new SnmpReq, to be freed with RELEASESNMPREQ or its own destructor. `length`
// may exceed the unit; the unit's extent comes from its own part lengths.
DWORD COMUNIT2SNMPREQ(LPCVOID unit, WORD length, SnmpReq** request);
void RELEASECOMUNIT(LPVOID unit);
void RELEASESNMPREQ(SnmpReq* request);
}
