// PORTKEP2 in a desktop session against Debian's snmpd, snmptrap and the command-line tools, through a
// client that uses only SRVM_ messages and ComUnit blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "srvm.h"
#include "support/agent.h"
#include "support/client.h"
#include "support/peer.h"
#include "support/program_fixture.h"
#include "windows.h"

namespace {

using units::Bytes;

using units::Oid;
using units::OidText;

// Puts the same question to one agent along two paths, through the program with a TestClient and
// directly with the command-line tools, so that a test can compare the answers. Ask and Walk need
// client and Tool needs snmpd; StartBoth sets both.
class ProgramSnmpd : public ProgramFixture {
 protected:
  // Starts the agent (on the given port, or a free one) and the program, and registers a client.
  void StartBoth(const std::string& localPort, unsigned short agentPort, const std::string& remotePort) {
    if (!agent::Installed("snmpd") || !agent::Installed("snmpget")) GTEST_SKIP() << "snmpd and snmp are not installed";
    snmpd = std::make_unique<agent::Snmpd>(agentPort);
    ASSERT_TRUE(snmpd->Ready()) << snmpd->Log();
    ASSERT_GT(Start(win::ClockMode::Real, localPort, remotePort), 32u);
    client = std::make_unique<TestClient>();
    ASSERT_EQ(client->Register(), 1);
  }
  void TearDown() override {
    // The client is still null in a test that registers its own, as the snmptrap one does.
    if (client) client->Unregister();
    client.reset();
    ProgramFixture::TearDown();
  }
  units::Decoded Ask(ber::PduType type, const std::string& oid, const std::string& value = "") {
    auto r = client->Ask(*session, units::Request(type, Oid(oid), 1, agent::kCommunity, value));
    // A wrong message is recorded without leaving the method: the ASSERT macros cannot be used
    // where a value is returned.
    EXPECT_EQ(r.message, SRVM_REPLY) << oid;
    return units::Decode(TestClient::Message(r));
  }
  std::vector<std::pair<std::string, std::string>> Tool(const std::string& tool, std::vector<std::string> args) {
    // The output options bring the tools' text into the form the decoded replies are compared in:
    // numeric identifiers, no type names, and time ticks as plain numbers.
    std::vector<std::string> argv = {tool, "-v1", "-c", agent::kCommunity, "-On", "-Oq", "-Ot", snmpd->Target()};
    argv.insert(argv.end(), args.begin(), args.end());
    return agent::Lines(agent::Tool(argv));
  }
  // Sends GetNext for the identifier last returned until the answers leave the subtree, as
  // snmpwalk does.
  std::vector<std::pair<std::string, std::string>> Walk(const std::string& root) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string oid = root;
    for (;;) {
      units::Decoded d = Ask(ber::PduType::GetNextRequest, oid);
      // In SNMPv1 the end of the agent's whole tree comes as an error status.
      if (!d.ok || d.errorStatus != 0 || d.bindings.size() != 1) break;
      oid = OidText(d.bindings[0].first);
      // The added dot matters: .1.3.6.1.2.1.10.1 begins with the text .1.3.6.1.2.1.1 but does not
      // lie below it.
      if (oid.rfind(root + ".", 0) != 0) break;
      out.emplace_back(oid, d.bindings[0].second);
    }
    return out;
  }

  std::unique_ptr<agent::Snmpd> snmpd;
  std::unique_ptr<TestClient> client;
};

TEST_F(ProgramSnmpd, GetsWalksAndSetsAgreeWithTheTools) {
  // Free ports on both sides keep the test independent of root rights and of whatever holds 161
  // and 162.
  unsigned short agentPort = agent::FreePort();
  StartBoth(std::to_string(agent::FreePort()), agentPort, std::to_string(agentPort));
  // The system description, object identifier and name: two strings and an identifier, so both
  // kinds of value are compared.
  for (const char* oid : {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.5.0"}) {
    units::Decoded d = Ask(ber::PduType::GetRequest, oid);
    auto expected = Tool("snmpget", {oid});
    ASSERT_EQ(d.bindings.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(OidText(d.bindings[0].first), expected[0].first);
    EXPECT_EQ(d.bindings[0].second, expected[0].second);
  }

  auto walked = Walk(".1.3.6.1.2.1.1");
  auto expected = Tool("snmpwalk", {".1.3.6.1.2.1.1"});
  // Equal sizes are required first, because the loop uses one index for both lists.
  ASSERT_EQ(walked.size(), expected.size());
  for (size_t i = 0; i < walked.size(); ++i) {
    EXPECT_EQ(walked[i].first, expected[i].first);
    // This is the agent's uptime, which moves on between the two walks, so only its identifier is
    // compared.
    if (walked[i].first != ".1.3.6.1.2.1.1.3.0") {
      EXPECT_EQ(walked[i].second, expected[i].second) << walked[i].first;
    }
  }

  // The process id makes the text differ between runs, so a contact left by an earlier run is
  // unlikely to pass for this one.
  const std::string contact = "set through PORTKEP2 " + std::to_string(getpid());
  EXPECT_EQ(Ask(ber::PduType::SetRequest, ".1.3.6.1.2.1.1.4.0", contact).errorStatus, 0);
  EXPECT_EQ(Tool("snmpget", {".1.3.6.1.2.1.1.4.0"}).at(0).second, contact);
  // Now the other direction: the tool writes and the program reads.
  Tool("snmpset", {".1.3.6.1.2.1.1.4.0", "s", "set by snmpset"});
  EXPECT_EQ(Ask(ber::PduType::GetRequest, ".1.3.6.1.2.1.1.4.0").bindings.at(0).second, "set by snmpset");
}

TEST_F(ProgramSnmpd, TrapsFromSnmptrapReachEveryRegisteredClientByteForByte) {
  if (!agent::Installed("snmptrap")) GTEST_SKIP() << "snmp is not installed";
  WORD local = agent::FreePort();
  ASSERT_GT(Start(win::ClockMode::Real, std::to_string(local), "161"), 32u);
  std::vector<std::unique_ptr<TestClient>> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<TestClient>());
    ASSERT_EQ(clients.back()->Register(), 1);
  }
  // snmptrap sends to a relay of the test, which keeps the bytes and passes them on unchanged.
  Peer relay;
  int rc = -1;
  agent::Tool({"snmptrap", "-v", "1", "-c", agent::kCommunity, "127.0.0.1:" + std::to_string(relay.port),
               ".1.3.6.1.4.1.8072.2.3", "127.0.0.1", "6", "99", "", ".1.3.6.1.2.1.1.6.0", "s", "trap text"},
              &rc);
  ASSERT_EQ(rc, 0);
  auto sent = relay.Received(2000);
  // One datagram exactly, since sent[0] is both what is passed on and what the clients' copies are
  // measured against.
  ASSERT_EQ(sent.size(), 1u);
  relay.Send(local, sent[0]);
  // Waits for the client registered last; the loop below then checks all three, so one that was
  // passed over fails there.
  session->RunUntil([&] { return clients[2]->received.size() == 1; }, 3000);
  for (auto& c : clients) {
    ASSERT_EQ(c->received.size(), 1u);
    EXPECT_EQ(c->received[0].message, SRVM_TRAP);
    ComUnit u;
    ASSERT_EQ(TakeApartComUnit(c->received[0].unit, u), ComUnitStatus::Ok);
    // Raw bytes are compared, so a trap decoded and encoded anew with the same meaning but other
    // bytes would fail.
    EXPECT_EQ(Bytes(u.message.begin(), u.message.end()), sent[0]);
    c->Unregister();
  }
}

