#include <gtest/gtest.h>

#include <vector>

#include "archive_helpers.h"
#include "snmp_req.h"
#include "user_stat.h"

namespace {

ObjectIdentifier* NewOid(std::vector<DWORD> arcs) {
  return new ObjectIdentifier(arcs.data(), static_cast<int>(arcs.size()));
}
OctetString* NewOctets(const char* s) { return new OctetString(reinterpret_cast<const BYTE*>(s), (int)strlen(s)); }
std::string Text(const OctetString* s) { return s ? std::string(s->GetData(), s->GetData() + s->GetLength()) : "<null>"; }

TEST(SnmpReq, WithoutAListCountIsMinusOneAndGetVarIsNull) {
  SnmpReq r;
  EXPECT_EQ(r.GetVarCount(), -1);
  EXPECT_EQ(r.GetVar(0), nullptr);
  EXPECT_EQ(r.GetVar(-1), nullptr);
  EXPECT_EQ(r.varList, nullptr);
}

TEST(SnmpReq, EveryFieldStartsCleared) {
  SnmpReq r;
  EXPECT_EQ(r.errorStatus, 0);
  EXPECT_EQ(r.errorIndex, 0);
  EXPECT_EQ(r.pduType, 0);
  EXPECT_EQ(r.requestId, 0u);
  EXPECT_EQ(r.community, nullptr);
  EXPECT_EQ(r.enterprise, nullptr);
  EXPECT_EQ(r.agentAddress, nullptr);
  EXPECT_EQ(r.timeStamp, 0u);
  EXPECT_EQ(r.address, nullptr);
  EXPECT_EQ(r.sourceAddress, nullptr);
  EXPECT_EQ(r.cookie, 0);
  EXPECT_EQ(r.timeout, 0);
  EXPECT_EQ(r.retries, 0);
  for (BYTE b : r.spare) EXPECT_EQ(b, 0);
}

TEST(SnmpReq, SetVarCountGrowsWithNullSlotsAndFreesWhatItCuts) {
  SnmpReq r;
  r.SetVarCount(3);
  EXPECT_EQ(r.GetVarCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.GetVar(i), nullptr);
  for (int i = 0; i < 3; ++i) r.ElementAt(i) = new SnmpVar(NewOid({1, 3, (DWORD)i}), SNMP_SYNTAX_INTEGER, new Integer(i));
  r.SetVarCount(1);  // the two cut off are freed (the sanitizer build checks)
  EXPECT_EQ(r.GetVarCount(), 1);
  ASSERT_NE(r.GetVar(0), nullptr);
  EXPECT_EQ(r.GetVar(1), nullptr);
  r.SetVarCount(2);
  EXPECT_EQ(r.GetVar(1), nullptr);
  r.SetVarCount(-4);
  EXPECT_EQ(r.GetVarCount(), 0);
}

TEST(SnmpReq, OutOfRangeSlotsAreTheRequestsOwnAndAlwaysEmpty) {
  SnmpReq a, b;
  SnmpVar*& slot = a.ElementAt(0);  // no list
  EXPECT_EQ(slot, nullptr);
  slot = new SnmpVar(NewOid({1}), SNMP_SYNTAX_NULL, nullptr);  // freed, not shared, not leaked
  EXPECT_EQ(b.ElementAt(0), nullptr);
  EXPECT_EQ(a.ElementAt(5), nullptr);
  a.SetVarCount(1);
  EXPECT_EQ(a.ElementAt(-1), nullptr);
  EXPECT_EQ(a.GetVar(1), nullptr);
}

TEST(SnmpReq, BuiltFromAnAgent) {
  UserStat agent;
  agent.SetTransport(1);
  agent.SetReplyWindow(0x2A);
  agent.SetRequester(0x00010005);
  agent.SetTimeout(70000);
  agent.SetRetries(3);
  agent.SetAddress(NewOctets("\x0a\x09\x08\x02"));
  agent.SetCommunity(NewOctets("public"));
  SnmpReq r(9, SNMP_PDU_GETNEXT, &agent);
  EXPECT_EQ(r.cookie, 9);
  EXPECT_EQ(r.pduType, SNMP_PDU_GETNEXT);
  EXPECT_EQ(r.transport, 1);
  EXPECT_EQ(r.replyWindow, 0x2A);
  EXPECT_EQ(r.requester, 0x00010005u);
  EXPECT_EQ(r.timeout, 65535);  // clamped, not 70000's low 16 bits (4464)
  EXPECT_EQ(r.retries, 3);
  EXPECT_EQ(Text(r.community), "public");
  EXPECT_NE(r.address, agent.GetAddress());
  EXPECT_EQ(r.sourceAddress, nullptr);
  EXPECT_EQ(r.reserved1, 0);
}

// A request with every archived field set, as a trap would carry them.
std::unique_ptr<SnmpReq> FullRequest() {
  auto r = std::make_unique<SnmpReq>();
  r->SetVarCount(3);
  r->ElementAt(0) = new SnmpVar(NewOid({1, 3, 6, 1, 2, 1, 1, 3, 0}), SNMP_SYNTAX_TIMETICKS, new Unsigned(77));
  r->ElementAt(1) = new SnmpVar(NewOid({1, 3, 6, 1, 2, 1, 1, 5, 0}), SNMP_SYNTAX_OCTETS, NewOctets("gw"));
  r->ElementAt(2) = new SnmpVar(NewOid({1, 3, 6, 1, 2, 1, 1, 6, 0}), SNMP_SYNTAX_NULL, nullptr);
  r->errorStatus = 2;
  r->errorIndex = 3;
  r->pduType = SNMP_PDU_TRAP;
  r->community = NewOctets("public");
  r->enterprise = NewOid({1, 3, 6, 1, 4, 1, 8072});
  r->agentAddress = NewOctets("\x0a\x01\x02\x03");
  r->genericTrap = 6;
  r->specificTrap = -7;
  r->timeStamp = 0xFFFFFFFF;
  r->requestId = 0x80000001;
  r->transport = 1;
  r->sourceAddress = NewOctets("\x0a\x01\x02\x04");
  r->address = NewOctets("\x0a\x01\x02\x05");
  r->reserved1 = 0x1111;
  r->replyWindow = 0x2222;
  r->cookie = 0x3333;
  r->requester = 0x44444444;
  r->timeout = 0x5555;
  r->retries = 0x66;
  r->spare[3] = 9;
  return r;
}

TEST(SnmpReq, RoundTripsEveryArchivedField) {
  auto r = FullRequest();
  auto back = RoundTrip(*r);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetVarCount(), 3);
  EXPECT_EQ(static_cast<Unsigned*>(back->GetVar(0)->GetValue())->GetValue(), 77u);
  EXPECT_EQ(Text(static_cast<OctetString*>(back->GetVar(1)->GetValue())), "gw");
  EXPECT_EQ(back->GetVar(2)->GetValue(), nullptr);
  EXPECT_EQ(back->errorStatus, 2);
  EXPECT_EQ(back->errorIndex, 3);
  EXPECT_EQ(back->pduType, SNMP_PDU_TRAP);
  EXPECT_EQ(Text(back->community), "public");
  EXPECT_EQ(back->enterprise->GetLength(), 7);
  EXPECT_EQ(Text(back->agentAddress), "\x0a\x01\x02\x03");
  EXPECT_EQ(back->genericTrap, 6);
  EXPECT_EQ(back->specificTrap, -7);
  EXPECT_EQ(back->timeStamp, 0xFFFFFFFFu);
  EXPECT_EQ(back->requestId, 0x80000001u);
  EXPECT_EQ(back->transport, 1);
  EXPECT_EQ(Text(back->sourceAddress), "\x0a\x01\x02\x04");
  EXPECT_EQ(Text(back->address), "\x0a\x01\x02\x05");
  EXPECT_EQ(back->replyWindow, 0x2222);
  EXPECT_EQ(back->cookie, 0x3333);
  EXPECT_EQ(back->requester, 0x44444444u);
  EXPECT_EQ(back->timeout, 0x5555);
  EXPECT_EQ(back->retries, 0x66);
  EXPECT_EQ(back->reserved1, 0);  // not archived
  for (BYTE b : back->spare) EXPECT_EQ(b, 0);

