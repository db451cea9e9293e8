// Traps sent by net-snmp's snmptrap -v 1 to a socket of the test, decoded and compared field by field.
#include <gtest/gtest.h>

#include <string>

#include "ber/codec.h"
#include "peers/peers.h"

namespace {

using namespace ber;
using namespace std::chrono_literals;

std::string Text(std::span<const uint8_t> b) { return {b.begin(), b.end()}; }
// Copies the arcs out of the message so that they compare with the vectors in Expected.
std::vector<uint32_t> Arcs(const Message& m, OidRef r) {
  auto a = m.Arcs(r);
  return {a.begin(), a.end()};
}

// One binding as given to snmptrap and as it should decode. The test compares all the value fields
// whatever the syntax, so the defaults are expectations too: a Counter must leave octets and oid
// empty and integer 0.
struct Expected {
  std::vector<uint32_t> name;
  const char* type;  // snmptrap's type letter
  std::string text;  // the value as given to snmptrap
  Syntax syntax;
  std::string octets = {};  // OCTET STRING, IpAddress, Opaque
  int32_t integer = 0;
  uint32_t number = 0;
  std::vector<uint32_t> oid = {};
};

// Joins arcs with dots, {1, 3, 6} giving "1.3.6"; the dot is left out while the string is still
// empty. No arcs give an empty string.
std::string Dotted(const std::vector<uint32_t>& arcs) {
  std::string s;
  for (uint32_t a : arcs) s += (s.empty() ? "" : ".") + std::to_string(a);
  return s;
}

class SnmptrapPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!peers::Installed("snmptrap")) GTEST_SKIP() << "snmptrap is not installed";
  }

  // Sends one trap with snmptrap and decodes what arrives.
  void SendAndDecode(const std::vector<std::string>& trapArgs) {
    // The port is the one socket_ already holds, so it is known before snmptrap starts. The -M
    // option names a directory without MIB files, which is enough because the tests pass their
    // names as numbers.
    std::vector<std::string> argv = {"snmptrap", "-v", "1", "-c", community_, "-M", "/nonexistent", "-m", "",
                                     "udp:127.0.0.1:" + std::to_string(socket_.Port())};
    argv.insert(argv.end(), trapArgs.begin(), trapArgs.end());
    ASSERT_EQ(peers::Run(argv, 10s), 0);
    // snmptrap has already exited here. The datagram waits in the socket's buffer, since socket_
    // was created with the fixture, before the trap was sent.
    bytes_ = socket_.Receive(5s);
    ASSERT_TRUE(bytes_);
    ASSERT_EQ(Decode(*bytes_, trap_), Status::Ok);
  }

  const std::string community_ = "tolvex-traps";
  peers::LoopbackSocket socket_;
  // Kept after decoding so that a test can compare its own encoding with the bytes that arrived.
  std::optional<std::vector<uint8_t>> bytes_;
  Message trap_;
};

