// The whole road: broker objects of the test ask a real snmpd through PORTKEEP and the real
// PORTKEP2 in one desktop session, and hear a trap that net-snmp's snmptrap sends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "bercode.h"
#include "far_block.h"
#include "farpool.h"
#include "hubx_host.h"
#include "mib_access.h"
#include "om_messages.h"
#include "peers/peers.h"
#include "server_fixture.h"
#include "snmp_settings.h"
#include "user_stat.h"
#include "win_paths.h"

#ifndef PORTKEP2_MODULE
#error PORTKEP2_MODULE names the transport program
#endif

namespace {

using namespace om::snmp_server;
namespace client = om::snmp_client;

// Goes into the agent's setup, the INI file and both net-snmp tools, so all of them must use this
// one constant.
constexpr char kCommunity[] = "pkeep-e2e";
// The system group, seven arcs long; the walk's end test compares just that many.
constexpr DWORD kSystem[] = {1, 3, 6, 1, 2, 1, 1};

// The socket closes on return, which leaves its number free for PORTKEP2 to listen on.
uint16_t FreeUdpPort() {
  peers::LoopbackSocket s;
  return s.Port();
}

// Puts a live agent and the real transport around the base fixture. Each Ask builds a request,
// posts it to the server object and then drives the session and the broker by turns until the
// client has recorded something.
class Road : public ServerFixture {
 protected:
  // snmpd and snmptrap are processes of their own and run on wall time, so the session's clock has
  // to be the real one.
  win::SessionOptions Options() const override {
    win::SessionOptions o;
    o.clock = win::ClockMode::Real;
    return o;
  }

  // The order matters: the Windows directory and the INI file must be in place before PORTKEP2 and
  // the plug-in start, and the agent must run first because its port is written into that file.
  void SetUp() override {
    if (!peers::Installed("snmpd") || !peers::Installed("snmptrap")) GTEST_SKIP() << "snmpd or snmptrap missing";
    // The process id keeps test processes that run at the same time out of each other's INI files.
    dir_ = std::filesystem::temp_directory_path() / ("portkeep-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    win::SetWindowsDirectoryFolder(dir_.string());
    agent_ = std::make_unique<peers::Snmpd>(kCommunity, "portkeep road");
    ASSERT_TRUE(agent_->Started()) << agent_->Log();
    trapPort_ = FreeUdpPort();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(dir_ / "TOLVEX20.INI") << "[PORTKEP2]\nLocalPort=" << trapPort_ << "\nRemotePort=" << agent_->Port()
                                         << "\n[SNMP]\ncommunity=" << kCommunity << "\ntimeout=2\nretrycount=2\nMIB="
                                         << DEFAULT_BOOK << "\n";
    ServerFixture::SetUp();
    // WinExec reports failure with values up to 31.
    ASSERT_GT(WinExec(PORTKEP2_MODULE, SW_SHOWMINIMIZED), 31u);
    // Gives the new task its turn to create its window, which the next check looks for.
    session->RunUntilIdle();
    ASSERT_TRUE(FindWindow("SnmpClass", "PORTKEP 2.0"));
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin()));
  }