  SnmpReq empty;
  back = RoundTrip(empty);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetVarCount(), -1);
  EXPECT_EQ(back->community, nullptr);
}

TEST(SnmpReq, ArchiveOrderIsTheContract) {
  auto r = FullRequest();
  ThroughArchive([&](CArchive& ar) { r->Serialize(ar); },
                 [](CArchive& ar) {
                   std::unique_ptr<CObject> list(ar.ReadObject(RUNTIME_CLASS(CObArray)));
                   LONG errorStatus, errorIndex, generic, specific;
                   WORD pduType, transport, replyWindow, cookie, timeout;
                   DWORD timeStamp, requestId, requester;
                   BYTE retries;
                   ar >> errorStatus >> errorIndex >> pduType;
                   std::unique_ptr<CObject> community(ar.ReadObject(RUNTIME_CLASS(OctetString)));
                   std::unique_ptr<CObject> enterprise(ar.ReadObject(RUNTIME_CLASS(ObjectIdentifier)));
                   std::unique_ptr<CObject> agentAddress(ar.ReadObject(RUNTIME_CLASS(OctetString)));
                   ar >> generic >> specific >> timeStamp >> requestId >> transport;
                   std::unique_ptr<CObject> source(ar.ReadObject(RUNTIME_CLASS(OctetString)));
                   std::unique_ptr<CObject> address(ar.ReadObject(RUNTIME_CLASS(OctetString)));
                   ar >> replyWindow >> cookie >> requester >> timeout >> retries;
                   EXPECT_EQ(errorStatus, 2);
                   EXPECT_EQ(errorIndex, 3);
                   EXPECT_EQ(pduType, SNMP_PDU_TRAP);
                   EXPECT_EQ(generic, 6);
                   EXPECT_EQ(specific, -7);
                   EXPECT_EQ(timeStamp, 0xFFFFFFFFu);
                   EXPECT_EQ(requestId, 0x80000001u);
                   EXPECT_EQ(transport, 1);
                   EXPECT_EQ(replyWindow, 0x2222);
                   EXPECT_EQ(cookie, 0x3333);
                   EXPECT_EQ(requester, 0x44444444u);
                   EXPECT_EQ(timeout, 0x5555);
                   EXPECT_EQ(retries, 0x66);
                   for (int i = 0; i < static_cast<CObArray*>(list.get())->GetSize(); ++i)
                     delete static_cast<CObArray*>(list.get())->GetAt(i);
                 });
}

