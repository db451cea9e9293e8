// The request engine and the UDP transport against Debian's snmpd, compared with net-snmp's tools.
#include <gtest/gtest.h>
#include <unistd.h>

#include "srvm.h"
#include "support/agent.h"
#include "support/peer.h"
#include "support/wire.h"

namespace {

using units::Bytes;

using units::Oid;
using units::OidText;

// Each test runs against an snmpd and a Wire of its own, built in SetUp. Ask sends a request
// through the code under test and Tool puts a question to the same agent with a net-snmp program,
// so a test compares two views of one agent.
class WireSnmpd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here, like the failed ASSERT below, keeps gtest from running the test body, so the
    // bodies may use snmpd and wire without a null check.
    if (!agent::Installed("snmpd") || !agent::Installed("snmpget")) GTEST_SKIP() << "snmpd and snmp are not installed";
    snmpd = std::make_unique<agent::Snmpd>();
    ASSERT_TRUE(snmpd->Ready()) << snmpd->Log();
    wire = std::make_unique<Wire>(snmpd->Port());
  }

  // A fatal ASSERT cannot stand in a function that returns a value, so a missing reply is only
  // recorded here and the decoding goes on. Callers therefore check ok before they use the
  // bindings.
  units::Decoded Ask(ber::PduType type, const std::string& oid, const std::string& value = "") {
    auto reply = wire->Request(units::Request(type, Oid(oid), 1, agent::kCommunity, value), 3, 2000);
    EXPECT_EQ(reply.message, SRVM_REPLY);
    return units::Decode(Wire::Message(reply));
  }
  std::vector<std::pair<std::string, std::string>> Tool(const std::string& tool, std::vector<std::string> args) {
    // -On prints identifiers as numbers, -Oq leaves out the type and the equals sign, and -Ot
    // prints time ticks as a plain number, so the output can be compared as text with the decoded
    // bindings.
    std::vector<std::string> argv = {tool, "-v1", "-c", agent::kCommunity, "-On", "-Oq", "-Ot", snmpd->Target()};
    argv.insert(argv.end(), args.begin(), args.end());
    return agent::Lines(agent::Tool(argv));
  }

  std::unique_ptr<agent::Snmpd> snmpd;
  std::unique_ptr<Wire> wire;
};

TEST_F(WireSnmpd, GetsAgreeWithSnmpget) {
  for (const char* oid : {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.5.0", ".1.3.6.1.2.1.1.7.0"}) {
    units::Decoded d = Ask(ber::PduType::GetRequest, oid);
    ASSERT_TRUE(d.ok) << oid;
    EXPECT_EQ(d.type, ber::PduType::GetResponse);
    // An agent echoes the id of the request, so the reply shows which range of ids the request
    // really went out with.
    EXPECT_GE(d.requestId, 0x5EED0000) << "the program's own ids";
    ASSERT_EQ(d.bindings.size(), 1u);
    auto expected = Tool("snmpget", {oid});
    ASSERT_EQ(expected.size(), 1u) << oid;
    EXPECT_EQ(OidText(d.bindings[0].first), expected[0].first);
    EXPECT_EQ(d.bindings[0].second, expected[0].second) << oid;
  }
}

TEST_F(WireSnmpd, AGetNextWalkOfTheSystemGroupAgreesWithSnmpwalk) {
  auto expected = Tool("snmpwalk", {".1.3.6.1.2.1.1"});
  // A floor on the tool's answer keeps two empty walks from counting as agreement.
  ASSERT_GT(expected.size(), 8u);
  std::vector<std::pair<std::string, std::string>> walked;
  std::string oid = ".1.3.6.1.2.1.1";
  for (;;) {
    units::Decoded d = Ask(ber::PduType::GetNextRequest, oid);
    ASSERT_TRUE(d.ok && d.errorStatus == 0 && d.bindings.size() == 1);
    oid = OidText(d.bindings[0].first);
    // The trailing dot in the prefix matters: without it an identifier under .1.3.6.1.2.1.10 would
    // also pass as part of the group. The first identifier outside ends the walk and is not
    // recorded.
    if (oid.rfind(".1.3.6.1.2.1.1.", 0) != 0) break;
    walked.emplace_back(oid, d.bindings[0].second);
    // An agent that answered the same identifier again would keep the loop going for ever; this
    // bound ends it.
    ASSERT_LT(walked.size(), 1000u);
  }
  ASSERT_EQ(walked.size(), expected.size());
  for (size_t i = 0; i < walked.size(); ++i) {
    EXPECT_EQ(walked[i].first, expected[i].first);
    // sysUpTime advances between the two walks, so only its name is compared.
    if (walked[i].first != ".1.3.6.1.2.1.1.3.0") {
      EXPECT_EQ(walked[i].second, expected[i].second) << walked[i].first;
    }
  }
}

TEST_F(WireSnmpd, SetsOfSysContactAreSeenBySnmpgetAndBack) {
  // The process id makes the text differ between runs, so a contact left by an earlier run does
  // not pass for this one.
  const std::string contact = "tolvex transport " + std::to_string(getpid());
  units::Decoded set = Ask(ber::PduType::SetRequest, ".1.3.6.1.2.1.1.4.0", contact);
  ASSERT_TRUE(set.ok);
  EXPECT_EQ(set.errorStatus, 0) << snmpd->Log();
  auto seen = Tool("snmpget", {".1.3.6.1.2.1.1.4.0"});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, contact);
  Tool("snmpset", {".1.3.6.1.2.1.1.4.0", "s", "set by snmpset"});
  EXPECT_EQ(Ask(ber::PduType::GetRequest, ".1.3.6.1.2.1.1.4.0").bindings.at(0).second, "set by snmpset");
}

// No snmpd here: a sink of the test stands where the agent would be and counts what arrives.
TEST(WireTimeouts, AStoppedAgentGets258AfterExactlyTriesTransmissions) {
  Peer sink;
  Wire wire(sink.port);
  Bytes request = units::Request(ber::PduType::GetRequest, {1, 3, 6, 1, 2, 1, 1, 5, 0});
  // With 0 tries the request must still fail with the same status, yet put nothing on the wire;
  // the loop over seen then has no element to compare.
  for (BYTE tries : {BYTE{0}, BYTE{1}, BYTE{3}}) {
    auto failed = wire.Request(request, tries, 150);
    ASSERT_EQ(failed.message, SRVM_FAILED);
    WORD status = 0;
    GetUnitStatus(failed.unit.data(), &status);
    EXPECT_EQ(status, 258);
    auto seen = sink.Received(50);
    EXPECT_EQ(seen.size(), tries) << "transmissions for tries " << int(tries);
    for (const Bytes& d : seen) EXPECT_EQ(d, seen[0]) << "each retransmission is the same datagram";
  }
}

}  // namespace
