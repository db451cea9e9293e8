// The polling objects on the whole road in one desktop session on the driven clock: the PORTKEEP
// plug-in, the real transport program PORTKEP2 and an agent of the test's own on a loopback
// socket, which answers from a table the test changes, answers garbage, or falls silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "ber/codec.h"
#include "farpool_debug.h"
#include "framework_fixture.h"
#include "hubx_host.h"
#include "message_box.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "polling_fixture.h"
#include "qvvariable.h"
#include "server_fixture.h"
#include "snmp_tab.h"
#include "support/agent.h"
#include "support/peer.h"
#include "timer_service.h"
#include "user_stat.h"
#include "variable_messages.h"

#if !defined(PORTKEP2_MODULE) || !defined(DEFAULT_BOOK)
#error PORTKEP2_MODULE names the transport program, DEFAULT_BOOK the compiled MIB
#endif

namespace oidscope_test {
namespace {

namespace brwin = om::browser_window;
using Oid = std::vector<uint32_t>;

// The entry that the table has to find for itself from the "ifTable" given in CreateTable.
const Oid kIfEntry = {1, 3, 6, 1, 2, 1, 2, 2, 1};

int RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT);
// Shared by the tests and emptied in SetUp; a test that expects no error box checks that it is
// still empty.
std::vector<std::string> boxes;
int RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT) {
  // Answering IDOK at once keeps a message box from stopping the driven clock.
  boxes.push_back(std::string(caption) + ": " + text);
  return IDOK;
}

// The agent: answers Get and GetNext from its table; every answer to a name counts.
class TestAgent {
 public:
  // Silent still receives and counts the requests, so a test can tell a mute agent from a table
  // that stopped asking.
  enum class Mode { Answer, Garbage, Silent };
  // Vectors compare arc by arc, a shorter prefix first, which is the order of SNMP names; so
  // upper_bound finds the GetNext successor.
  std::map<Oid, int32_t> table;
  std::map<Oid, size_t> asked;  // requests per first name
  Mode mode = Mode::Answer;
  // Counts each datagram received, also one that does not decode, and thus includes retries.
  size_t requests = 0;
  Peer socket;

  // Answers what has arrived; the number of requests seen.
  size_t Serve(WORD replyPort) {
    size_t seen = 0;
    for (const auto& datagram : socket.Received(0)) {
      ++seen;
      ++requests;
      ber::Message in;
      if (ber::Decode(datagram, in) != ber::Status::Ok) continue;
      if (!in.bindings.empty()) {
        // Counted before the mode is looked at, and only under the first name. For requests with
        // one name this is the exact number of times it was asked.
        auto first = in.Arcs(in.bindings[0].name);
        ++asked[Oid(first.begin(), first.end())];
      }
      if (mode == Mode::Silent) continue;
      if (mode == Mode::Garbage) {
        Garbage(datagram, in, replyPort);
        continue;
      }
      socket.Send(replyPort, Answer(in));
    }
    return seen;
  }

 private:
  // Builds the response to a Get or GetNext from the table. One missing name makes the whole
  // answer an error, as in SNMP version 1, and the values gathered so far are dropped.
  std::vector<uint8_t> Answer(const ber::Message& in) {
    ber::Message out;
    out.community = in.community;
    out.pduType = ber::PduType::GetResponse;
    out.requestId = in.requestId;
    for (size_t k = 0; k < in.bindings.size(); ++k) {
      auto arcs = in.Arcs(in.bindings[k].name);
      const Oid name(arcs.begin(), arcs.end());
      // GetNext needs the first name strictly after the one asked, even if that one exists; Get
      // needs an exact match.
      auto it = in.pduType == ber::PduType::GetNextRequest ? table.upper_bound(name) : table.find(name);
      ber::VarBind b;
      if (it == table.end()) {
        out.errorStatus = 2;
        // Counts from 1, so a missing second name gives index 2; OnSweepReply turns it back into
        // position 1.
        out.errorIndex = static_cast<int32_t>(k + 1);
        b.name = out.AddOid(arcs);
      } else {
        b.name = out.AddOid(it->first);
        b.value.syntax = ber::Syntax::Counter;
        // The table's value plus the number of times the name was asked first: a name with value 0
        // returns 1, then 2, then 3. A test can therefore see from a value which request it came
        // from.
        b.value.number = static_cast<uint32_t>(it->second) + static_cast<uint32_t>(asked[name]);
      }
      out.bindings.push_back(b);
    }
    if (out.errorStatus) {  // an error response carries the request's bindings as they came
      out.bindings.clear();
      out.arcs.clear();
      for (const ber::VarBind& b : in.bindings) {
        ber::VarBind copy;
        copy.name = out.AddOid(in.Arcs(b.name));
        out.bindings.push_back(copy);
      }
    }
    std::vector<uint8_t> bytes;
    ber::Encode(out, bytes);
    return bytes;
  }

