// The whole road: broker objects of the test ask a real snmpd through PORTKEEP and the real
// PORTKEP2 in one desktop session, and hear a trap that net-snmp's snmptrap sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>

#include "mib_access.h"
#include "road.h"
#include "snmp_server_messages.h"
#include "test_texts.h"

namespace {

using namespace om::snmp_server;
namespace client = om::snmp_client;

// The same string goes to the road, which gives it to its agent and to the settings of the
// requests, and to snmpwalk and snmptrap.
constexpr char kCommunity[] = "pkeep-e2e";
// Seven arcs, 1.3.6.1.2.1.1; the walk below compares this many to see whether a name still lies in
// the subtree.
constexpr DWORD kSystem[] = {1, 3, 6, 1, 2, 1, 1};

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so road stays null and TearDown has to allow for that.
    if (!peers::Installed("snmpd") || !peers::Installed("snmptrap")) GTEST_SKIP() << "snmpd or snmptrap missing";
    road = std::make_unique<Road>(kCommunity, DEFAULT_BOOK);
    ASSERT_EQ(road->Error(), "");
  }
  void TearDown() override {
    if (road) {
      // Closed here rather than left to the destructor, which drops the list of leaks; this way
      // whatever was left behind fails the test that left it.
      EXPECT_EQ(road->Close(), std::vector<std::string>{}) << "left behind by the road";
    }
    road.reset();
  }

  // "name value" as the SNMP manager shows a binding.
  static std::string Show(MibAccess& mib, const SnmpVar& v) {
    char name[256], value[512] = "";
    mib.OidToString(v.GetOidData(), static_cast<WORD>(v.GetOidLength()), name, sizeof name);
    mib.FormatValue(v, value, sizeof value);
    return std::string(name) + " " + value;
  }

  // In the host task: sysDescr.0, then get-next through `system`, as the SNMP manager walks it.
  void WalkSystem(std::vector<std::string>& names, std::vector<std::string>& numbers) {
    // Client objects belong to the broker, so this must run in the host task, through Do.
    TestClient& c = NewTestClient();
    ASSERT_EQ(c.Send(road->Server(), OM_SNMP_CONNECT), 1);
    LanguageTextsInUse texts;  // the time-ticks layout among them
    MibAccess mib;

    // Type 0 is SNMP's get and type 1, used by the walk, its get-next.
    const Received* r = road->Ask(c, 0, {1, 3, 6, 1, 2, 1, 1, 1, 0});
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->message, client::OM_SNMP_REPLY) << "p2 " << r->p2;
    auto reply = Road::Decode(*r);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->GetVarCount(), 1);
    EXPECT_EQ(reply->GetErrorStatus(), 0);
    const std::string descr = Show(mib, *reply->GetVar(0));
    // rfind with position 0 is a prefix test; the description itself differs from machine to
    // machine and is left open.
    EXPECT_EQ(descr.rfind("sysDescr.0 ", 0), 0u) << descr;

    // The walk starts at the subtree's own name, so the first get-next answers with the first
    // object below it.
    std::vector<DWORD> at(std::begin(kSystem), std::end(kSystem));
    // The limit ends the loop even with an agent whose answers never leave the subtree.
    for (int step = 0; step < 64; ++step) {
      const Received* next = road->Ask(c, 1, at);
      ASSERT_NE(next, nullptr);
      ASSERT_EQ(next->message, client::OM_SNMP_REPLY);
      auto got = Road::Decode(*next);
      ASSERT_TRUE(got && got->GetVarCount() == 1);
      const SnmpVar& v = *got->GetVar(0);
      // An SNMPv1 agent reports the end of its tree by an error status. Otherwise the walk ends at
      // the first name outside: 1.3.6.1.2.1.2.1.0 differs from kSystem in the seventh arc. The
      // length test comes first so that seven arcs exist to compare.
      if (got->GetErrorStatus() != 0 || v.GetOidLength() <= 7 ||
          MibAccess::CompareOid(v.GetOidData(), 7, kSystem, 7) != 0)
        break;
      const std::string shown = Show(mib, v);
      std::printf("%s\n", shown.c_str());
      shown_.push_back(shown);
      names.push_back(shown.substr(0, shown.find(' ')));
      std::string number;
      // A dot goes before each arc, so {1, 3, 6} becomes ".1.3.6", the form snmpwalk prints with
      // -On.
      for (int i = 0; i < v.GetOidLength(); ++i) number += "." + std::to_string(v.GetOidData()[i]);
      numbers.push_back(number);
      // The name just returned is the next one asked from; without this step each round would
      // fetch the same object.
      at.assign(v.GetOidData(), v.GetOidData() + v.GetOidLength());
    }
  }

  std::unique_ptr<Road> road;
  // Filled in the host task and read by the test body after Do has returned.
  std::vector<std::string> shown_;
};