TEST(SnmpReq, AnArchiveNamingOneObjectTwiceIsRefusedWithoutADoubleFree) {
  // The same binding twice in the list: the second occurrence is a back-reference.
  CObArray list;
  SnmpVar var(NewOid({1, 3}), SNMP_SYNTAX_INTEGER, new Integer(1));
  list.Add(&var);
  list.Add(&var);
  OctetString community(reinterpret_cast<const BYTE*>("public"), 6);
  SnmpReq target;
  bool refused = false;
  ThroughArchive(
      [&](CArchive& ar) {
        ar << &list << LONG(0) << LONG(0) << WORD(2) << &community << static_cast<CObject*>(nullptr)
           << static_cast<CObject*>(nullptr) << LONG(0) << LONG(0) << DWORD(0) << DWORD(0) << WORD(1)
           << &community << static_cast<CObject*>(nullptr) << WORD(0) << WORD(0) << DWORD(0) << WORD(0) << BYTE(0);
      },
      [&](CArchive& ar) {
        try {
          target.Serialize(ar);
        } catch (CArchiveException* e) {
          refused = true;
          e->Delete();
        }
      });
  EXPECT_TRUE(refused);
  EXPECT_EQ(target.GetVar(1), nullptr);
  EXPECT_EQ(target.sourceAddress, nullptr);  // it named the community again
}

}  // namespace
