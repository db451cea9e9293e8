// SnmpReq objects of each kind, for the encoder's tests and benchmark.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "snmp_req.h"

inline ObjectIdentifier* NewOid(std::vector<DWORD> arcs) {
  return new ObjectIdentifier(arcs.data(), static_cast<int>(arcs.size()));
}

// A negative n takes the length from strlen, which stops at the first zero. Binary data needs n:
// "\x7f\x00\x00\x01" without it would be one octet long.
inline OctetString* NewOctets(const char* s, int n = -1) {
  return new OctetString(reinterpret_cast<const BYTE*>(s), n < 0 ? static_cast<int>(strlen(s)) : n);
}

// Checks nothing, so tests can pair a syntax with a wrong or missing value on purpose.
inline void AddVar(SnmpReq& r, std::vector<DWORD> name, WORD syntax, CObject* value) {
  // A negative count is treated as empty, so the first binding lands in slot 0.
  int n = r.GetVarCount() < 0 ? 0 : r.GetVarCount();
  // The slot has to exist before ElementAt can assign to it.
  r.SetVarCount(n + 1);
  r.ElementAt(n) = new SnmpVar(NewOid(std::move(name)), syntax, value);
}

// A request to 127.0.0.1 as the request engine builds one.
inline std::unique_ptr<SnmpReq> NewRequest(WORD pduType, const char* community = "public") {
  auto r = std::make_unique<SnmpReq>();
  r->pduType = pduType;
  r->transport = 1;
  r->community = NewOctets(community);
  r->address = NewOctets("\x7f\x00\x00\x01", 4);
  // The bytes of these numbers differ from one another, so a wrong byte order or a mixed-up field
  // shows in the packed unit.
  r->requester = 0x00010042;
  r->cookie = 0x0102;
  r->timeout = 2000;
  r->retries = 3;
  r->replyWindow = 0x2A;
  return r;
}

// One interface row: ten bindings of the kinds an agent answers with.
inline void AddInterfaceRow(SnmpReq& r) {
  // Column c of row 2: column(5) is 1.3.6.1.2.1.2.2.1.5.2.
  auto column = [](DWORD c) { return std::vector<DWORD>{1, 3, 6, 1, 2, 1, 2, 2, 1, c, 2}; };
  AddVar(r, column(1), SNMP_SYNTAX_INTEGER, new Integer(2));
  AddVar(r, column(2), SNMP_SYNTAX_OCTETS, NewOctets("eth0"));
  AddVar(r, column(3), SNMP_SYNTAX_INTEGER, new Integer(6));
  AddVar(r, column(4), SNMP_SYNTAX_INTEGER, new Integer(1500));
  AddVar(r, column(5), SNMP_SYNTAX_GAUGE, new Unsigned(1000000000));
  // The third octet is zero, so without the length only two octets would be kept.
  AddVar(r, column(6), SNMP_SYNTAX_OCTETS, NewOctets("\x52\x54\x00\x12\x34\x56", 6));
  AddVar(r, column(7), SNMP_SYNTAX_INTEGER, new Integer(1));
  AddVar(r, column(8), SNMP_SYNTAX_INTEGER, new Integer(1));
  AddVar(r, column(9), SNMP_SYNTAX_TIMETICKS, new Unsigned(123456789));
  // Above 2,147,483,647, so it survives only as an unsigned value.
  AddVar(r, column(10), SNMP_SYNTAX_COUNTER, new Unsigned(3987654321u));
}