  // To each request: bytes that are no SNMP, the request cut short, a response to another
  // request, and last a response without the bindings asked for.
  void Garbage(const std::vector<uint8_t>& datagram, const ber::Message& in, WORD replyPort) {
    // Order matters: the response without bindings has the right request id and would settle the
    // request, so the three that must be ignored go first.
    for (int kind = 0; kind < 4; ++kind) Garbage(kind, datagram, in, replyPort);
  }
  void Garbage(int kind, const std::vector<uint8_t>& datagram, const ber::Message& in, WORD replyPort) {
    switch (kind) {
      case 0:
        socket.Send(replyPort, std::string("\x30\x82\xff\xff garbage"));
        break;
      case 1:
        socket.Send(replyPort, std::vector<uint8_t>(datagram.begin(), datagram.begin() + datagram.size() / 2));
        break;
      case 2: {
        ber::Message other = in;
        other.pduType = ber::PduType::GetResponse;
        // A well-formed response whose id is not the request's, so only the comparison of ids can
        // turn it away.
        other.requestId = in.requestId + 1000;
        std::vector<uint8_t> bytes;
        ber::Encode(other, bytes);
        socket.Send(replyPort, bytes);
        break;
      }
      default: {
        // Has the right id and no error status, so it reaches the table as a successful reply;
        // OnDiscoveryReply finds no binding in it and ends with kCellAgentFault, 342.
        ber::Message none;
        none.community = in.community;
        none.pduType = ber::PduType::GetResponse;
        none.requestId = in.requestId;
        std::vector<uint8_t> bytes;
        ber::Encode(none, bytes);
        socket.Send(replyPort, bytes);
        break;
      }
    }
  }
};

