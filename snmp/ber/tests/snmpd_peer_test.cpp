// Requests we encode, answered by a real net-snmp agent over loopback and decoded by us.
#include <gtest/gtest.h>

#include <string>

#include "ber/codec.h"
#include "peers/peers.h"

namespace {

using namespace ber;
using namespace std::chrono_literals;

const std::string kCommunity = "tolvex-e2e-7";
const std::string kLocation = "Tolvex test rack";
const std::vector<uint32_t> kSysObjectId = {1, 3, 6, 1, 2, 1, 1, 2, 0};
const std::vector<uint32_t> kSysUpTime = {1, 3, 6, 1, 2, 1, 1, 3, 0};
const std::vector<uint32_t> kSysContact = {1, 3, 6, 1, 2, 1, 1, 4, 0};
const std::vector<uint32_t> kSysLocation = {1, 3, 6, 1, 2, 1, 1, 6, 0};

// The span only points into the string, so the string has to stay alive and unchanged until the
// message that holds the span has been encoded.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }
std::string Text(std::span<const uint8_t> b) { return {b.begin(), b.end()}; }
// An OidRef means something only together with the message that holds its arcs, so the arcs are
// copied into a vector that can be compared with ==.
std::vector<uint32_t> Arcs(const Message& m, OidRef r) {
  auto a = m.Arcs(r);
  return {a.begin(), a.end()};
}

// The bindings carry names only; their values keep VarBind's defaults. The message borrows the
// community and is encoded before returning, so the result owns all its bytes. The status is
// checked with EXPECT because gtest's ASSERT macros work only in functions returning void.
std::vector<uint8_t> Request(PduType type, int32_t id, const std::string& community,
                             const std::vector<std::vector<uint32_t>>& names) {
  Message m;
  m.community = Bytes(community);
  m.pduType = type;
  m.requestId = id;
  for (const auto& n : names) {
    VarBind b;
    b.name = m.AddOid(n);
    m.bindings.push_back(b);
  }
  std::vector<uint8_t> out;
  EXPECT_EQ(Encode(m, out), Status::Ok);
  return out;
}

class SnmpdPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can use
    // agent_ without checking it.
    if (!peers::Installed("snmpd")) GTEST_SKIP() << "snmpd is not installed";
    agent_ = std::make_unique<peers::Snmpd>(kCommunity, kLocation);
    ASSERT_TRUE(agent_->Started());
  }

  // Sends until the agent answers (it may still be starting), at most about five seconds.
  std::optional<std::vector<uint8_t>> Ask(const std::vector<uint8_t>& request, int tries = 25) {
    // UDP reports no loss to the sender, so the request is sent again after each 200 ms of
    // silence: 25 tries make the five seconds. An empty result means that no try was answered.
    for (int i = 0; i < tries; ++i) {
      socket_.SendTo(agent_->Port(), request);
      if (auto reply = socket_.Receive(200ms)) return reply;
    }
    return std::nullopt;
  }

  std::unique_ptr<peers::Snmpd> agent_;
  peers::LoopbackSocket socket_;
  Message reply_;
};

TEST_F(SnmpdPeer, GetRequestIsAnsweredWithEveryValue) {
  auto bytes = Ask(Request(PduType::GetRequest, 0x51A7, kCommunity, {kSysLocation, kSysObjectId, kSysUpTime, kSysContact}));
  ASSERT_TRUE(bytes) << agent_->Log();
  ASSERT_EQ(Decode(*bytes, reply_), Status::Ok);
  EXPECT_EQ(reply_.pduType, PduType::GetResponse);
  EXPECT_EQ(reply_.requestId, 0x51A7);
  EXPECT_EQ(Text(reply_.community), kCommunity);
  EXPECT_EQ(reply_.errorStatus, 0);
  ASSERT_EQ(reply_.bindings.size(), 4u);
  // v points into reply_.bindings, so it is good only until reply_ is decoded into again.
  const Value* v = &reply_.bindings[0].value;
  EXPECT_EQ(Arcs(reply_, reply_.bindings[0].name), kSysLocation);
  EXPECT_EQ(v->syntax, Syntax::OctetString);
  EXPECT_EQ(Text(v->octets), kLocation);
  v = &reply_.bindings[1].value;
  EXPECT_EQ(v->syntax, Syntax::ObjectIdentifier);
  // 8072 is net-snmp's enterprise number, and the arcs 3.2.10 after it are what its agent reports
  // on Linux.
  EXPECT_EQ(Arcs(reply_, v->oid), (std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072, 3, 2, 10}));
  // The uptime differs from run to run, so only its syntax can be checked.
  EXPECT_EQ(reply_.bindings[2].value.syntax, Syntax::TimeTicks);
  // The fixture does not pass a contact to the agent, so this literal has to match the one the
  // agent runs with.
  EXPECT_EQ(Text(reply_.bindings[3].value.octets), "tolvex-test");
}

