// The polling objects against Debian's snmpd through PORTKEEP and the real PORTKEP2, on the real
// clock: a GETS object and variables that poll, and a table compared with snmptable -v1.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "framework_fixture.h"
#include "host_messages.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "polling_fixture.h"
#include "qvobjectfile.h"
#include "qvvariable.h"
#include "road.h"
#include "snmp_tab.h"
#include "timer_service.h"
#include "user_stat.h"
#include "variable_messages.h"

#if !defined(DEFAULT_BOOK) || !defined(NETSNMP_MIBS)
#error DEFAULT_BOOK names the compiled MIB, NETSNMP_MIBS the folder of IF-MIB
#endif

namespace oidscope_test {
namespace {

constexpr char kCommunity[] = "oscope-e2e";
const Arcs kUpTime = {1, 3, 6, 1, 2, 1, 1, 3, 0};
const Arcs kInOctets1 = {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1};
const Arcs kDescr = {1, 3, 6, 1, 2, 1, 1, 1, 0};


class SnmpdRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!peers::Installed("snmpd") || !peers::Installed("snmptable")) GTEST_SKIP() << "snmpd or snmptable missing";
    road = std::make_unique<Road>(kCommunity, DEFAULT_BOOK);
    ASSERT_EQ(road->Error(), "");
    ASSERT_TRUE(road->Do([this] {
      std::map<WORD, std::string> texts;
      for (WORD n = 257; n <= 296; ++n) texts[n] = "text " + std::to_string(n);
      RegisterTableClasses(texts, timer);
      auto* creators = static_cast<fw_test::ThingClass*>(hubx::ObjectPointer(FindClass("Agent window")));
      creators->onMake = [this](fw_test::Thing& t) {
        t.onMessage = [this](fw_test::Thing&, DWORD, WORD m, LPARAM p1, LPARAM, LRESULT& r) {
          if (m != om::agent_window::OM_TAB_CREATED) return false;
          created.push_back(p1);
          r = 1;
          return true;
        };
      };
      creator = static_cast<DWORD>(GSend(0, FindClass("Agent window"), om::classobj::OM_CREATE));
    }));
  }
  void TearDown() override {
    if (!road) return;
    road->Do([] {
      for (const char* name : {"SNMP TAB", "Snmp Var", "SNMP GETS", "QVVariable", "Viewer data support",
                               "SNMP browser", "Agent window", "QV Timer Class"})
        if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
      hubx::DispatchPosts();
      DropOidscopeTexts();
    });
    EXPECT_EQ(road->Close(), std::vector<std::string>{}) << "left behind by the road";
    road.reset();
  }

  // A request of the names to the test's snmpd, as an agent window stores one.
  std::unique_ptr<SnmpReq> Request(const std::vector<Arcs>& names) {
    auto r = GetRequest(names);
    delete r->community;
    r->community = new OctetString(reinterpret_cast<const BYTE*>(kCommunity), sizeof kCommunity - 1);
    r->timeout = 2000;
    r->retries = 2;
    return r;
  }

  std::unique_ptr<Road> road;
  DWORD timer = 0;
  DWORD creator = 0;
  std::vector<LPARAM> created;
};

TEST_F(SnmpdRoad, AGetsObjectPollsEverySecondAndVariablesAnswer) {
  ASSERT_TRUE(road->Do([&] {
    auto request = Request({kUpTime, kInOctets1});
    const auto gets = static_cast<DWORD>(GSend(0, FindClass(kGetsClassName), om::classobj::OM_CREATE,
                                               static_cast<LPARAM>(Stored(*request)), 0));
    ASSERT_TRUE(IsValidObjectId(gets));
    GSend(0, gets, om::gets::OM_GETS_SET_INTERVAL, 18);  // about a second
    auto upTime = [&]() -> DWORD {
      const auto answer = static_cast<DWORD>(GSend(0, gets, om::gets::OM_GETS_FIRST_VALUE));
      if (HIWORD(answer) != 0 || !LOWORD(answer)) return 0;
      std::unique_ptr<CObject> v(LoadObjectFromMemory(static_cast<HGLOBAL>(LOWORD(answer)), TRUE));
      return static_cast<Unsigned*>(static_cast<SnmpVar*>(v.get())->GetValue())->GetValue();
    };
    ASSERT_TRUE(road->PumpUntil([&] { return upTime() != 0; }, 3000)) << "a first reply";
    const DWORD first = upTime();
    ASSERT_TRUE(road->PumpUntil([&] { return upTime() > first; }, 3000)) << "a later reply";
    EXPECT_LE(upTime() - first, 300u) << "the next poll, about a second later";
    const auto second = static_cast<DWORD>(GSend(0, gets, om::gets::OM_GETS_NEXT_VALUE));
    EXPECT_EQ(HIWORD(second), 0);
    ASSERT_NE(LOWORD(second), 0) << "ifInOctets.1 kept as well";
    GlobalFree(static_cast<HGLOBAL>(LOWORD(second)));
    GSend(0, gets, om::object::OM_DESTROY);

    std::vector<DWORD> variables;
    for (const Arcs& name : {kInOctets1, kDescr}) {
      auto r = Request({name});
        variables.push_back(static_cast<DWORD>(GSend(0, FindClass(kSnmpVarClassName), om::classobj::OM_CREATE,
                                                   static_cast<LPARAM>(Stored(*r)), reinterpret_cast<LPARAM>("snmpd"))));
      ASSERT_TRUE(IsValidObjectId(variables.back()));
    }
    double value = -1;
    EXPECT_EQ(GSend(0, variables[0], om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&value)), kVarNoValue);
    for (DWORD v : variables) GSend(0, v, om::variable::OM_VAR_SET_INTERVAL, 18);
    ASSERT_TRUE(road->PumpUntil([&] {
      return GSend(0, variables[1], om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&value)) == kVarValueStored &&
             GSend(0, variables[0], om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&value)) == kVarValueStored;
    }, 3000));
    EXPECT_GT(value, 0.0) << "loopback has carried octets";
    EXPECT_EQ(GSend(0, variables[1], om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&value)), kVarValueStored);
    EXPECT_EQ(value, 0.0) << "sysDescr is a string";
    for (DWORD v : variables) GSend(0, v, om::object::OM_DESTROY);
  }));
}