// Joins the real transport and polling classes with an agent in the test process. The browser
// window and the agent window are replaced by classes that only note their messages, and time
// moves only as the test runs the session, so the agent must be served in between.
class AgentRoad : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // Both ports go into the INI before PORTKEP2 is started, so that it finds them there: the test
    // agent's as the remote one, a free one as its own.
    localPort_ = agent::FreePort();
    std::ofstream(dir_ / "TOLVEX20.INI", std::ios::app)
        << "[PORTKEP2]\nLocalPort=" << localPort_ << "\nRemotePort=" << agent_.socket.port << "\n[SNMP]\nMIB="
        << DEFAULT_BOOK << "\n";
    // WinExec reports success with a value above 31.
    ASSERT_GT(WinExec(PORTKEP2_MODULE, SW_SHOWMINIMIZED), 31u);
    session->RunUntilIdle();
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin()));
    std::map<WORD, std::string> texts;
    // Covers the numbers that CellStatusText and ErrorBoxOf can return, up to kTextAgentFault at
    // 296, so each status has a text of its own.
    for (WORD n = 257; n <= 296; ++n) texts[n] = "text " + std::to_string(n);
    UseOidscopeTexts(texts);
    qv::SetMessageBoxProc(&RecordBox);
    boxes.clear();
    SetTimerPlatform(nullptr);
    WORD registered = 0;
    GetTimerQueObj(timer_, registered);
    ASSERT_TRUE(IsValidObjectId(timer_));
    ASSERT_TRUE(IsValidObjectId(RegisterClassQVVariable()));
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSSNMPGETS()));
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSSNMPVARIABLE()));
    ASSERT_TRUE(IsValidObjectId(REGISTERCLASSSNMPTAB()));
    Stand("Viewer data support", nullptr);
    // SweepPause creates its window from the class of this name, so it must exist for the table to
    // open. The count tells opening from repainting.
    Stand("SNMP browser", [this](WORD m, LPARAM) { if (m == brwin::OM_BRWIN_OPEN) ++opened_; });
    // Keeps the first parameter of OM_TAB_CREATED: 1 when the window opened, 0 when the table gave
    // up.
    Stand("Agent window", [this](WORD m, LPARAM p1) { if (m == om::agent_window::OM_TAB_CREATED) created_.push_back(p1); });
    creator_ = static_cast<DWORD>(GSend(0, FindClass("Agent window"), om::classobj::OM_CREATE));
  }
  void TearDown() override {
    // The table class goes before the GETS class its row pollers belong to, and the timer class
    // goes last, because the table sends it messages to start and remove timers.
    for (const char* name : {"SNMP TAB", "Snmp Var", "SNMP GETS", "QVVariable", "Agent window", "SNMP browser",
                             "Viewer data support", "QV Timer Class"})
      if (DWORD cls = FindClass(name)) GSend(0, cls, om::classobj::OM_SHUT_DOWN_CLASS);
    Settle();
    qv::SetMessageBoxProc(nullptr);
    DropOidscopeTexts();
    ServerFixture::TearDown();
    // Makes each test a leak check as well: handles and blocks of far memory that the objects did
    // not free show up here.
    EXPECT_EQ(farpool::LiveBlocks(), 0u) << "far blocks not given back";
  }

  // A class whose instances report the messages they get.
  void Stand(const char* name, std::function<void(WORD, LPARAM)> seen) {
    auto* cls = new fw_test::ThingClass(0, name, nullptr, nullptr);
    ASSERT_TRUE(IsValidObjectId(cls->Register(&fw_test::THINGGATE)));
    cls->onMake = [seen](fw_test::Thing& t) {
      t.onMessage = [seen](fw_test::Thing&, DWORD, WORD m, LPARAM p1, LPARAM, LRESULT& r) {
        // Returning false passes the message on, so creation, validity and destruction work as for
        // other objects; the rest is answered with 1.
        if (m < 94 || !seen) return false;  // the broker's own messages go to the base
        seen(m, p1);
        r = 1;
        return true;
      };
    };
  }

  // Runs ms of session time in steps of a millisecond, the agent answering as it goes.
  void Run(DWORD ms) {
    // The agent is served after the session's step, so its answer can be taken up in the next
    // millisecond at the earliest. Long waits thus stay a sequence of small exchanges instead of
    // one jump of the clock.
    for (DWORD t = 0; t < ms; ++t) {
      session->RunFor(1);
      hubx::DispatchPosts();
      agent_.Serve(localPort_);
    }
  }

  // Settings for the loopback agent, stored in a handle for OM_CREATE. One retry here becomes four
  // in the table's own requests, since Retries adds three.
  HGLOBAL AgentSettings(DWORD pollingMs, DWORD refresh) {
    UserStat s;
    const BYTE loopback[4] = {127, 0, 0, 1};
    s.SetTransport(1);
    s.SetAddress(new OctetString(loopback, 4));
    s.SetCommunity(new OctetString(reinterpret_cast<const BYTE*>("public"), 6));
    s.SetName("agent");
    s.SetTimeout(500);
    s.SetRetries(1);
    s.SetPolling(pollingMs);
    s.SetRefresh(refresh);
    return Stored(s);
  }
  DWORD CreateTable(DWORD pollingMs, DWORD refresh) {
    const auto id = static_cast<DWORD>(GSend(creator_, FindClass(kTabClassName), om::classobj::OM_CREATE,
                                             static_cast<LPARAM>(AgentSettings(pollingMs, refresh)),
                                             reinterpret_cast<LPARAM>("ifTable")));
    return IsValidObjectId(id) ? id : 0;
  }
  // The pointer is good only while the object lives; fetch it again after running the session if
  // the table may have closed.
  SnmpTabObject* Table(DWORD id) { return static_cast<SnmpTabObject*>(hubx::ObjectPointer(id)); }
  // Replaces the agent's whole table with 22 columns for each index given. The value shows its
  // place: column 10 of row 2 holds 1002.
  void SetRows(const std::vector<uint32_t>& indexes) {
    agent_.table.clear();
    for (uint32_t c = 1; c <= 22; ++c)
      for (uint32_t i : indexes) {
        Oid name = kIfEntry;
        name.push_back(c);
        name.push_back(i);
        agent_.table[name] = static_cast<int32_t>(c * 100 + i);
      }
    agent_.table[{1, 3, 6, 1, 2, 1, 2, 3, 0}] = 1;  // something after the table
  }
  std::vector<Oid> Rows(DWORD t) {
    std::vector<Oid> out;
    for (const auto& r : Table(t)->Rows()) out.emplace_back(r.begin(), r.end());
    return out;
  }
  // The distinct row pollers of the table.
  size_t Pollers(DWORD t) {
    // Walks the grid cell by cell and counts a poller once however many cells it serves; cells
    // without one are skipped.
    SnmpTabObject& table = *Table(t);
    std::vector<DWORD> seen;
    for (size_t r = 0; r < table.Rows().size(); ++r)
      for (size_t c = 0; c < table.Columns().size(); ++c)
        if (DWORD p = table.PollerOf(r, c); p && std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    return seen.size();
  }

  TestAgent agent_;
  WORD localPort_ = 0;
  DWORD timer_ = 0;
  DWORD creator_ = 0;
  size_t opened_ = 0;
  std::vector<LPARAM> created_;
};

