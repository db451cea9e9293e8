// Finding the "SNMP Server" that a requester submits to, and handing it a request.
#pragma once

#include "qvleaf.h"

class SnmpReq;

// The node of a global id: the low 10 bits of its high word.
inline WORD NodeOf(DWORD globalId) { return HIWORD(globalId) & 0x3FF; }

// The first local "SNMP Server" (remote 0) or the first one on another node (remote 1); 0 when
// none answers OM_GET_VERSION with major version 2.
DWORD FindSnmpServer(QVLeaf& asker, bool remote);

// The request as a far block {size; ComUnit} for OM_SNMP_SUBMIT; null when it cannot be encoded
// or copied.
void* EncodeRequestBlock(SnmpReq& request);

// The reply block of OM_SNMP_REPLY decoded into a new request (the block is the receiver's and
// is freed here in every case). *status: 0 decoded; 257 when the block could not be copied;
// else the decoder's code.
SnmpReq* DecodeReplyBlock(void* block, DWORD* status);

// Whether a decoded reply came from the address the request went to.
bool FromAgentOf(const SnmpReq& reply, const SnmpReq& request);