  void TearDown() override {
    // googletest calls TearDown after a skip or a failed SetUp too. If SetUp left before the base
    // fixture made the session, the base TearDown would work on a null pointer.
    if (!session) return;
    ServerFixture::TearDown();
    agent_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Sends one request of the agent settings through the server and waits for what comes back.
  const Received* Ask(TestClient& c, WORD pduType, const std::vector<DWORD>& name) {
    std::unique_ptr<UserStat> stat(ReadSnmpSettings(1));
    const BYTE loopback[4] = {127, 0, 0, 1};
    stat->SetTransport(1);
    stat->SetAddress(new OctetString(loopback, 4));
    stat->SetRequester(c.ObjectId());
    // The cookie is raised first, so the first request carries 1; the post below passes the same
    // number along with the block.
    SnmpReq request(++cookie_, pduType, stat.get());
    request.SetVarCount(1);
    // A get or get-next only names the object, so the binding has no value.
    request.ElementAt(0) = new SnmpVar(new ObjectIdentifier(name.data(), static_cast<int>(name.size())), 5, nullptr);
    LPVOID unit = nullptr;
    WORD length = 0;
    if (SNMPREQ2COMUNIT(&request, &unit, &length) != 0) return nullptr;
    // The far block is a copy, which is why the encoder's unit can be released at once, whether or
    // not the post succeeds.
    void* block = CopyToFarBlock(unit, length);
    RELEASECOMUNIT(unit);
    // Counted before the post, so that whatever arrives afterwards is seen as new.
    const size_t before = c.received.size();
    if (c.Post(ServerId(), OM_SNMP_SUBMIT, cookie_, reinterpret_cast<LPARAM>(block)) == -1) {
      GLOBALFREEPOINTER(block);  // a block whose post fails stays its sender's
      return nullptr;
    }
    // The pointer goes into the client's vector and holds only until the next message is recorded;
    // decode the block before asking again.
    return WaitFor(c, before) ? &c.received.back() : nullptr;
  }

  // Up to 500 turns of 10 ms, about five seconds. Both calls are needed in each turn: RunFor lets
  // the tasks work, and DispatchPosts delivers what they posted through the broker.
  bool WaitFor(TestClient& c, size_t before) {
    for (int i = 0; i < 500 && c.received.size() == before; ++i) {
      session->RunFor(10);
      hubx::DispatchPosts();
    }
    return c.received.size() > before;
  }

  // The decoded reply of a received block.
  static std::unique_ptr<SnmpReq, void (*)(SnmpReq*)> Decode(const Received& r) {
    // Stays null when the block does not decode, and unique_ptr then skips its deleter. Otherwise
    // the object goes back through RELEASESNMPREQ, not delete.
    SnmpReq* decoded = nullptr;
    COMUNIT2SNMPREQ(r.block.data(), static_cast<WORD>(r.block.size()), &decoded);
    return {decoded, RELEASESNMPREQ};
  }

  // "name value" as the SNMP manager shows a binding.
  static std::string Show(MibAccess& mib, const SnmpVar& v) {
    // value starts empty, so a binding that is no octet string gives the name and a trailing
    // space; callers that cut at the first space still get the name.
    char name[256], value[512] = "";
    mib.OidToString(v.GetOidData(), static_cast<WORD>(v.GetOidLength()), name, sizeof name);
    if (v.GetSyntax() == 4) {
      auto* o = static_cast<OctetString*>(v.GetValue());
      MibAccess::FormatOctets(o->GetData(), o->GetLength(), value, sizeof value, 0);
    }
    return std::string(name) + " " + value;
  }

  std::filesystem::path dir_;
  std::unique_ptr<peers::Snmpd> agent_;
  uint16_t trapPort_ = 0;
  WORD cookie_ = 0;
};

TEST_F(Road, SysDescrAndAWalkOfSystemAsSnmpwalkSeesThem) {
  TestClient& c = NewClient();
  ASSERT_EQ(c.Send(ServerId(), OM_SNMP_CONNECT), 1);
  MibAccess mib;

  // Type 0 is a get, so the name must be the full instance with its final 0; the walk below uses
  // type 1, get-next.
  const Received* r = Ask(c, 0, {1, 3, 6, 1, 2, 1, 1, 1, 0});
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->message, client::OM_SNMP_REPLY) << "p2 " << r->p2;
  auto reply = Decode(*r);
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->GetVarCount(), 1);
  EXPECT_EQ(reply->GetErrorStatus(), 0);
  const std::string descr = Show(mib, *reply->GetVar(0));
  // rfind from position 0 is a prefix test, and the space in it makes sure the name ends there.
  EXPECT_EQ(descr.rfind("sysDescr.0 ", 0), 0u) << descr;

  std::vector<std::string> names, numbers;
  // Starting at the group's own name makes the first get-next return the first object inside it.
  std::vector<DWORD> at(std::begin(kSystem), std::end(kSystem));
  // The bound ends the loop even if the agent's names never leave the group.
  for (int step = 0; step < 64; ++step) {
    const Received* next = Ask(c, 1, at);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->message, client::OM_SNMP_REPLY);
    auto got = Decode(*next);
    ASSERT_TRUE(got && got->GetVarCount() == 1);
    const SnmpVar& v = *got->GetVar(0);
    // The length is tested first because the comparison reads seven arcs. A next name such as
    // 1.3.6.1.2.1.2.1.0 differs in the seventh arc, 2 against 1, and ends the walk normally.
    if (got->GetErrorStatus() != 0 || v.GetOidLength() <= 7 || MibAccess::CompareOid(v.GetOidData(), 7, kSystem, 7) != 0)
      break;
    const std::string shown = Show(mib, v);
    names.push_back(shown.substr(0, shown.find(' ')));
    std::string number;
    // Built with a leading dot, the form snmpwalk prints under -On.
    for (int i = 0; i < v.GetOidLength(); ++i) number += "." + std::to_string(v.GetOidData()[i]);
    numbers.push_back(number);
    // Copied out because the decoded reply is freed at the end of this step.
    at.assign(v.GetOidData(), v.GetOidData() + v.GetOidLength());
  }
  for (const char* name : {"sysDescr.0", "sysObjectID.0", "sysUpTime.0", "sysContact.0", "sysName.0", "sysLocation.0"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

  // net-snmp's own walk of the same agent, by number (Debian ships its tools without these MIBs).
  const auto file = dir_ / "snmpwalk.out";
  ASSERT_EQ(peers::Run({"snmpwalk", "-v1", "-c", kCommunity, "-On", "-OQ",
                        "127.0.0.1:" + std::to_string(agent_->Port()), "1.3.6.1.2.1.1"},
                       std::chrono::seconds(10), file.string()),
            0)
      << std::ifstream(file).rdbuf();
  std::vector<std::string> expected;
  std::ifstream in(file);
  // Continuation lines of a value that spans several lines have no leading dot and are passed
  // over; the rest is cut to the name.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '.') expected.push_back(line.substr(0, line.find(' ')));
  // Comparing whole vectors also catches a missing, repeated or misplaced object, which the search
  // by name above would not.
  EXPECT_EQ(numbers, expected);
}

TEST_F(Road, AnSnmptrapReachesBothSubscribers) {
  TestClient& a = NewClient();
  TestClient& b = NewClient();
  ASSERT_EQ(a.Send(ServerId(), OM_TRAP_SUBSCRIBE), 1);
  ASSERT_EQ(b.Send(ServerId(), OM_TRAP_SUBSCRIBE), 1);
  // Generic trap 6 is enterpriseSpecific, the kind for which the specific number, here 17, carries
  // the meaning.
  ASSERT_EQ(peers::Run({"snmptrap", "-v", "1", "-c", kCommunity, "127.0.0.1:" + std::to_string(trapPort_),
                        "1.3.6.1.4.1.8072.2.3", "127.0.0.1", "6", "17", "", "1.3.6.1.2.1.1.5.0", "s", "road"},
                       std::chrono::seconds(10)),
            0);
  // Nothing was recorded before, so 0 is the starting count. The wait for b returns at once if its
  // copy came while a was waited for.
  ASSERT_TRUE(WaitFor(a, 0));
  ASSERT_TRUE(WaitFor(b, 0));
  for (TestClient* s : {&a, &b}) {
    ASSERT_EQ(s->received[0].message, client::OM_TRAP);
    auto trap = Decode(s->received[0]);
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->GetGenericTrap(), 6);
    EXPECT_EQ(trap->GetSpecificTrap(), 17);
  }
}

}  // namespace