TEST_F(AgentRoad, RowsThatAppearAndDisappearBetweenPollsAreAddedAndDropped) {
  SetRows({1, 2});
  // 1100 ms are 20 ticks, and a refresh of 2 makes each third polling tick a rediscovery.
  const DWORD t = CreateTable(1100, 2);
  ASSERT_NE(t, 0u);
  // Long enough for discovery, sweep and the pause of 1980 ms, after which the window opens and
  // polling begins.
  Run(3000);
  ASSERT_EQ(Rows(t), (std::vector<Oid>{{1}, {2}}));
  EXPECT_EQ(created_, (std::vector<LPARAM>{1}));
  // One per row: the 22 columns were answered in one request, so no row was split among pollers.
  EXPECT_EQ(Pollers(t), 2u);
  SetRows({2, 3, 4});
  // The third tick comes 3300 ms after polling began; the rest leaves time to walk and sweep the
  // new rows.
  Run(4500);  // two polling ticks repaint, the third rediscovers
  EXPECT_EQ(Rows(t), (std::vector<Oid>{{2}, {3}, {4}}));
  EXPECT_EQ(Pollers(t), 3u) << "the poller of the row that went is gone";
  SetRows({4});
  Run(4500);
  EXPECT_EQ(Rows(t), (std::vector<Oid>{{4}}));
  // Both refreshes repainted the window they found instead of opening another.
  EXPECT_EQ(opened_, 1u);
  IdArray gets;
  ListInstances(kGetsClassName, gets);
  EXPECT_EQ(gets.size(), 1u) << "no poller left behind";
  EXPECT_TRUE(boxes.empty());
  GSend(0, t, om::object::OM_DESTROY);
  Settle();
  // The assignment empties the array before the call, so instances listed earlier cannot be
  // mistaken for living ones.
  ListInstances(kGetsClassName, gets = {});
  EXPECT_TRUE(gets.empty());
}

TEST_F(AgentRoad, AnAgentAnsweringGarbageEndsInStatusesWithoutALoop) {
  SetRows({1, 2});
  agent_.mode = TestAgent::Mode::Garbage;
  const DWORD t = CreateTable(1100, 0);
  ASSERT_NE(t, 0u);
  // A second poller beside the table, with one name and no table logic, shows that a bare GETS
  // object copes with the same garbage.
  auto request = GetRequest({{1, 3, 6, 1, 2, 1, 1, 3, 0}});
  request->timeout = 500;
  request->retries = 1;
  const auto gets = static_cast<DWORD>(GSend(0, FindClass(kGetsClassName), om::classobj::OM_CREATE,
                                             static_cast<LPARAM>(Stored(*request)), 0));
  ASSERT_TRUE(IsValidObjectId(gets));
  // 18 ticks are 990 ms.
  GSend(0, gets, om::gets::OM_GETS_SET_INTERVAL, 18);
  // Ten seconds hold about ten polls of the GETS object; at two tries each that makes about 20
  // requests, well below the limit of 40 checked further down.
  Run(10000);
  SnmpTabObject& table = *Table(t);
  ASSERT_EQ(table.Rows().size(), 1u) << "a status line";
  EXPECT_EQ(table.StatusOf(0, 0), 342u) << "the reply without bindings is the agent's fault";
  const auto answer = static_cast<DWORD>(GSend(0, gets, om::gets::OM_GETS_FIRST_VALUE));
  EXPECT_EQ(LOWORD(answer), 0) << "no value from garbage";
  // The table gave up; the GETS object polls about once a second, each request tried twice.
  EXPECT_LT(agent_.requests, 40u) << "no loop";
  GSend(0, gets, om::object::OM_DESTROY);
  GSend(0, t, om::object::OM_DESTROY);
  Settle();
  // Three seconds would hold three more polls if a timer had survived the destruction.
  const size_t before = agent_.requests;
  Run(3000);
  EXPECT_EQ(agent_.requests, before) << "nothing polls after destroy";
}