TEST_F(SnmptrapPeer, EnterpriseTrapWithBindingsOfEverySyntax) {
  // Several values sit at the ends of their ranges, such as INT32_MIN and 4294967295. Octets
  // containing a zero byte are built with an explicit length, because a std::string made from the
  // bare literal would end at that byte.
  const std::vector<Expected> bindings = {
      {{1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 3}, "i", "-2147483648", Syntax::Integer, "", INT32_MIN},
      {{1, 3, 6, 1, 2, 1, 1, 5, 0}, "s", "router-7 \xe9", Syntax::OctetString, "router-7 \xe9"},
      {{1, 3, 6, 1, 4, 1, 99, 1}, "x", "DE AD 00 FF", Syntax::OctetString, std::string("\xde\xad\x00\xff", 4)},
      {{1, 3, 6, 1, 2, 1, 1, 2, 0}, "o", "1.3.6.1.4.1.8072.3.2.4294967295", Syntax::ObjectIdentifier, "", 0, 0,
       {1, 3, 6, 1, 4, 1, 8072, 3, 2, 4294967295u}},
      {{1, 3, 6, 1, 2, 1, 4, 20, 1, 1, 10, 1, 2, 3}, "a", "10.1.2.3", Syntax::IpAddress, "\x0a\x01\x02\x03"},
      {{1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 3}, "c", "4294967295", Syntax::Counter, "", 0, 4294967295u},
      {{1, 3, 6, 1, 2, 1, 2, 2, 1, 5, 3}, "u", "100000000", Syntax::Gauge, "", 0, 100000000},
      {{1, 3, 6, 1, 2, 1, 1, 3, 0}, "t", "8640000", Syntax::TimeTicks, "", 0, 8640000},
      // An Opaque-wrapped float: 1.5 as net-snmp's opaque tag 0x9f78, length 4, IEEE single.
      {{1, 3, 6, 1, 4, 1, 99, 2}, "F", "1.5", Syntax::Opaque, std::string("\x9f\x78\x04\x3f\xc0\x00\x00", 7)},
      {{1, 3, 6, 1, 4, 1, 99, 3}, "n", "", Syntax::Null, ""},
  };
  // The order snmptrap -v 1 expects: enterprise, agent address, generic trap, specific trap,
  // uptime. Generic trap 6 is enterpriseSpecific, which gives the specific number its meaning.
  std::vector<std::string> args = {"1.3.6.1.4.1.8072.2.3", "192.0.2.17", "6", "2147483647", "4294967295"};
  // Each binding takes three arguments: name, type letter and value.
  for (const Expected& b : bindings) args.insert(args.end(), {Dotted(b.name), b.type, b.text});
  SendAndDecode(args);

  EXPECT_EQ(trap_.version, 0);
  EXPECT_EQ(Text(trap_.community), community_);
  EXPECT_EQ(trap_.pduType, PduType::Trap);
  EXPECT_EQ(Arcs(trap_, trap_.enterprise), (std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072, 2, 3}));
  EXPECT_EQ(Text(trap_.agentAddress), std::string("\xc0\x00\x02\x11", 4));
  EXPECT_EQ(trap_.genericTrap, 6);
  EXPECT_EQ(trap_.specificTrap, 2147483647);
  EXPECT_EQ(trap_.timeStamp, 4294967295u);
  // Fatal on a mismatch, because the loop below indexes both lists by the same i.
  ASSERT_EQ(trap_.bindings.size(), bindings.size());
  for (size_t i = 0; i < bindings.size(); ++i) {
    const Expected& want = bindings[i];
    const Value& got = trap_.bindings[i].value;
    // Adds the type letter to a failure message, which tells which row failed.
    SCOPED_TRACE(want.type);
    EXPECT_EQ(Arcs(trap_, trap_.bindings[i].name), want.name);
    EXPECT_EQ(got.syntax, want.syntax);
    EXPECT_EQ(Text(got.octets), want.octets);
    EXPECT_EQ(got.integer, want.integer);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(Arcs(trap_, got.oid), want.oid);
  }

  // What we decoded encodes back to the very bytes snmptrap sent.
  std::vector<uint8_t> again;
  // Stricter than the field checks: a length or an integer written in another valid form would
  // decode to the same fields and still differ here.
  ASSERT_EQ(Encode(trap_, again), Status::Ok);
  EXPECT_EQ(again, *bytes_);
}

TEST_F(SnmptrapPeer, GenericTrapWithoutBindings) {
  // The smallest trap: no binding arguments follow the uptime, and both the specific number and
  // the time stamp are zero.
  SendAndDecode({"1.3.6.1.4.1.8072.3.2.10", "127.0.0.1", "2", "0", "0"});
  EXPECT_EQ(trap_.genericTrap, 2);  // linkDown
  EXPECT_EQ(trap_.specificTrap, 0);
  EXPECT_EQ(trap_.timeStamp, 0u);
  EXPECT_EQ(Text(trap_.agentAddress), std::string("\x7f\x00\x00\x01", 4));
  EXPECT_TRUE(trap_.bindings.empty());
}

}  // namespace