TEST_F(RoadTest, SysDescrAndAWalkOfSystemAsSnmpwalkSeesThem) {
  std::vector<std::string> names, numbers;
  // A failed ASSERT inside WalkSystem leaves that function alone: Do still answers true, and the
  // checks below run on what was gathered so far.
  ASSERT_TRUE(road->Do([&] { WalkSystem(names, numbers); }));
  for (const char* name : {"sysDescr.0", "sysObjectID.0", "sysUpTime.0", "sysContact.0", "sysName.0", "sysLocation.0"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // Each value in the form of its syntax: the agent's own texts, its up-time in days and hours.
  for (const std::string& line : shown_) {
    if (line.rfind("sysLocation.0 ", 0) == 0) {
      // The text is the location the Road constructor hands to its snmpd.
      EXPECT_EQ(line, "sysLocation.0 portkeep road");
    } else if (line.rfind("sysUpTime.0 ", 0) == 0) {
      // The pattern holds for an agent up less than a minute, which the road's freshly started one
      // is.
      EXPECT_TRUE(std::regex_match(line, std::regex(R"(sysUpTime\.0 0 days 0:00:\d\d)"))) << line;
    } else if (line.rfind("sysServices.0 ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(line, std::regex(R"(sysServices\.0 \d+)"))) << line;
    }
  }

  // net-snmp's own walk of the same agent, by number (Debian ships its tools without these MIBs).
  const auto file = road->Dir() / "snmpwalk.out";
  ASSERT_EQ(peers::Run({"snmpwalk", "-v1", "-c", kCommunity, "-On", "-OQ",
                        "127.0.0.1:" + std::to_string(road->AgentPort()), "1.3.6.1.2.1.1"},
                       std::chrono::seconds(10), file.string()),
            0)
      << std::ifstream(file).rdbuf();
  std::vector<std::string> expected;
  std::ifstream in(file);
  // Lines that do not start with a dot, such as the further lines of a value with line breaks,
  // carry no name and are passed over. From ".1.3.6.1.2.1.1.5.0 = host" the part before the first
  // space is kept.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '.') expected.push_back(line.substr(0, line.find(' ')));
  // Equal vectors mean the same objects in the same order, with none missing at the end of the
  // walk.
  EXPECT_EQ(numbers, expected);
}

TEST_F(RoadTest, AnSnmptrapReachesBothSubscribers) {
  TestClient* a = nullptr;
  TestClient* b = nullptr;
  // Both subscriptions stand before the trap is sent, since a trap that comes earlier would find
  // no subscriber. The pointers are kept for the second Do.
  ASSERT_TRUE(road->Do([&] {
    a = &NewTestClient();
    b = &NewTestClient();
    EXPECT_EQ(a->Send(road->Server(), OM_TRAP_SUBSCRIBE), 1);
    EXPECT_EQ(b->Send(road->Server(), OM_TRAP_SUBSCRIBE), 1);
  }));
  // The trap goes to the port written as LocalPort in the transport's settings. The 6 is the
  // generic trap number for enterprise-specific traps and 17 the specific one; both are checked
  // after decoding.
  ASSERT_EQ(peers::Run({"snmptrap", "-v", "1", "-c", kCommunity, "127.0.0.1:" + std::to_string(road->TrapPort()),
                        "1.3.6.1.4.1.8072.2.3", "127.0.0.1", "6", "17", "", "1.3.6.1.2.1.1.5.0", "s", "road"},
                       std::chrono::seconds(10)),
            0);
  ASSERT_TRUE(road->Do([&] {
    // The clients are new, so "more than 0 messages" also holds at once when the trap came before
    // this Do began.
    EXPECT_TRUE(road->WaitFor(*a, 0));
    EXPECT_TRUE(road->WaitFor(*b, 0));
    for (TestClient* s : {a, b}) {
      // Exactly one message: a trap delivered twice to the same subscriber fails here.
      ASSERT_EQ(s->received.size(), 1u);
      ASSERT_EQ(s->received[0].message, client::OM_TRAP);
      auto trap = Road::Decode(s->received[0]);
      ASSERT_TRUE(trap);
      EXPECT_EQ(trap->GetGenericTrap(), 6);
      EXPECT_EQ(trap->GetSpecificTrap(), 17);
    }
  }));
}

}  // namespace