TEST_F(SnmpdPeer, GetNextAndErrorsComeBackAsSent) {
  auto bytes = Ask(Request(PduType::GetNextRequest, 2, kCommunity, {kSysLocation}));
  ASSERT_TRUE(bytes) << agent_->Log();
  ASSERT_EQ(Decode(*bytes, reply_), Status::Ok);
  ASSERT_EQ(reply_.bindings.size(), 1u);
  // GetNext returns the first object after the one asked for: after 1.3.6.1.2.1.1.6.0 comes
  // 1.3.6.1.2.1.1.7.0.
  EXPECT_EQ(Arcs(reply_, reply_.bindings[0].name), (std::vector<uint32_t>{1, 3, 6, 1, 2, 1, 1, 7, 0}));
  EXPECT_EQ(reply_.bindings[0].value.syntax, Syntax::Integer);
  EXPECT_EQ(reply_.bindings[0].value.integer, 72);  // sysServices as configured

  // The first name exists and the second does not. SNMPv1 then fails the request as a whole, and
  // the error index, which counts from 1, is 2.
  bytes = Ask(Request(PduType::GetRequest, 3, kCommunity, {kSysLocation, {1, 3, 6, 1, 2, 1, 1, 99, 0}}));
  ASSERT_TRUE(bytes);
  ASSERT_EQ(Decode(*bytes, reply_), Status::Ok);
  EXPECT_EQ(reply_.errorStatus, static_cast<int32_t>(ErrorStatus::NoSuchName));
  EXPECT_EQ(reply_.errorIndex, 2);
  EXPECT_EQ(reply_.bindings.size(), 2u);  // a v1 error response echoes the request's bindings

  // A set on a read-only community is refused the v1 way.
  Message set;
  // Built by hand because Request gives its bindings no values.
  set.community = Bytes(kCommunity);
  set.pduType = PduType::SetRequest;
  set.requestId = 4;
  VarBind b;
  b.name = set.AddOid(kSysLocation);
  b.value.syntax = Syntax::OctetString;
  // A named string, because the binding only borrows its bytes and Encode reads them further down.
  const std::string elsewhere = "elsewhere";
  b.value.octets = Bytes(elsewhere);
  set.bindings.push_back(b);
  std::vector<uint8_t> out;
  ASSERT_EQ(Encode(set, out), Status::Ok);
  bytes = Ask(out);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(Decode(*bytes, reply_), Status::Ok);
  EXPECT_EQ(reply_.requestId, 4);
  EXPECT_EQ(reply_.errorStatus, static_cast<int32_t>(ErrorStatus::NoSuchName));
}

TEST_F(SnmpdPeer, AnotherCommunityGetsNoAnswer) {
  // Without this answered request, the silence checked below could just as well come from an agent
  // that is still starting.
  ASSERT_TRUE(Ask(Request(PduType::GetRequest, 5, kCommunity, {kSysLocation})));  // the agent is up
  socket_.SendTo(agent_->Port(), Request(PduType::GetRequest, 6, "not-" + kCommunity, {kSysLocation}));
  EXPECT_FALSE(socket_.Receive(300ms));
}

}  // namespace
