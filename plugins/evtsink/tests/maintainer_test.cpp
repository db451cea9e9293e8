// "SNMP Trap Maintainer" in a test session: the real trap manager plug-in's "Trap Agent" class, the
// default OIDBOOK.BIN, a stand-in "SNMP Server" and a trap manager stand-in that keeps the events.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>

#include "alertvoy_messages.h"
#include "bercode.h"
#include "evtsink_messages.h"
#include "far_block.h"
#include "farpool.h"
#include "gsend.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "id_list.h"
#include "object_directory.h"
#include "oidbook.h"
#include "om_messages.h"
#include "qvclassobject.h"
#include "snmp_req.h"
#include "snmp_server_messages.h"
#include "trap_entry_block.h"
#include "trap_event.h"
#include "win_paths.h"
#include "win_session.h"
#include "windows.h"

#if !defined(EVTSINK_PATH) || !defined(ALERTVOY_PATH) || !defined(LANG_DIR) || !defined(DEFAULT_BOOK)
#error the plug-ins, the language libraries and the default MIB are named by the build
#endif

namespace {

using namespace om;
namespace fs = std::filesystem;

LRESULT Gate(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

// What the stand-ins saw.
struct Seen {
  std::vector<WORD> server;      // messages to the server
  std::vector<TrapEvent> events;  // events at the trap manager
  // Set to 0, this plays a server that refuses subscribers; SetUp's fresh Seen puts it back to 1.
  LRESULT subscribeAnswer = 1;
  std::function<void()> duringEvent;  // runs while the maintainer waits for the trap manager
} seen;

class Server : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    // Messages below 100 go to the base class unrecorded, so the tests can compare seen.server
    // with an exact list of server messages.
    if (m < 100) return QVLeaf::OnMessage(s, m, p1, p2);
    seen.server.push_back(m);
    return m == snmp_server::OM_TRAP_SUBSCRIBE ? seen.subscribeAnswer : 1;
  }
};

class ServerClass : public QVClassObject {
 public:
  ServerClass() : QVClassObject(0, "SNMP Server") {}
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m == classobj::OM_CREATE) return CreateInstance(new Server(objectId_, 0));
    return QVClassObject::OnMessage(s, m, p1, p2);
  }
};

// It has no class object of its own: SetUp registers it under the plug-in's "AlertVoyager" class,
// where the maintainer looks for its trap manager.
class Manager : public QVLeaf {
 public:
  using QVLeaf::QVLeaf;
  LRESULT OnMessage(DWORD s, WORD m, LPARAM p1, LPARAM p2) override {
    if (m != trap_manager::OM_TRAP_EVENT) return QVLeaf::OnMessage(s, m, p1, p2);
    TrapEvent e;
    // The event is copied out because p1 points at the sender's data, while the tests read the
    // events after the send has returned.
    std::memcpy(&e, reinterpret_cast<const void*>(p1), sizeof e);
    seen.events.push_back(e);
    // The hook is emptied before it runs, so it runs once, even if it causes another event, and
    // later traps pass without it.
    if (seen.duringEvent) std::exchange(seen.duringEvent, nullptr)();
    return 1;
  }
};