TEST_F(AgentRoad, AnAgentStoppedMidWalkShowsTheTimeOut) {
  SetRows({1, 2, 3});
  const DWORD t = CreateTable(1100, 0);
  ASSERT_NE(t, 0u);
  // One step gets the walk going before the agent falls silent; the table has then started but
  // cannot finish.
  Run(1);
  agent_.mode = TestAgent::Mode::Silent;
  // Longer than two periods of the table's watchdog, which are 59950 ms each, or 119900 ms
  // together.
  Run(125000);
  SnmpTabObject& table = *Table(t);
  ASSERT_FALSE(table.Rows().empty());
  // A row with an empty index is the mark of ShowStatus: OnDiscoveryReply refuses names without an
  // index, so no row from the agent looks like this.
  EXPECT_TRUE(table.Rows().size() == 1 && table.Rows()[0].empty()) << "a status line";
  EXPECT_EQ(table.StatusOf(0, 0), 258u);
  // A table that failed still opens its window to show the status, so its creator hears 1, not 0.
  EXPECT_EQ(created_, (std::vector<LPARAM>{1}));
  GSend(0, t, om::object::OM_DESTROY);
  Settle();
}


TEST_F(AgentRoad, FiveHundredVariablesPolledEverySecondForAMinuteLoseNoRequest) {
  constexpr uint32_t kVariables = 500;
  std::vector<DWORD> variables;
  for (uint32_t i = 1; i <= kVariables; ++i) {
    const Oid name = {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, i};
    // Starts at 0, so that the value returned is the bare count of requests for this name.
    agent_.table[name] = 0;
    auto request = GetRequest({name});
    request->timeout = 2000;
    request->retries = 1;
    const auto v = static_cast<DWORD>(GSend(0, FindClass(kSnmpVarClassName), om::classobj::OM_CREATE,
                                            static_cast<LPARAM>(Stored(*request)), reinterpret_cast<LPARAM>("v")));
    ASSERT_TRUE(IsValidObjectId(v));
    variables.push_back(v);
  }
  // Started after all variables exist, so that their minute of polling begins together.
  for (DWORD v : variables) GSend(0, v, om::variable::OM_VAR_SET_INTERVAL, 18);  // 990 ms
  // 60000 ms hold 60 whole intervals of 990 ms, with 600 ms left over. The limits of 60 and 62
  // below leave room for one or two requests outside that rhythm, but not for a lost poll or a
  // burst of retries.
  Run(60000);
  for (uint32_t i = 0; i < kVariables; ++i) {
    const Oid name = {1, 3, 6, 1, 2, 1, 2, 2, 1, 10, i + 1};
    double value = -1;
    // Starts at -1, which the agent never sends, so a call that stored nothing would not pass for
    // a count.
    ASSERT_EQ(GSend(0, variables[i], om::variable::OM_VAR_GET_VALUE, reinterpret_cast<LPARAM>(&value)), kVarValueStored);
    // The agent answers with how often it was asked: the last answer is the count of requests.
    EXPECT_EQ(value, static_cast<double>(agent_.asked[name])) << "variable " << i + 1;
    EXPECT_GE(agent_.asked[name], 60u) << "variable " << i + 1;
    EXPECT_LE(agent_.asked[name], 62u) << "variable " << i + 1;
  }
  // Destroying only the variables has to end their GETS objects and timers as well; the checks
  // below look for both.
  for (DWORD v : variables) GSend(0, v, om::object::OM_DESTROY);
  Settle();
  const size_t before = agent_.requests;
  Run(3000);
  EXPECT_EQ(agent_.requests, before) << "every timer removed";
  IdArray left;
  ListInstances(kGetsClassName, left);
  EXPECT_TRUE(left.empty()) << "every GETS object went with its variable";
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace oidscope_test