// PORTKEP2 and snmpd on the real ports 162 and 161, on the loopback of a network namespace of the test's
// own: the test runs itself inside it for the part below.
// Disabled: it runs only when RealPortsInANetworkNamespace runs it inside its namespace.
TEST_F(ProgramSnmpd, DISABLED_InsideANamespaceOnTheRealPorts) {
  // The option that runs disabled tests could also start this one outside the namespace; the
  // variable set by the parent test prevents that.
  if (!std::getenv("TOLVEX_PK2_IN_NETNS")) GTEST_SKIP() << "runs inside the namespace of RealPortsInANetworkNamespace";
  StartBoth("", 161, "");
  EXPECT_EQ(Ask(ber::PduType::GetRequest, ".1.3.6.1.2.1.1.5.0").bindings.at(0).second,
            Tool("snmpget", {".1.3.6.1.2.1.1.5.0"}).at(0).second);
  int rc = -1;
  // No port follows the address, so snmptrap sends to its default, 162.
  agent::Tool({"snmptrap", "-v", "1", "-c", agent::kCommunity, "127.0.0.1", ".1.3.6.1.4.1.8072.2.3", "127.0.0.1", "6",
               "7", "", ".1.3.6.1.2.1.1.6.0", "s", "on port 162"},
              &rc);
  ASSERT_EQ(rc, 0);
  // Earlier messages may still be in the list, so the wait is for one more than now rather than
  // for a fixed count.
  size_t before = client->received.size();
  session->RunUntil([&] { return client->received.size() > before; }, 3000);
  ASSERT_EQ(client->received.size(), before + 1);
  ASSERT_EQ(client->received.back().message, SRVM_TRAP);
  ComUnit u;
  ASSERT_EQ(TakeApartComUnit(client->received.back().unit, u), ComUnitStatus::Ok);
  units::Decoded d = units::Decode(Bytes(u.message.begin(), u.message.end()));
  ASSERT_EQ(d.bindings.size(), 1u);
  EXPECT_EQ(d.bindings[0].second, "on port 162");
}

// Starts this same executable again under "ip netns exec", as the namespace applies to the child
// process, and judges the child by its exit code and its printed summary.
TEST(ProgramNamespace, RealPortsInANetworkNamespace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for a network namespace and ports 161 and 162";
  if (!agent::Installed("ip") || !agent::Installed("snmpd")) GTEST_SKIP() << "ip or snmpd is not installed";
  const std::string ns = "tolvex-pk2-" + std::to_string(getpid());
  int rc = -1;
  agent::Tool({"ip", "netns", "add", ns}, &rc);
  ASSERT_EQ(rc, 0) << "ip netns add " << ns;
  agent::Tool({"ip", "netns", "exec", ns, "ip", "link", "set", "lo", "up"}, &rc);
  EXPECT_EQ(rc, 0);
  char self[PATH_MAX] = {};
  // readlink writes no terminating null; the zeroed array and the size less one leave room for it.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  setenv("TOLVEX_PK2_IN_NETNS", "1", 1);
  std::string out = agent::Tool({"ip", "netns", "exec", ns, self, "--gtest_also_run_disabled_tests",
                                 "--gtest_filter=ProgramSnmpd.DISABLED_InsideANamespaceOnTheRealPorts"},
                                &rc);
  unsetenv("TOLVEX_PK2_IN_NETNS");
  int deleted = -1;
  // Deleted before the child's result is judged, with a separate code so that rc still holds that
  // result.
  agent::Tool({"ip", "netns", "delete", ns}, &deleted);
  EXPECT_EQ(rc, 0) << out;
  // Exit code 0 is not enough: a filter that matches nothing, or a skipped test, also ends with 0
  // but reports 0 tests passed.
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
  EXPECT_EQ(deleted, 0);
}

}  // namespace