class Maintainer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("evtsink-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    win::SetWindowsDirectoryFolder(dir_.string());
    // The INI names the language folder and the MIB, so it is written before the session starts
    // and before either plug-in is loaded.
    std::ofstream(dir_ / "TOLVEX20.INI") << "[Language]\nPath=" << LANG_DIR << "\n[SNMP]\nMIB=" << DEFAULT_BOOK << "\n";
    session_ = std::make_unique<win::Session>();
    hubx::Reset();
    seen = {};
    ASSERT_TRUE(hostobjects::RegisterHostClasses());
    serverClass_ = (new ServerClass)->Register(&Gate);
    server_ = static_cast<DWORD>(GSend(0, serverClass_, classobj::OM_CREATE));
    alertvoy_ = LoadLibrary(ALERTVOY_PATH);
    // LoadLibrary reports a failure as a small number, not only as 0, hence the comparison with
    // 32.
    ASSERT_GT(alertvoy_, 32);
    ASSERT_TRUE(IsValidObjectId(Register(alertvoy_, 1))) << "the trap manager's classes, without instances";
    // The trap manager stand-in, as the first instance of "AlertVoyager".
    manager_ = new Manager(FindClass("AlertVoyager"), 0);
    manager_->SetObjectId(static_cast<DWORD>(
        GSend(0, HUBX_REGISTRY_ID, registry::OM_REGISTER_OBJECT, manager_->ClassId(), reinterpret_cast<LPARAM>(manager_))));
    // The book as the maintainer reads it, for the expected names.
    ASSERT_EQ(LOADMIB(DEFAULT_BOOK), LOADMIB_OK);
    // Reading stops at the first record without a name, so mibTraps_[i] is record i and the size
    // is the trap count. The tests derive ids from this: with 10 records, record 0 has id 10 and
    // record 9 has id 1.
    char name[1024];
    while (TRAP_GETNAME(static_cast<WORD>(mibTraps_.size()), name, sizeof name)) mibTraps_.push_back(name);
  }
  // The order matters. Classes go first, the maintainer's ahead of the trap agent, trap manager
  // and server it works with, and names that are not registered are skipped. Posted messages are
  // then delivered while the plug-ins' code is still loaded, and only after that are the libraries
  // freed.
  void TearDown() override {
    for (const char* name : {"SNMP Trap Maintainer", "Trap Agent", "AlertVoyager", "Severity", "Action", "Warning Sounds",
                             "Trap Window", "Trap Database", "Run External Program", "Send an MHS message", "SNMP Server"})
      if (DWORD cls = FindClass(name)) ShutDownObject(cls);
    hubx::DispatchPosts();
    if (evtsink_) FreeLibrary(evtsink_);
    FreeLibrary(alertvoy_);
    UNLOADMIB();
    hostobjects::ShutDownHostClasses();
    hubx::DispatchPosts();
    // An object that a test or a plug-in leaves registered makes the test fail here.
    EXPECT_EQ(hubx::GetReport().registeredObjects, 0u);
    session_->Shutdown(1000);
    win::user::UnregisterStandardClasses();
    session_.reset();
    hubx::Reset();
    fs::remove_all(dir_);
  }
  DWORD Register(HINSTANCE module, WORD flag) {
    auto f = reinterpret_cast<DWORD (*)(WORD)>(reinterpret_cast<void*>(GetProcAddress(module, "QV_REGISTERDLL")));
    return f ? f(flag) : 0;
  }
  // Flag 0 makes the "SNMP Traps" agent, 1 plays a restore. The load is checked with EXPECT
  // because ASSERT works only in functions that return void; callers assert on the returned id
  // instead.
  DWORD LoadEvtSink(WORD flag = 0) {
    evtsink_ = LoadLibrary(EVTSINK_PATH);
    EXPECT_GT(evtsink_, 32);
    return Register(evtsink_, flag);
  }
  DWORD MaintainerId() { return GetInstanceOfClass("SNMP Trap Maintainer", 0); }
  DWORD Agent() { return FindInstanceByName("Trap Agent", "SNMP Traps"); }
  // The agent answers with a null id or with a text block that the caller has to free, so the text
  // is copied first. "(none)" stands for a trap the agent does not have.
  std::string TrapName(DWORD id) {
    auto* text = reinterpret_cast<char*>(GSend(0, Agent(), trap_agent::OM_AGENT_GET_TRAP, id));
    std::string s = IsNullObjectId(text) ? "(none)" : text;
    if (!IsNullObjectId(text)) GLOBALFREEPOINTER(text);
    return s;
  }
  // A v1 trap as the SNMP server hands it on: a far block {size; ComUnit}.
  LRESULT Trap(LONG generic, LONG specific, const std::vector<DWORD>& enterprise, std::vector<SnmpVar*> vars,
               DWORD timeStamp = 100, const std::vector<BYTE>& from = {10, 1, 2, 3}) {
    SnmpReq trap;
    trap.pduType = SNMP_PDU_TRAP;
    trap.transport = 1;
    const BYTE community[] = {'p', 'u', 'b'};
    trap.community = new OctetString(community, 3);
    trap.enterprise = new ObjectIdentifier(enterprise.data(), static_cast<int>(enterprise.size()));
    const BYTE agentAddress[] = {10, 1, 2, 3};
    trap.agentAddress = new OctetString(agentAddress, 4);
    trap.genericTrap = generic;
    trap.specificTrap = specific;
    trap.timeStamp = timeStamp;
    const BYTE local[] = {127, 0, 0, 1};
    trap.sourceAddress = new OctetString(from.data(), static_cast<int>(from.size()));
    trap.address = new OctetString(local, 4);
    // The slots must exist before the bindings are put into them.
    trap.SetVarCount(static_cast<int>(vars.size()));
    for (size_t i = 0; i < vars.size(); ++i) trap.ElementAt(static_cast<int>(i)) = vars[i];
    LPVOID unit = nullptr;
    WORD length = 0;
    EXPECT_EQ(SNMPREQ2COMUNIT(&trap, &unit, &length), 0u);
    // The encoded unit is released once the far block holds its copy. The block stays the test's
    // own and is freed after the send, so the maintainer can use it only during the message.
    void* block = CopyToFarBlock(unit, length);
    RELEASECOMUNIT(unit);
    const LRESULT r = GSend(server_, MaintainerId(), snmp_client::OM_TRAP, reinterpret_cast<LPARAM>(block));
    GLOBALFREEPOINTER(block);
    return r;
  }
  static SnmpVar* Var(std::vector<DWORD> name, WORD syntax, CObject* value) {
    return new SnmpVar(new ObjectIdentifier(name.data(), static_cast<int>(name.size())), syntax, value);
  }

  fs::path dir_;
  std::unique_ptr<win::Session> session_;
  HINSTANCE alertvoy_ = 0, evtsink_ = 0;
  DWORD serverClass_ = 0, server_ = 0;
  // The fixture does not delete this; the object goes with OM_DESTROY or when TearDown shuts down
  // its class.
  Manager* manager_ = nullptr;
  std::vector<std::string> mibTraps_;
};

