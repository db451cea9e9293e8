// Byte vectors produced by net-snmp (snmpget, snmptrap -v 1, and its encoder for a response):
// our encoding of the same message must be identical, and decoding must give back every field.
#include <gtest/gtest.h>

#include <string>

#include "ber/codec.h"
#include "hex.h"

namespace {

using namespace ber;

// The span borrows the string's bytes, so the string must outlive every message that holds the
// view. The tests therefore keep their strings in named locals.
std::span<const uint8_t> Str(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string Text(std::span<const uint8_t> b) { return {b.begin(), b.end()}; }

// An OidRef is only a start and a length, so it must be read against the message whose arcs it was
// made from. Comparing the copied arcs works even when two messages keep the same identifier at
// different offsets.
std::vector<uint32_t> Arcs(const Message& m, OidRef r) {
  auto a = m.Arcs(r);
  return {a.begin(), a.end()};
}

// Stores the name's arcs in m at once but does not add the binding. The caller fills in the value
// that fits the syntax and pushes the result onto the same m, since the name refers to that
// message's arcs.
VarBind Bind(Message& m, std::vector<uint32_t> name, Syntax syntax) {
  VarBind b;
  b.name = m.AddOid(name);
  b.value.syntax = syntax;
  return b;
}

// snmpget -v1 -c public 1.3.6.1.2.1.1.1.0
const char* kGetRequest = "302902010004067075626c6963a01c02043e617605020100020100300e300c06082b060102010101000500";

// Checks both directions against one vector, so an encoder and a decoder that share the same
// mistake cannot pass by agreeing with each other.
TEST(BerGolden, GetRequest) {
  const std::string community = "public";
  Message m;
  m.community = Str(community);
  m.pduType = PduType::GetRequest;
  // Four octets with the top bit clear, so the integer needs no padding and appears in the vector
  // as 02 04 3e617605.
  m.requestId = 0x3e617605;
  m.bindings.push_back(Bind(m, {1, 3, 6, 1, 2, 1, 1, 1, 0}, Syntax::Null));
  std::vector<uint8_t> out;
  ASSERT_EQ(Encode(m, out), Status::Ok);
  EXPECT_EQ(ToHex(out), kGetRequest);

  auto bytes = FromHex(kGetRequest);
  Message d;
  ASSERT_EQ(Decode(bytes, d), Status::Ok);
  EXPECT_EQ(Text(d.community), "public");
  EXPECT_EQ(d.pduType, PduType::GetRequest);
  EXPECT_EQ(d.requestId, 0x3e617605);
  ASSERT_EQ(d.bindings.size(), 1u);
  EXPECT_EQ(Arcs(d, d.bindings[0].name), (std::vector<uint32_t>{1, 3, 6, 1, 2, 1, 1, 1, 0}));
  EXPECT_EQ(d.bindings[0].value.syntax, Syntax::Null);
}

// net-snmp's encoding of a response with noSuchName at index 3 and eight bindings of every
// value syntax but Opaque.
const char* kGetResponse =
    "3081c002010004067075626c6963a281b2020204d20201020201033081a5301806082b06010201010100040c4c696e75"
    "7820746f6c766578301606082b06010201010200060a2b06010401bf0803020a301006082b0601020101030043040083"
    "d600300f060a2b0601020102020101020201ff3013060a2b060102010202010a02410500ffffffff3012060a2b060102"
    "01020201050242043b9aca003015060d2b06010201041401017f00000140047f000001300e060a2b0601020102020106"
    "020500";

// The returned message holds views of community, descr and the four octets at ip, so all three
// must outlive it. Passing a string literal would bind a temporary string and leave the view
// dangling after the call.
Message ResponseMessage(const std::string& community, const std::string& descr, const uint8_t* ip) {
  Message m;
  m.community = Str(community);
  m.pduType = PduType::GetResponse;
  m.requestId = 1234;
  m.errorStatus = static_cast<int32_t>(ErrorStatus::NoSuchName);
  m.errorIndex = 3;
  // Each Bind call returns a fresh VarBind, so assigning it to b drops the previous value and
  // nothing carries over from one syntax to the next.
  VarBind b = Bind(m, {1, 3, 6, 1, 2, 1, 1, 1, 0}, Syntax::OctetString);
  b.value.octets = Str(descr);
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 1, 2, 0}, Syntax::ObjectIdentifier);
  // The value's arcs go into the same array as the names, right after this binding's name. Arc
  // 8072 takes two octets in the vector: bf 08, which is 63 * 128 + 8.
  b.value.oid = m.AddOid(std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072, 3, 2, 10});
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 1, 3, 0}, Syntax::TimeTicks);
  // 8640000 is 0x83d600, whose top bit is set. BER integers are signed, so a zero octet goes in
  // front and the vector has 43 04 0083d600.
  b.value.number = 8640000;
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 2}, Syntax::Integer);
  b.value.integer = -1;
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 2}, Syntax::Counter);
  // The largest 32-bit value needs five content octets, 00ffffffff, because without the leading
  // zero it would read as -1.
  b.value.number = 4294967295u;
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 2, 2, 1, 5, 2}, Syntax::Gauge);
  // 0x3b9aca00 has its top bit clear, so here four octets are enough.
  b.value.number = 1000000000;
  m.bindings.push_back(b);
  // The last four arcs of this name spell the same address as the value, but each is encoded as an
  // arc: 127 still fits one octet.
  b = Bind(m, {1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 127, 0, 0, 1}, Syntax::IpAddress);
  b.value.octets = {ip, 4};
  m.bindings.push_back(b);
  m.bindings.push_back(Bind(m, {1, 3, 6, 1, 2, 1, 2, 2, 1, 6, 2}, Syntax::Null));
  return m;
}