// The label of "label(n)" is n; other texts stand.
std::string Normal(const std::string& text) {
  static const std::regex labelled(R"(^.*\((-?\d+)\)$)");
  std::smatch m;
  return std::regex_match(text, m, labelled) ? m[1].str() : text;
}

TEST_F(SnmpdRoad, TheTableEqualsSnmptable) {
  std::vector<std::vector<std::string>> ours;
  ASSERT_TRUE(road->Do([&] {
    UserStat s;
    const BYTE loopback[4] = {127, 0, 0, 1};
    s.SetTransport(1);
    s.SetAddress(new OctetString(loopback, 4));
    s.SetCommunity(new OctetString(reinterpret_cast<const BYTE*>(kCommunity), sizeof kCommunity - 1));
    s.SetName("snmpd");
    s.SetTimeout(2000);
    s.SetRetries(1);
    s.SetPolling(1100);
    const auto t = static_cast<DWORD>(GSend(creator, FindClass(kTabClassName), om::classobj::OM_CREATE,
                                            static_cast<LPARAM>(Stored(s)), reinterpret_cast<LPARAM>("ifTable")));
    ASSERT_TRUE(IsValidObjectId(t));
    ASSERT_TRUE(road->PumpUntil([&] { return !created.empty(); }, 20000));
    EXPECT_EQ(created, (std::vector<LPARAM>{1}));
    auto* table = static_cast<SnmpTabObject*>(hubx::ObjectPointer(t));
    ASSERT_EQ(table->State(), TabState::Polling);
    // The values come from the row pollers: wait for their first replies.
    road->PumpUntil([] { return false; }, 1500);
    const auto rows = static_cast<WORD>(GSend(0, t, om::view::OM_VIEW_GET_ROW_COUNT));
    for (WORD r = 1; r <= rows; ++r) {
      GSend(0, t, om::view::OM_VIEW_GOTO_ROW, r);
      std::vector<std::string> line;
      for (WORD c = 0; c < 8; ++c)  // ifIndex to ifOperStatus: the columns that stand still
        if (c != 5)                  // ifPhysAddress: hex in another form
          line.push_back(Normal(reinterpret_cast<const char*>(GSend(0, t, om::view::OM_VIEW_GET_CELL_TEXT, c))));
      ours.push_back(line);
    }
    GSend(0, t, om::object::OM_DESTROY);
  }));
  const std::string target = "127.0.0.1:" + std::to_string(road->AgentPort());
  const std::string out = (road->Dir() / "snmptable.out").string();
  ASSERT_EQ(peers::Run({"snmptable", "-M", std::string("+") + NETSNMP_MIBS, "-m", "IF-MIB", "-v1", "-c", kCommunity,
                        "-Cf", "|", "-CH", "-Oe", target, "IF-MIB::ifTable"},
                       std::chrono::seconds(20), out),
            0);
  std::ifstream in(out);
  std::vector<std::vector<std::string>> theirs;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.find('|') == std::string::npos) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, '|');) cells.push_back(cell);
    std::vector<std::string> picked;
    for (size_t c = 0; c < 8 && c < cells.size(); ++c)
      if (c != 5) picked.push_back(cells[c]);
    theirs.push_back(picked);
  }
  ASSERT_FALSE(theirs.empty());
  EXPECT_EQ(ours, theirs);
}

}  // namespace
}  // namespace oidscope_test