TEST_F(Maintainer, TheTableFollowsTheMibAndTheServerIsSubscribedAt) {
  ASSERT_TRUE(IsValidObjectId(LoadEvtSink()));
  const DWORD agent = Agent();
  ASSERT_TRUE(agent);
  ASSERT_GE(mibTraps_.size(), 6u);
  const DWORD count = static_cast<DWORD>(mibTraps_.size());
  EXPECT_EQ(TrapName(count), mibTraps_[0]) << "MIB record 0 has the highest id";
  EXPECT_EQ(TrapName(1), mibTraps_[count - 1]) << "the last has id 1";
  EXPECT_EQ(TrapName(0xFFFF), "unknownTrap");
  EXPECT_EQ(seen.server, std::vector<WORD>{snmp_server::OM_TRAP_SUBSCRIBE});
  EXPECT_EQ(GSend(0, FindClass("SNMP Trap Maintainer"), classobj::OM_CREATE, 0), 0) << "one maintainer";

  // A resync with the same MIB leaves the table alone: a severity given meanwhile stays.
  GSend(0, agent, trap_agent::OM_AGENT_SET_SEVERITY, 2, 1);
  // The two severities are markers. A rebuild makes trap 2 anew with severity 0, while entry
  // 0xFFFF is not among the removed traps and keeps its 2, so reading both tells a rebuild from an
  // untouched table.
  GSend(0, agent, trap_agent::OM_AGENT_SET_SEVERITY, 0xFFFF, 2);
  EXPECT_EQ(GSend(0, FindClass("SNMP Trap Maintainer"), trap_maintainer::OM_MAINTAINER_RESYNC), 1);
  EXPECT_EQ(GSend(0, agent, trap_agent::OM_AGENT_GET_SEVERITY, 2), 1);
  // A table that differs is rebuilt from what the agent lists, the unknown entry kept.
  GSend(0, agent, trap_agent::OM_AGENT_DELETE_TRAP, 1);
  // One trap is deleted and one added, so the table has as many traps as before and a comparison
  // of counts alone would miss the change. Id 500 counts as a stray only while the MIB has fewer
  // than 500 traps.
  void* extra = MakeTrapEntryBlock(500, 1, "stray", "");
  GSend(0, agent, trap_agent::OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(extra));
  GLOBALFREEPOINTER(extra);
  GSend(0, FindClass("SNMP Trap Maintainer"), trap_maintainer::OM_MAINTAINER_RESYNC);
  EXPECT_EQ(TrapName(500), "(none)") << "the stray trap the agent listed is gone";
  EXPECT_EQ(TrapName(1), mibTraps_[count - 1]);
  EXPECT_EQ(GSend(0, agent, trap_agent::OM_AGENT_GET_SEVERITY, 2), 0) << "rebuilt";
  EXPECT_EQ(GSend(0, agent, trap_agent::OM_AGENT_GET_SEVERITY, 0xFFFF), 2) << "the unknown entry stays";
}