// The PDU and its binding list both pass 127 octets, so the vector also pins the long length form:
// 81 c0 for 192 octets of message content, 81 b2 for 178 of PDU and 81 a5 for 165 of bindings.
TEST(BerGolden, GetResponseWithSeveralBindings) {
  const std::string community = "public", descr = "Linux tolvex";
  const uint8_t ip[4] = {127, 0, 0, 1};
  Message m = ResponseMessage(community, descr, ip);
  std::vector<uint8_t> out;
  ASSERT_EQ(Encode(m, out), Status::Ok);
  EXPECT_EQ(ToHex(out), kGetResponse);

  auto bytes = FromHex(kGetResponse);
  Message d;
  ASSERT_EQ(Decode(bytes, d), Status::Ok);
  EXPECT_EQ(d.pduType, PduType::GetResponse);
  EXPECT_EQ(d.requestId, 1234);
  EXPECT_EQ(d.errorStatus, 2);
  EXPECT_EQ(d.errorIndex, 3);
  // This must stop the test on a mismatch, since the loop below indexes both lists by the same i.
  ASSERT_EQ(d.bindings.size(), m.bindings.size());
  for (size_t i = 0; i < m.bindings.size(); ++i) {
    SCOPED_TRACE(i);
    const Value &want = m.bindings[i].value, &got = d.bindings[i].value;
    EXPECT_EQ(Arcs(d, d.bindings[i].name), Arcs(m, m.bindings[i].name));
    EXPECT_EQ(got.syntax, want.syntax);
    // Integer and number are compared for every syntax, not just the one that uses them, so
    // decoding must leave the fields a syntax does not use at the values a new VarBind has.
    EXPECT_EQ(got.integer, want.integer);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(Text(got.octets), Text(want.octets));
    EXPECT_EQ(Arcs(d, got.oid), Arcs(m, want.oid));
  }
}

// snmptrap -v 1 -c tolvex 127.0.0.1 1.3.6.1.4.1.8072.2.3 10.1.2.3 6 17 123456 followed by
// s, i, a, c, u, t, o and x bindings.
const char* kTrap =
    "3081cf0201000406746f6c766578a481c106092b06010401bf08020340040a010203020106020111430301e2403081a2"
    "301406082b060102010105000408726f757465722d37300f060a2b0601020102020101030201d63015060d2b06010201"
    "041401010a01020340040a0102033013060a2b060102010202010a03410500ffffffff3012060a2b0601020102020105"
    "03420405f5e100301006082b0601020101030043040083d600301606082b06010201010200060a2b06010401bf080302"
    "0a300f06072b0601040163010404dead00ff";

// A trap has its own header of enterprise, agent address, two trap numbers and a time stamp in
// place of the request id and error fields, so those are not set here.
TEST(BerGolden, Trap) {
  const std::string community = "tolvex", name = "router-7";
  // hexValue holds a zero octet and is not text; it must pass through by length, not stop at the
  // zero.
  const uint8_t agent[4] = {10, 1, 2, 3}, hexValue[4] = {0xde, 0xad, 0x00, 0xff};
  Message m;
  m.community = Str(community);
  m.pduType = PduType::Trap;
  m.enterprise = m.AddOid(std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072, 2, 3});
  m.agentAddress = {agent, 4};
  m.genericTrap = 6;
  m.specificTrap = 17;
  // 123456 is 0x01e240, so the time stamp takes three octets: 43 03 01e240.
  m.timeStamp = 123456;
  VarBind b = Bind(m, {1, 3, 6, 1, 2, 1, 1, 5, 0}, Syntax::OctetString);
  b.value.octets = Str(name);
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 3}, Syntax::Integer);
  // -42 fits one octet in two's complement, 0xd6, and no sign octet is added.
  b.value.integer = -42;
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 10, 1, 2, 3}, Syntax::IpAddress);
  b.value.octets = {agent, 4};
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 3}, Syntax::Counter);
  b.value.number = 4294967295u;
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 2, 2, 1, 5, 3}, Syntax::Gauge);
  b.value.number = 100000000;
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 1, 3, 0}, Syntax::TimeTicks);
  b.value.number = 8640000;
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 2, 1, 1, 2, 0}, Syntax::ObjectIdentifier);
  b.value.oid = m.AddOid(std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072, 3, 2, 10});
  m.bindings.push_back(b);
  b = Bind(m, {1, 3, 6, 1, 4, 1, 99, 1}, Syntax::OctetString);
  b.value.octets = {hexValue, 4};
  m.bindings.push_back(b);

  std::vector<uint8_t> out;
  ASSERT_EQ(Encode(m, out), Status::Ok);
  EXPECT_EQ(ToHex(out), kTrap);

  auto bytes = FromHex(kTrap);
  Message d;
  ASSERT_EQ(Decode(bytes, d), Status::Ok);
  EXPECT_EQ(d.pduType, PduType::Trap);
  EXPECT_EQ(Arcs(d, d.enterprise), (std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072, 2, 3}));
  // Spans have no equality operator, so the address is copied into a vector to be compared.
  EXPECT_EQ(std::vector<uint8_t>(d.agentAddress.begin(), d.agentAddress.end()), (std::vector<uint8_t>{10, 1, 2, 3}));
  EXPECT_EQ(d.genericTrap, 6);
  EXPECT_EQ(d.specificTrap, 17);
  EXPECT_EQ(d.timeStamp, 123456u);
  ASSERT_EQ(d.bindings.size(), 8u);
  EXPECT_EQ(d.bindings[1].value.integer, -42);
  EXPECT_EQ(d.bindings[3].value.number, 4294967295u);
}

}  // namespace
