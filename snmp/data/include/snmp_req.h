// One SNMPv1 message: a request built for an agent, or a response or trap the encoder decoded.
#pragma once

#include "snmp_var.h"

class UserStat;

// PDU numbers of RFC 1157.
enum : WORD {
  SNMP_PDU_GET = 0,
  SNMP_PDU_GETNEXT = 1,
  SNMP_PDU_RESPONSE = 2,
  SNMP_PDU_SET = 3,
  SNMP_PDU_TRAP = 4,
};

class SnmpReq : public CObject {
  DECLARE_SERIAL(SnmpReq)
 public:
  // Every field cleared; pduType and cookie are set only by the other constructor or a load.
  SnmpReq() = default;
  SnmpReq(WORD cookie, WORD pduType, const UserStat* agent);
  SnmpReq(const SnmpReq&) = delete;
  SnmpReq& operator=(const SnmpReq&) = delete;
  // Frees every binding, the list and every owned string and identifier.
  ~SnmpReq() override;

  // Creates the list when missing and sets its length; bindings cut off are freed, new slots are null.
  void SetVarCount(int n);
  // The number of bindings, or -1 when the message has no list.
  int GetVarCount() const;
  // The binding at i, or null when there is no list or i is out of range.
  SnmpVar* GetVar(int i) const;
  // The slot at i. Out of range (or without a list) it is a slot of this request alone, emptied
  // on every such call and at destruction, so nothing written there is shared or leaked.
  SnmpVar*& ElementAt(int i);

  WORD GetPduType() const { return pduType; }
  DWORD GetRequestId() const { return requestId; }
  LONG GetErrorStatus() const { return errorStatus; }
  LONG GetErrorIndex() const { return errorIndex; }
  OctetString* GetCommunity() const { return community; }
  ObjectIdentifier* GetEnterprise() const { return enterprise; }
  OctetString* GetAgentAddress() const { return agentAddress; }
  LONG GetGenericTrap() const { return genericTrap; }
  LONG GetSpecificTrap() const { return specificTrap; }
  DWORD GetTimeStamp() const { return timeStamp; }
  WORD GetTransport() const { return transport; }
  OctetString* GetSourceAddress() const { return sourceAddress; }
  OctetString* GetAddress() const { return address; }

  void Serialize(CArchive& ar) override;

  CObArray* varList = nullptr;
  LONG errorStatus = 0;
  LONG errorIndex = 0;
  WORD pduType = 0;
  DWORD requestId = 0;
  OctetString* community = nullptr;
  ObjectIdentifier* enterprise = nullptr;
  OctetString* agentAddress = nullptr;
  LONG genericTrap = 0;
  LONG specificTrap = 0;
  DWORD timeStamp = 0;
  WORD transport = 0;
  OctetString* sourceAddress = nullptr;
  OctetString* address = nullptr;
  WORD reserved1 = 0;  // not archived
  WORD replyWindow = 0;
  DWORD requester = 0;
  WORD cookie = 0;
  WORD timeout = 0;
  BYTE retries = 0;
  BYTE spare[12] = {};  // not archived

 private:
  SnmpVar* outOfRange_ = nullptr;
};