TEST_F(Maintainer, SubscriptionsAreCountedAndAClosingObjectLeavesItsServers) {
  ASSERT_TRUE(IsValidObjectId(LoadEvtSink()));
  const DWORD m = MaintainerId();
  using namespace trap_maintainer;
  // Loading has already subscribed once, so the use count goes 1, 2 here, 1 after the first
  // unsubscribe and 0 after the second. Only the step from 1 to 0 sends the server a message, and
  // a further unsubscribe finds nothing and answers 0.
  EXPECT_EQ(GSend(0, m, OM_MAINTAINER_SUBSCRIBE, server_), 1);
  EXPECT_EQ(GSend(0, m, OM_MAINTAINER_UNSUBSCRIBE, server_), 1);
  EXPECT_EQ(seen.server, std::vector<WORD>{snmp_server::OM_TRAP_SUBSCRIBE}) << "still one use";
  EXPECT_EQ(GSend(0, m, OM_MAINTAINER_UNSUBSCRIBE, server_), 1);
  EXPECT_EQ(seen.server.back(), snmp_server::OM_TRAP_UNSUBSCRIBE);
  EXPECT_EQ(GSend(0, m, OM_MAINTAINER_UNSUBSCRIBE, server_), 0);
  // Server id 0 is refused.
  EXPECT_EQ(GSend(0, m, OM_MAINTAINER_SUBSCRIBE, 0), 0);
  seen.subscribeAnswer = 0;
  EXPECT_EQ(GSend(0, m, OM_MAINTAINER_SUBSCRIBE, server_), 0) << "a refusing server is not kept";
  seen.subscribeAnswer = 1;
  GSend(0, m, OM_MAINTAINER_SUBSCRIBE, server_);
  // Emptied so that the list below holds only what closing sends.
  seen.server.clear();
  EXPECT_EQ(GSend(0, m, object::OM_QUERY_CLOSE), 1);
  EXPECT_EQ(seen.server, std::vector<WORD>{snmp_server::OM_TRAP_UNSUBSCRIBE});
}

TEST_F(Maintainer, TrapsBecomeEvents) {
  ASSERT_TRUE(IsValidObjectId(LoadEvtSink()));
  const WORD count = static_cast<WORD>(mibTraps_.size());
  const DWORD snmpTrapOid[] = {1, 3, 6, 1, 6, 3, 1, 1, 5};
  // Generic trap 0 with no bindings and a time-stamp of 0 gives the shortest event: the bare trap
  // name and a zero time.
  ASSERT_EQ(Trap(0, 0, {1, 3, 6, 1, 4, 1, 8072, 3, 2, 10}, {}, 0), 1);
  ASSERT_EQ(seen.events.size(), 1u);
  // This reference is good only until the next trap, since push_back may move the stored events;
  // later checks therefore fetch back() again.
  const TrapEvent& cold = seen.events[0];
  // The lookup gives the MIB record, from which the expected id follows as count minus record. The
  // trap's own enterprise differs from the one passed here, so the match rests on the generic
  // number.
  const WORD coldIndex = TRAP_GETNUMBER(0, 0, snmpTrapOid, 0);
  EXPECT_STREQ(cold.eventText, mibTraps_[coldIndex].c_str()) << "the name alone without bindings";
  EXPECT_TRUE(cold.address.IsClass("IP Address"));
  EXPECT_EQ(std::vector<BYTE>(cold.address.addressValue, cold.address.addressValue + 4), (std::vector<BYTE>{10, 1, 2, 3}));
  EXPECT_EQ(DWORD{cold.trapId}, static_cast<DWORD>(count - coldIndex));
  EXPECT_EQ(DWORD{cold.agentId}, Agent());
  EXPECT_STREQ(cold.addressName, "");
  EXPECT_STREQ(cold.timeText, "0 days 0:00:00") << "a time-stamp of 0";

  // Two bindings, one of them a Counter above 2^31, run together behind the name.
  ASSERT_EQ(Trap(2, 0, {1, 3, 6, 1, 4, 1, 8072}, {Var({1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 2}, SNMP_SYNTAX_INTEGER, new Integer(2)),
                                                  Var({1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 2}, SNMP_SYNTAX_COUNTER, new Unsigned(4294967295u))}),
            1);
  const std::string text = seen.events.back().eventText;
  EXPECT_EQ(text.find(mibTraps_[TRAP_GETNUMBER(2, 0, snmpTrapOid, 0)] + " - "), 0u) << text;
  EXPECT_NE(text.find(" = 2"), std::string::npos) << text;
  // Read as a signed 32-bit number, this value would appear as -1.
  EXPECT_NE(text.find(" = 4294967295"), std::string::npos) << "a Counter is unsigned: " << text;
  // The search starts at the first binding's value, beyond the one " - " that follows the trap
  // name, so a separator between the bindings would be found.
  EXPECT_EQ(text.find(" - ", text.find(" = 2")), std::string::npos) << "no second separator";

  // The temporary string lives to the end of the whole expression, so its 400 bytes are there
  // until Trap has returned.
  ASSERT_EQ(Trap(2, 0, {1, 3, 6, 1}, {Var({1, 3, 6, 1, 2, 1, 1, 5, 0}, SNMP_SYNTAX_OCTETS, new OctetString(
                                                                              reinterpret_cast<const BYTE*>(std::string(400, 'x').data()), 400))}),
            1);
  // The value alone is longer than the field. A length of 254 also shows that the cut text still
  // ends in a null.
  EXPECT_EQ(std::strlen(seen.events.back().eventText), 254u) << "cut at its field";

  // Generic number 6 marks an enterprise-specific trap. With no MIB record to count from, the
  // event gets the unknown entry's id, and its text carries the specific number instead of a name.
  ASSERT_EQ(Trap(6, 42, {1, 3, 6, 1, 4, 1, 99999}, {}), 1) << "an enterprise trap the MIB does not know";
  EXPECT_EQ(DWORD{seen.events.back().trapId}, 0xFFFFu);
  EXPECT_NE(std::string(seen.events.back().eventText).find("specific 42"), std::string::npos);
  // Compared again after the rejected trap, to show that it answers 0 and also sends the trap
  // manager nothing.
  const size_t before = seen.events.size();
  EXPECT_EQ(Trap(0, 0, {1, 3, 6, 1}, {}, 0, {10, 1, 2}), 0) << "a source address that is not 4 bytes";
  EXPECT_EQ(seen.events.size(), before);
  // A message without a block is answered with 0.
  EXPECT_EQ(GSend(server_, MaintainerId(), snmp_client::OM_TRAP, 0), 0);
}

