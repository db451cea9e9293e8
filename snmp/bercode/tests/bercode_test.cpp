/*
 * Checks the conversion between SnmpReq objects and packed ComUnit blocks in both directions.
 * Requests from the shared builders are encoded with SNMPREQ2COMUNIT and then compared byte for
 * byte, decoded again with COMUNIT2SNMPREQ, or altered as a unit in between. Table-driven tests
 * spoil one thing at a time and expect a particular status with the out-arguments left as they
 * were. Two small owner structs release units and decoded requests at the end of a scope, so an
 * ASSERT that returns early does not leak them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ber/status.h"
#include "bercode.h"
#include "comunit.h"
#include "hex.h"
#include "request_builders.h"

namespace {

std::string Text(const OctetString* s) { return s ? std::string(s->GetData(), s->GetData() + s->GetLength()) : "<null>"; }
// A null identifier gives an empty list, so comparing two results does not tell null from an
// identifier without arcs.
std::vector<DWORD> Arcs(const ObjectIdentifier* o) {
  return o ? std::vector<DWORD>(o->GetData(), o->GetData() + o->GetLength()) : std::vector<DWORD>{};
}

// Owns an encoded unit. The encoder writes straight into p and length, and the destructor gives
// the block back, so views into p end with this object.
struct Unit {
  LPVOID p = nullptr;
  WORD length = 0;
  ~Unit() { RELEASECOMUNIT(p); }
};

// Owns a decoded request and frees it through RELEASESNMPREQ; the last test of this file covers
// plain delete instead.
struct Decoded {
  SnmpReq* r = nullptr;
  ~Decoded() { RELEASESNMPREQ(r); }
};

TEST(Bercode, GetRequestUnitByteForByte) {
  auto r = NewRequest(SNMP_PDU_GET);
  r->requestId = 0x3e617605;
  r->sourceAddress = NewOctets("\x0a\x00\x00\x09", 4);
  AddVar(*r, {1, 3, 6, 1, 2, 1, 1, 1, 0}, SNMP_SYNTAX_NULL, nullptr);
  Unit u;
  ASSERT_EQ(SNMPREQ2COMUNIT(r.get(), &u.p, &u.length), BERCODE_OK);
  // 33 fixed bytes, two addresses of 4 and a message of 43: the SEQUENCE header of 2 plus the 0x29
  // = 41 bytes it announces.
  ASSERT_EQ(u.length, 33 + 4 + 4 + 43);
  // The unit's header is little-endian and the BER message big-endian. Cookie 0x0102 therefore
  // appears as 0201 and timeout 2000 (0x7D0) as d0070000, while request id 0x3e617605 keeps its
  // order after the tag and length 0204.
  EXPECT_EQ(ToHex({static_cast<const uint8_t*>(u.p), u.length}),
            "00000000" "0100" "00000000" "2a000000" "42000100" "0201" "0000" "d0070000" "03"
            "04007f000001" "04000a000009" "2b00"
            // what snmpget -v1 -c public sends for sysDescr.0
            "302902010004067075626c6963a01c02043e617605020100020100300e300c06082b060102010101000500");
}

TEST(Bercode, EveryPduAndSyntaxRoundTripsThroughTheUnit) {
  const WORD pdus[] = {SNMP_PDU_GET, SNMP_PDU_GETNEXT, SNMP_PDU_RESPONSE, SNMP_PDU_SET, SNMP_PDU_TRAP};
  for (WORD pdu : pdus) {
    SCOPED_TRACE(pdu);
    auto r = NewRequest(pdu, "tolvex");
    // The top bit is set, so the id is negative when read as a signed 32-bit INTEGER. The same 32
    // bits have to come back.
    r->requestId = 0xFFFFFFFE;
    // Only a response carries an error here; the other types keep 0, and both fields are compared
    // with r afterwards.
    r->errorStatus = pdu == SNMP_PDU_RESPONSE ? 2 : 0;
    r->errorIndex = pdu == SNMP_PDU_RESPONSE ? 4 : 0;
    r->sourceAddress = NewOctets("\x0a\x00\x00\x09", 4);
    // An SNMPv1 trap has these fields in place of request id, error-status and error-index, which
    // is why the comparison further down splits the same way.
    if (pdu == SNMP_PDU_TRAP) {
      r->enterprise = NewOid({1, 3, 6, 1, 4, 1, 8072, 2, 3});
      r->agentAddress = NewOctets("\x0a\x01\x02\x03", 4);
      r->genericTrap = 6;
      r->specificTrap = 17;
      // The largest 32-bit value shows that the time stamp is carried as unsigned.
      r->timeStamp = 0xFFFFFFFF;
    }
    // Ten bindings from the row and the five below make 15, covering a value of each class the
    // comparison loop knows.
    AddInterfaceRow(*r);
    AddVar(*r, {1, 3, 6, 1, 2, 1, 1, 2, 0}, SNMP_SYNTAX_OID, NewOid({1, 3, 6, 1, 4, 1, 8072, 3, 2, 10}));
    AddVar(*r, {1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 10, 1, 2, 3}, SNMP_SYNTAX_IPADDRESS, NewOctets("\x0a\x01\x02\x03", 4));
    // The length is given because the data ends in zero octets, which strlen would drop.
    AddVar(*r, {1, 3, 6, 1, 4, 1, 99, 1}, SNMP_SYNTAX_OPAQUE, NewOctets("\x9f\x78\x04\x3f\xc0\x00\x00", 7));
    AddVar(*r, {1, 3, 6, 1, 4, 1, 99, 2}, SNMP_SYNTAX_NULL, nullptr);
    // The lowest INTEGER, at the edge of the signed range.
    AddVar(*r, {1, 3, 6, 1, 4, 1, 99, 3}, SNMP_SYNTAX_INTEGER, new Integer(INT32_MIN));

    Unit u;
    ASSERT_EQ(SNMPREQ2COMUNIT(r.get(), &u.p, &u.length), BERCODE_OK);
    Decoded d;
    ASSERT_EQ(COMUNIT2SNMPREQ(u.p, u.length, &d.r), BERCODE_OK);
    // Refers to the object d owns, so it is valid until the end of this pass of the loop.
    const SnmpReq& back = *d.r;
    EXPECT_EQ(back.pduType, pdu);
    EXPECT_EQ(Text(back.community), "tolvex");
    EXPECT_EQ(back.transport, 1);
    EXPECT_EQ(back.requester, r->requester);
    EXPECT_EQ(back.cookie, r->cookie);
    EXPECT_EQ(back.timeout, r->timeout);
    EXPECT_EQ(back.retries, r->retries);
    EXPECT_EQ(back.replyWindow, r->replyWindow);
    if (pdu == SNMP_PDU_TRAP) {
      EXPECT_EQ(Arcs(back.enterprise), Arcs(r->enterprise));
      EXPECT_EQ(Text(back.agentAddress), Text(r->agentAddress));
      EXPECT_EQ(back.genericTrap, 6);
      EXPECT_EQ(back.specificTrap, 17);
      EXPECT_EQ(back.timeStamp, 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(back.requestId, 0xFFFFFFFEu);
      EXPECT_EQ(back.errorStatus, r->errorStatus);
      EXPECT_EQ(back.errorIndex, r->errorIndex);
    }
    ASSERT_EQ(back.GetVarCount(), r->GetVarCount());
    for (int i = 0; i < r->GetVarCount(); ++i) {
      const SnmpVar *want = r->GetVar(i), *got = back.GetVar(i);
      SCOPED_TRACE(i);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->GetSyntax(), want->GetSyntax());
      EXPECT_EQ(Arcs(got->GetOid()), Arcs(want->GetOid()));
      // A NULL binding must come back with no value object at all. The continue is needed because
      // the class checks below go through the value pointer.
      if (!want->GetValue()) {
        EXPECT_EQ(got->GetValue(), nullptr);
        continue;
      }
      ASSERT_NE(got->GetValue(), nullptr);
      // This check makes the casts below valid, since each branch looks only at the class of the
      // wanted value.
      ASSERT_TRUE(got->GetValue()->IsKindOf(want->GetValue()->GetRuntimeClass()));
      // The last branch takes whatever is left to be an ObjectIdentifier. That holds for the
      // bindings added above; a value of a further class would need its own branch.
      if (want->GetValue()->IsKindOf(RUNTIME_CLASS(Integer)))
        EXPECT_EQ(static_cast<Integer*>(got->GetValue())->GetValue(), static_cast<Integer*>(want->GetValue())->GetValue());
      else if (want->GetValue()->IsKindOf(RUNTIME_CLASS(Unsigned)))
        EXPECT_EQ(static_cast<Unsigned*>(got->GetValue())->GetValue(), static_cast<Unsigned*>(want->GetValue())->GetValue());
      else if (want->GetValue()->IsKindOf(RUNTIME_CLASS(OctetString)))
        EXPECT_EQ(Text(static_cast<OctetString*>(got->GetValue())), Text(static_cast<OctetString*>(want->GetValue())));
      else
        EXPECT_EQ(Arcs(static_cast<ObjectIdentifier*>(got->GetValue())),
                  Arcs(static_cast<ObjectIdentifier*>(want->GetValue())));
    }
  }
}

TEST(Bercode, DecodedReplyTakesTheAgentFromFromAddressIntoBothAddresses) {
  auto r = NewRequest(SNMP_PDU_RESPONSE);
  AddVar(*r, {1, 3, 6, 1}, SNMP_SYNTAX_NULL, nullptr);
  Unit u;
  ASSERT_EQ(SNMPREQ2COMUNIT(r.get(), &u.p, &u.length), BERCODE_OK);
  // As the transport hands a reply on: the local address first, the agent second.
  ComUnit unit;
  // The parts of unit are views into u.p, so u has to live until PackComUnit has copied them.
  ASSERT_EQ(TakeApartComUnit({static_cast<uint8_t*>(u.p), u.length}, unit), ComUnitStatus::Ok);
  const uint8_t local[4] = {127, 0, 0, 1}, agent[4] = {10, 9, 8, 7};
  unit.toAddress = local;
  unit.fromAddress = agent;
  // Both values are too large for 16 bits and are narrowed differently. The timeout is held at
  // 65535, where plain truncation would give 70000 - 65536 = 4464; the reply window keeps its low
  // 16 bits, 0x0003002A becoming 0x2A.
  unit.timeout = 70000;
  unit.replyWindow = 0x0003002A;
  std::vector<uint8_t> reply;
  ASSERT_EQ(PackComUnit(unit, reply), ComUnitStatus::Ok);
  // The decoder has to find the end of the message from the unit's own length fields and not from
  // the length it is given.
  reply.resize(reply.size() + 64, 0xCC);  // the length given may be the larger block's
  Decoded d;
  ASSERT_EQ(COMUNIT2SNMPREQ(reply.data(), static_cast<WORD>(reply.size()), &d.r), BERCODE_OK);
  EXPECT_EQ(Text(d.r->address), "\x0a\x09\x08\x07");
  EXPECT_EQ(Text(d.r->sourceAddress), "\x0a\x09\x08\x07");
  // Compares the pointers: equal text must sit in two separate objects, as a destructor that
  // deletes each field would free a shared one twice.
  EXPECT_NE(d.r->address, d.r->sourceAddress);
  EXPECT_EQ(d.r->timeout, 65535);
  EXPECT_EQ(d.r->replyWindow, 0x2A);
}

// Each case starts from a fresh request that has one NULL binding, spoils it in one way and names
// the status expected. Statuses found while building the BER message are the codec's own, passed
// on as DWORD.
TEST(Bercode, EncodingRefusals) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; they work only on
    // the request passed in.
    void (*spoil)(SnmpReq&);
    DWORD want;
  };
  const Case cases[] = {
      {"transport 2", [](SnmpReq& r) { r.transport = 2; }, BERCODE_BAD_TRANSPORT},
      {"no address", [](SnmpReq& r) { delete r.address; r.address = nullptr; }, BERCODE_BAD_ADDRESS},
      {"3-byte address", [](SnmpReq& r) { delete r.address; r.address = NewOctets("abc"); }, BERCODE_BAD_ADDRESS},
      {"no community", [](SnmpReq& r) { delete r.community; r.community = nullptr; }, BERCODE_NO_COMMUNITY},
      {"PDU type 5", [](SnmpReq& r) { r.pduType = 5; }, BERCODE_BAD_PDU_TYPE},
      {"null binding", [](SnmpReq& r) { r.SetVarCount(2); }, BERCODE_BAD_BINDING},
      {"binding without name",
       [](SnmpReq& r) {
         // Slot 0 holds the binding added by the loop below, which must be deleted before the
         // pointer is overwritten.
         delete r.ElementAt(0);
         r.ElementAt(0) = new SnmpVar(nullptr, SNMP_SYNTAX_NULL, nullptr);
       },
       BERCODE_BAD_BINDING},
      {"INTEGER without value", [](SnmpReq& r) { AddVar(r, {1, 3}, SNMP_SYNTAX_INTEGER, nullptr); }, BERCODE_BAD_BINDING},
      {"INTEGER holding a string", [](SnmpReq& r) { AddVar(r, {1, 3}, SNMP_SYNTAX_INTEGER, NewOctets("1")); },
       BERCODE_BAD_BINDING},
      {"Counter64 syntax", [](SnmpReq& r) { AddVar(r, {1, 3}, 0x46, new Unsigned(1)); }, BERCODE_BAD_BINDING},
      {"IpAddress of 3 octets", [](SnmpReq& r) { AddVar(r, {1, 3}, SNMP_SYNTAX_IPADDRESS, NewOctets("abc")); },
       static_cast<DWORD>(ber::Status::BadValue)},
      {"name of one arc", [](SnmpReq& r) { AddVar(r, {1}, SNMP_SYNTAX_NULL, nullptr); },
       static_cast<DWORD>(ber::Status::BadValue)},
      {"error-status 6", [](SnmpReq& r) { r.errorStatus = 6; }, static_cast<DWORD>(ber::Status::BadEnumeration)},
      {"trap without enterprise", [](SnmpReq& r) { r.pduType = SNMP_PDU_TRAP; r.agentAddress = NewOctets("abcd"); },
       static_cast<DWORD>(ber::Status::BadOid)},
      {"unit past 65,535 bytes",
       [](SnmpReq& r) {
         // The string alone leaves 35 bytes below the limit, and the unit's 33 fixed bytes with
         // the 4-byte address already need 37, before any BER headers.
         std::string big(65500, 'x');
         AddVar(r, {1, 3}, SNMP_SYNTAX_OCTETS, NewOctets(big.c_str()));
       },
       BERCODE_UNIT_TOO_LARGE},
  };
  for (const Case& c : cases) {
    auto r = NewRequest(SNMP_PDU_GET);
    AddVar(*r, {1, 3, 6, 1}, SNMP_SYNTAX_NULL, nullptr);
    c.spoil(*r);
    // Marker values, compared but never dereferenced, to show that a refusal leaves both
    // out-arguments untouched.
    LPVOID unit = reinterpret_cast<LPVOID>(1);
    WORD length = 7;
    EXPECT_EQ(SNMPREQ2COMUNIT(r.get(), &unit, &length), c.want) << c.what;
    EXPECT_EQ(unit, reinterpret_cast<LPVOID>(1)) << c.what;  // nothing returned
    EXPECT_EQ(length, 7) << c.what;
  }
  auto r = NewRequest(SNMP_PDU_GET);
  // Left uninitialised on purpose of the calls below, which are refused before anything is stored
  // and whose results are not read.
  LPVOID unit;
  WORD length;
  EXPECT_EQ(SNMPREQ2COMUNIT(nullptr, &unit, &length), BERCODE_NULL_ARGUMENT);
  EXPECT_EQ(SNMPREQ2COMUNIT(r.get(), nullptr, &length), BERCODE_NULL_ARGUMENT);
  EXPECT_EQ(SNMPREQ2COMUNIT(r.get(), &unit, nullptr), BERCODE_NULL_ARGUMENT);
}

TEST(Bercode, DecodingRefusals) {
  auto r = NewRequest(SNMP_PDU_RESPONSE);
  AddVar(*r, {1, 3, 6, 1}, SNMP_SYNTAX_INTEGER, new Integer(5));
  Unit u;
  ASSERT_EQ(SNMPREQ2COMUNIT(r.get(), &u.p, &u.length), BERCODE_OK);
  std::vector<uint8_t> good(static_cast<uint8_t*>(u.p), static_cast<uint8_t*>(u.p) + u.length);
  // parts points into good, which is not changed from here on; the spoiled units are separate
  // copies.
  ComUnit parts;
  ASSERT_EQ(TakeApartComUnit(good, parts), ComUnitStatus::Ok);

  // cut lacks the last byte, so the message length claims one byte more than the block has.
  std::vector<uint8_t> failure, garbled = good, cut(good.begin(), good.end() - 1);
  // A well-formed unit with a non-zero status and an empty message: it comes apart without error,
  // and the refusal comes from there being nothing to decode.
  ComUnit f = parts;
  f.message = {};
  f.status = 258;
  ASSERT_EQ(PackComUnit(f, failure), ComUnitStatus::Ok);
  // The message is the last part, so its first byte lies message.size() bytes before the end. Only
  // the tag changes, from 0x30 to 0x31; the lengths still fit, so the error arises in the BER
  // decoder.
  garbled[garbled.size() - parts.message.size()] = 0x31;  // the message's SEQUENCE tag

  struct Case {
    const char* what;
    std::vector<uint8_t> unit;
    DWORD want;
  };
  // The first case passes 20 bytes, fewer than the 27 of the fixed header.
  const Case cases[] = {
      {"shorter than a header", std::vector<uint8_t>(good.begin(), good.begin() + 20),
       static_cast<DWORD>(ComUnitStatus::HeaderPastBlock)},
      {"message cut short", cut, static_cast<DWORD>(ComUnitStatus::PartPastBlock)},
      {"failure unit without message", failure, BERCODE_NO_MESSAGE},
      {"message that is not BER", garbled, static_cast<DWORD>(ber::Status::WrongTag)},
  };
  for (const Case& c : cases) {
    SnmpReq* out = reinterpret_cast<SnmpReq*>(1);
    EXPECT_EQ(COMUNIT2SNMPREQ(c.unit.data(), static_cast<WORD>(c.unit.size()), &out), c.want) << c.what;
    EXPECT_EQ(out, reinterpret_cast<SnmpReq*>(1)) << c.what;
  }
  SnmpReq* out = nullptr;
  // 40 is more than the smallest unit of 33 bytes, so the null pointer and not the size has to be
  // the cause.
  EXPECT_EQ(COMUNIT2SNMPREQ(nullptr, 40, &out), BERCODE_NULL_ARGUMENT);
  EXPECT_EQ(COMUNIT2SNMPREQ(good.data(), static_cast<WORD>(good.size()), nullptr), BERCODE_NULL_ARGUMENT);
}

// Callers get statuses from several sources in one plain number, so the ranges must not overlap.
// The 9 codes here, 14 of the codec and 3 of ComUnitStatus are checked together; a new code
// belongs in this list.
TEST(Bercode, StatusesCannotBeMistakenForSnmpTransportOrEngineStatuses) {
  std::vector<DWORD> ours = {BERCODE_NULL_ARGUMENT, BERCODE_BAD_TRANSPORT, BERCODE_BAD_ADDRESS, BERCODE_NO_COMMUNITY,
                             BERCODE_BAD_PDU_TYPE,  BERCODE_BAD_BINDING,   BERCODE_UNIT_TOO_LARGE, BERCODE_NO_MEMORY,
                             BERCODE_NO_MESSAGE};
  for (uint32_t s = 4101; s <= 4114; ++s) ours.push_back(s);  // the codec's
  for (ComUnitStatus s : {ComUnitStatus::HeaderPastBlock, ComUnitStatus::PartPastBlock, ComUnitStatus::PartTooLong})
    ours.push_back(static_cast<DWORD>(s));
  for (DWORD s : ours) {
    EXPECT_FALSE(s >= 1 && s <= 5) << s;
    EXPECT_FALSE(s >= 257 && s <= 266) << s;
    EXPECT_FALSE(s == 337 || s == 338 || s == 341) << s;
    // Every status fits in 16 bits, the width of a unit's status field.
    EXPECT_EQ(s >> 16, 0u) << s;
  }
  // Sorting brings equal values side by side, so finding no equal neighbours proves that all 26
  // differ.
  std::sort(ours.begin(), ours.end());
  EXPECT_EQ(std::adjacent_find(ours.begin(), ours.end()), ours.end());
}

TEST(Bercode, ADecodedRequestIsFreedByItsOwnDestructor) {
  auto r = NewRequest(SNMP_PDU_TRAP);
  r->enterprise = NewOid({1, 3, 6, 1, 4, 1});
  r->agentAddress = NewOctets("\x0a\x01\x02\x03", 4);
  AddInterfaceRow(*r);
  Unit u;
  ASSERT_EQ(SNMPREQ2COMUNIT(r.get(), &u.p, &u.length), BERCODE_OK);
  SnmpReq* d = nullptr;
  ASSERT_EQ(COMUNIT2SNMPREQ(u.p, u.length, &d), BERCODE_OK);
  // Deleting through the base pointer reaches SnmpReq's destructor only if CObject's is virtual.
  // The trap fields and the interface row give that destructor objects of several kinds to free.
  CObject* asObject = d;
  delete asObject;  // as the trap agent does; the sanitizer build finds anything left behind
}

}  // namespace