TEST_F(Maintainer, AfterARestoreTheTrapIdsStayRight) {
  // The "SNMP Traps" agent comes back from the host's archive; here it is made as the archive would.
  const auto agent = static_cast<DWORD>(GSend(0, FindClass("Trap Agent"), classobj::OM_CREATE));
  // The name has to be set, since after a restore the module makes no agent and finds this one by
  // its name alone.
  GSend(0, agent, object::OM_SET_NAME, reinterpret_cast<LPARAM>("SNMP Traps"));
  ASSERT_TRUE(IsValidObjectId(LoadEvtSink(1)));
  const DWORD snmpTrapOid[] = {1, 3, 6, 1};
  ASSERT_EQ(Trap(0, 0, {1, 3, 6, 1}, {}), 1);
  EXPECT_EQ(DWORD{seen.events.back().agentId}, agent) << "found by name";
  // The id is the trap count minus the record. Were the count left at 0 after a restore, record 0
  // would arrive with id 0 instead of the highest id.
  EXPECT_EQ(DWORD{seen.events.back().trapId}, static_cast<DWORD>(mibTraps_.size() - TRAP_GETNUMBER(0, 0, snmpTrapOid, 0)))
      << "trapCount is counted in every mode";
}

TEST_F(Maintainer, ATrapManagerMadeAgainIsFoundAgain) {
  ASSERT_TRUE(IsValidObjectId(LoadEvtSink()));
  // This first trap makes the maintainer use the first trap manager; without it, the second would
  // simply be the first one it looks up.
  ASSERT_EQ(Trap(0, 0, {1, 3, 6, 1}, {}), 1);
  GSend(0, manager_->ObjectId(), object::OM_DESTROY);  // the trap manager goes; another comes
  manager_ = new Manager(FindClass("AlertVoyager"), 0);
  manager_->SetObjectId(static_cast<DWORD>(
      GSend(0, HUBX_REGISTRY_ID, registry::OM_REGISTER_OBJECT, manager_->ClassId(), reinterpret_cast<LPARAM>(manager_))));
  seen.events.clear();
  EXPECT_EQ(Trap(0, 0, {1, 3, 6, 1}, {}), 1);
  EXPECT_EQ(seen.events.size(), 1u) << "the event reached the new trap manager";
}

TEST_F(Maintainer, AMaintainerThatMayNotCloseKeepsItsSubscription) {
  ASSERT_TRUE(IsValidObjectId(LoadEvtSink()));
  // Starting at -1, a value of 0 below proves that the query was made and refused.
  LRESULT closing = -1;
  seen.server.clear();
  seen.duringEvent = [&] { closing = GSend(0, MaintainerId(), object::OM_QUERY_CLOSE); };
  ASSERT_EQ(Trap(0, 0, {1, 3, 6, 1}, {}), 1);
  EXPECT_EQ(closing, 0) << "busy with its send";
  EXPECT_TRUE(seen.server.empty()) << "no unsubscribe";
  seen.events.clear();
  // The hook has been used up, so this trap runs undisturbed and shows that the refused close left
  // the maintainer working.
  EXPECT_EQ(Trap(0, 0, {1, 3, 6, 1}, {}), 1);
  EXPECT_EQ(seen.events.size(), 1u) << "traps still come";
}

}  // namespace
