// The request engine against Debian's snmpd through the whole road (PORTKEEP and PORTKEP2 in one
// desktop session): walks, gets and a set compared value for value with net-snmp's own tools,
// an agent that answers names out of order, and the time-out of an agent that is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "agent_peer.h"
#include "ber/codec.h"
#include "ber/message.h"
#include "language_texts.h"
#include "mib_access.h"
#include "netward_language.h"
#include "peers/peers.h"
#include "road_client.h"
#include "snmp_items.h"
#include "snmp_walks.h"

namespace {

// The same constant goes to AgentPeer and to Road, so the agent and the engine cannot disagree on
// the community.
constexpr char kCommunity[] = "netward-e2e";
const std::vector<std::string> kView = {".1.3.6.1.2.1.1", ".1.3.6.1.2.1.2", ".1.3.6.1.2.1.11"};

// One delivered row, split apart. The syntax is kept because it decides in ExpectSame how the two
// values are compared.
struct Line {
  std::string name;   // as the MIB translator names it
  std::string value;  // as the engine shows it
  WORD syntax;
};

// The language, client and mib objects are built, used for lookups and released inside road->Do,
// that is in the host task and not in the test's thread. New helpers that touch them need the same
// detour.
class EngineRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping leaves agent and road null. TearDown still runs after a skip, which is why
    // CloseRoad has to accept a null road.
    if (!peers::Installed("snmpd") || !peers::Installed("snmpwalk")) GTEST_SKIP() << "snmpd or snmpwalk missing";
    agent = std::make_unique<AgentPeer>(kCommunity, kView);
    ASSERT_TRUE(agent->Started());
    OpenRoad({agent->Port(), 2, 2});
  }
  void OpenRoad(RoadOptions options) {
    road = std::make_unique<Road>(kCommunity, DEFAULT_BOOK, options);
    ASSERT_EQ(road->Error(), "");
    ASSERT_TRUE(road->Do([&] {
      language = std::make_unique<NetwardLanguage>();
      client = std::make_unique<RoadClient>(*road);
      mib = std::make_unique<MibAccess>();
    }));
  }
  void TearDown() override { CloseRoad(); }
  // Runs twice in tests that open a road of their own: once from the test body to drop the road
  // from SetUp, once from TearDown. With no road it does nothing.
  void CloseRoad() {
    if (road) {
      road->Do([&] {
        // Reverse order of OpenRoad, and before road->Close(): the client holds a reference to the
        // road, and whatever is still alive at Close could be reported as left behind.
        mib.reset();
        client.reset();
        language.reset();
      });
      EXPECT_EQ(road->Close(), std::vector<std::string>{}) << "left behind by the road";
    }
    road.reset();
  }

  template <class Op>
  std::unique_ptr<Op> Make() {
    // The constructor reports success through ok. The caller owns the operation and Serve gets
    // only a raw pointer; as a local of the test body the operation is destroyed before TearDown
    // releases the client.
    BOOL ok = FALSE;
    auto op = std::make_unique<Op>(ok, client.get(), client->Agent());
    EXPECT_TRUE(ok);
    client->Serve(op.get());
    return op;
  }
  // Runs the operation started by `start` to its end in the host task.
  template <class Op>
  void Run(Op& op, const std::function<void()>& start) {
    ASSERT_TRUE(road->Do([&] {
      // The count is taken before start(), so an operation that ends while it is still being
      // started is seen too. Counting afterwards would wait for a second end that never comes.
      const size_t before = client->Ends();
      start();
      EXPECT_TRUE(client->WaitForEnd(before));
    }));
  }

  // The delivered value lines: name, value, syntax.
  static std::vector<Line> Lines(const engine_test::RecordingClient::Delivery& d) {
    std::vector<Line> out;
    for (const TreeEntry& e : d.entries) {
      // Entries with syntax 0 are node lines without a value, such as the one for sysORTable, and
      // have no counterpart in a tool's output.
      if (e.GetSyntax() == 0) continue;
      const std::string text(e.text);
      const size_t blank = text.find(' ');
      // Name and value are two blanks apart: in "sysContact.0  root" the first blank is at 12 and
      // the value starts at 14. Without a blank the whole text is the name.
      out.push_back({text.substr(0, blank), blank == std::string::npos ? "" : text.substr(blank + 2), e.GetSyntax()});
    }
    return out;
  }
  // A tool's numeric name as the MIB translator names it (names need not be unique, numbers are).
  std::string NameOf(const std::string& dotted) {
    std::vector<DWORD> arcs;
    std::istringstream in(dotted);
    for (std::string arc; std::getline(in, arc, '.');)
      if (!arc.empty()) arcs.push_back(static_cast<DWORD>(std::stoul(arc)));
    char name[1024] = "";
    road->Do([&] { mib->OidToString(arcs.data(), static_cast<WORD>(arcs.size()), name, sizeof name); });
    return name;
  }

  // The tool's value in the engine's form: OIDs by name, octets as bytes, numbers as numbers.
  void ExpectSame(const std::vector<Line>& engine, const std::vector<std::string>& tool, const std::string& what) {
    // Lines are paired by position, so equal sizes are required before tool[i] is read. The engine
    // must have run before the tool, or the counter comparison below points the wrong way.
    ASSERT_EQ(engine.size(), tool.size()) << what;
    for (size_t i = 0; i < engine.size(); ++i) {
      const std::string& t = tool[i];
      const size_t space = t.find(' ');
      const std::string oid = t.substr(0, space), value = space == std::string::npos ? "" : t.substr(space + 1);
      const Line& e = engine[i];
      // Fatal on purpose of the pairing: after one missing or extra name the following lines would
      // be compared with the wrong partners.
      ASSERT_EQ(e.name, NameOf(oid)) << what << " line " << i << ": " << t;
      switch (e.syntax) {
        case SNMP_SYNTAX_OCTETS:
        case SNMP_SYNTAX_OPAQUE:
          // Both sides are brought down to raw bytes, since the engine may show octets as text or
          // as hex while the tool's value is quoted hex.
          EXPECT_EQ(Bytes(e.value), HexBytes(value)) << e.name << " engine " << e.value << " tool " << value;
          break;
        case SNMP_SYNTAX_OID:
          EXPECT_EQ(e.value, NameOf(value)) << e.name;
          break;
        case SNMP_SYNTAX_INTEGER: {  // "label(value)" or the number
          const size_t open = e.value.find('(');
          // For "up(1)" the size is 5 and open is 2, so one character from position 3 is taken:
          // "1".
          const std::string number = open == std::string::npos ? e.value : e.value.substr(open + 1, e.value.size() - open - 2);
          EXPECT_EQ(number, value) << e.name;
          break;
        }
        case SNMP_SYNTAX_COUNTER:  // counters only grow between the engine's walk and the tool's after it
          EXPECT_LE(std::stoull(e.value), std::stoull(value)) << e.name;
          break;
        case SNMP_SYNTAX_GAUGE:  // gauges move either way: both numbers
          // std::stoull throws if the text does not begin with a number, so an empty or purely
          // textual value fails while any amount passes.
          EXPECT_NO_THROW(std::stoull(e.value)) << e.name << " " << e.value;
          EXPECT_NO_THROW(std::stoull(value)) << e.name << " " << value;
          break;
        case SNMP_SYNTAX_TIMETICKS: {  // "d days h:mm:ss" against hundredths
          unsigned d = 0, h = 0, m = 0, s = 0;
          ASSERT_EQ(std::sscanf(e.value.c_str(), "%u days %u:%u:%u", &d, &h, &m, &s), 4) << e.value;
          // "1 days 2:03:04" gives ((24 + 2) * 60 + 3) * 60 + 4 = 93784 seconds, which matches a
          // tool value of 9378400. The tolerance of 5 seconds covers the time between the two
          // queries.
          const double seconds = ((d * 24.0 + h) * 60 + m) * 60 + s;
          EXPECT_NEAR(seconds, std::strtod(value.c_str(), nullptr) / 100, 5) << e.name;
          break;
        }
        default:
          EXPECT_EQ(e.value, value) << e.name;
      }
    }
  }
  static std::string Bytes(const std::string& shown) {
    if (MibAccess::IsHexOctetText(shown.c_str())) {
      BYTE b[1024];
      const UINT n = MibAccess::ParseHexOctets(shown.c_str(), b, sizeof b);
      // The length is passed along because the octets may contain zero bytes, at which a plain C
      // string would end.
      return std::string(reinterpret_cast<char*>(b), n);
    }
    return shown;
  }
  static std::string HexBytes(const std::string& quoted) {
    // Strips the quotes and reads blank-separated hex pairs: "72 6F 6F 74 " in quotes becomes
    // root, and a pair of quotes with nothing inside becomes an empty string.
    std::istringstream in(quoted.substr(1, quoted.size() >= 2 ? quoted.size() - 2 : 0));
    std::string out;
    for (std::string pair; in >> pair;) out += static_cast<char>(std::strtoul(pair.c_str(), nullptr, 16));
    return out;
  }

  std::string Text(WORD number) {
    std::string t;
    // Tests compare messages by text number through this helper, so they do not depend on the
    // wording. A number without a text gives an empty string.
    road->Do([&] { t = GetLanguageText(number) ? GetLanguageText(number) : ""; });
    return t;
  }

  // CloseRoad leaves the agent alone, so a test can open another road to the same port. Declared
  // first, it is also destroyed last.
  std::unique_ptr<AgentPeer> agent;
  std::unique_ptr<Road> road;
  std::unique_ptr<NetwardLanguage> language;
  std::unique_ptr<RoadClient> client;
  std::unique_ptr<MibAccess> mib;
};

TEST_F(EngineRoad, WalksOfSystemMatchSnmpwalk) {
  auto subtree = Make<SnmpSubtreeWalk>();
  Run(*subtree, [&] { subtree->Start(1, "system"); });
  ASSERT_EQ(client->deliveries.size(), 1u);
  EXPECT_TRUE(client->messages.empty());
  const std::vector<std::string> walked = agent->Tool("snmpwalk", {".1.3.6.1.2.1.1"});
  // Guards the comparison: two empty lists would otherwise count as a match.
  ASSERT_GT(walked.size(), 8u);
  ExpectSame(Lines(client->deliveries[0]), walked, "subtree walk of system");

  // The node walk asks each object type of the group and shows the table as a node line.
  auto node = Make<SnmpNodeWalk>();
  Run(*node, [&] { node->Start(1, "system"); });
  ASSERT_EQ(client->deliveries.size(), 2u);
  std::vector<std::string> scalars;
  // rfind at position 0 tests for a prefix. Rows of sysORTable such as .1.3.6.1.2.1.1.9.1.2.1 are
  // left out because the node walk does not descend into the table.
  for (const std::string& l : walked)
    if (l.rfind(".1.3.6.1.2.1.1.9.", 0) != 0) scalars.push_back(l);
  ExpectSame(Lines(client->deliveries[1]), scalars, "node walk of system");
  bool tableLine = false;
  for (const TreeEntry& e : client->deliveries[1].entries)
    tableLine |= std::string(e.text) == "sysORTable" && e.hasChildren && e.GetSyntax() == 0;
  EXPECT_TRUE(tableLine);
}

TEST_F(EngineRoad, TheWholeViewMatchesSnmpwalk) {
  auto walk = Make<SnmpSubtreeWalk>();
  Run(*walk, [&] { walk->Start(1, "internet"); });
  ASSERT_EQ(client->deliveries.size(), 1u);
  // The streamed text is evaluated only when the check fails, and then there is a first message to
  // show.
  EXPECT_TRUE(client->messages.empty()) << client->messages.front();
  const std::vector<std::string> walked = agent->Tool("snmpwalk", {".1.3.6.1"});
  ASSERT_GT(walked.size(), 50u);
  ExpectSame(Lines(client->deliveries[0]), walked, "the whole view");
}

TEST_F(EngineRoad, GetAndGetNextMatchSnmpgetAndSnmpgetnext) {
  auto get = Make<SnmpGetItems>();
  const char* names[] = {"sysDescr.0", "sysObjectID.0", "sysLocation.0", "ifDescr.1"};
  // The id doubles as the index into names, so ids must stay within 0 to 3.
  client->onSelect = [&](DWORD id) { get->GetItem(new TreeEntry(id, 0, names[id], SNMP_SYNTAX_OCTETS)); };
  CDWordArray ids;
  for (DWORD i = 0; i < 4; ++i) ids.Add(i);
  ASSERT_TRUE(road->Do([&] {
    const size_t before = client->Ends();
    get->SetItems(ids);
    EXPECT_TRUE(client->WaitForEnd(before));
  }));
  ASSERT_EQ(client->texts.size(), 4u);
  engine_test::RecordingClient::Delivery got{0, {}};
  // A get delivers its results as item texts, which carry no syntax. It is added here, in the
  // order of names, so that Lines and ExpectSame can be used as for a walk.
  const WORD syntaxes[] = {SNMP_SYNTAX_OCTETS, SNMP_SYNTAX_OID, SNMP_SYNTAX_OCTETS, SNMP_SYNTAX_OCTETS};
  for (size_t i = 0; i < 4; ++i) got.entries.emplace_back(static_cast<DWORD>(i), 0, client->texts[i].second.c_str(), syntaxes[i]);
  ExpectSame(Lines(got), agent->Tool("snmpget", {".1.3.6.1.2.1.1.1.0", ".1.3.6.1.2.1.1.2.0", ".1.3.6.1.2.1.1.6.0",
                                                 ".1.3.6.1.2.1.2.2.1.2.1"}),
             "get");

  // One get-next: the subtree walk of an object type that is not an instance.
  auto next = Make<SnmpSubtreeWalk>();
  Run(*next, [&] { next->Start(1, "sysName"); });
  // The get above filled texts and not deliveries, so the walk's delivery is the first one.
  ASSERT_EQ(client->deliveries.size(), 1u);
  ExpectSame(Lines(client->deliveries[0]), agent->Tool("snmpgetnext", {".1.3.6.1.2.1.1.5"}), "get-next");
}

TEST_F(EngineRoad, SetOfSysContactIsReadBack) {
  auto set = Make<SnmpSetItem>();
  client->onSelect = [&](DWORD id) { set->EditItem(new TreeEntry(id, 0, "sysContact.0  root", SNMP_SYNTAX_OCTETS), FALSE); };
  CDWordArray ids;
  ids.Add(14);
  ASSERT_TRUE(road->Do([&] {
    const size_t before = client->Ends();
    set->SetItems(ids);
    set->SendSet("noc@lab.example");
    EXPECT_TRUE(client->WaitForEnd(before));
  }));
  EXPECT_TRUE(client->messages.empty()) << client->messages.front();
  ASSERT_EQ(client->texts.size(), 1u);
  EXPECT_EQ(client->texts[0], (std::pair<DWORD, std::string>(14, "sysContact.0  noc@lab.example")));
  // Read back with the tool, so the check does not rest on what the engine claims to have written.
  const std::vector<std::string> read = agent->Tool("snmpget", {".1.3.6.1.2.1.1.4.0"});
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(HexBytes(read[0].substr(read[0].find(' ') + 1)), "noc@lab.example");

  // A read-only variable: the agent's refusal is the operator's message.
  client->onSelect = [&](DWORD id) { set->EditItem(new TreeEntry(id, 0, "sysDescr.0  x", SNMP_SYNTAX_OCTETS), FALSE); };
  ASSERT_TRUE(road->Do([&] {
    const size_t before = client->Ends();
    set->SetItems(ids);
    set->SendSet("changed");
    EXPECT_TRUE(client->WaitForEnd(before));
  }));
  ASSERT_EQ(client->messages.size(), 1u);
  EXPECT_EQ(client->messages[0], Text(514)) << "SNMPv1 answers a read-only variable with noSuchName";
}

// An agent that answers every get-next with sysContact.0, whatever was asked.
class LoopingAgent {
 public:
  LoopingAgent() : thread_([this] { Serve(); }) {}
  // Serve looks at stop_ after each receive, which waits at most 50 ms, so the join returns soon.
  ~LoopingAgent() {
    stop_ = true;
    thread_.join();
  }
  uint16_t Port() const { return socket_.Port(); }
  int Answered() const { return answered_; }
  int Received() const { return received_; }
  // The transport's port, where answers go.
  void ReplyTo(uint16_t port) { replyPort_ = port; }

 private:
  void Serve() {
    const uint32_t contact[] = {1, 3, 6, 1, 2, 1, 1, 4, 0};
    const uint8_t text[] = {'l', 'o', 'o', 'p'};
    while (!stop_) {
      auto datagram = socket_.Receive(std::chrono::milliseconds(50));
      if (!datagram) continue;
      ++received_;
      ber::Message asked;
      if (ber::Decode(*datagram, asked) != ber::Status::Ok) continue;
      ber::Message answer;
      answer.community = asked.community;
      answer.pduType = ber::PduType::GetResponse;
      // A manager matches a response to its request by this id; with another one the answer would
      // not count as a reply to the walk.
      answer.requestId = asked.requestId;
      ber::VarBind b;
      b.name = answer.AddOid(contact);
      b.value.syntax = ber::Syntax::OctetString;
      b.value.octets = text;
      answer.bindings.push_back(b);
      std::vector<uint8_t> out;
      if (ber::Encode(answer, out) != ber::Status::Ok) continue;
      // Answers go to the port set by ReplyTo, not to the sender. While it is 0 nothing is sent,
      // so ReplyTo must come before the walk starts.
      if (replyPort_) socket_.SendTo(replyPort_, out);
      ++answered_;
    }
  }
  peers::LoopbackSocket socket_;
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  std::atomic<int> received_{0};
  std::atomic<uint16_t> replyPort_{0};
  // Must stay the last member: the thread starts during construction and uses the socket and the
  // atomics above at once.
  std::thread thread_;
};

TEST_F(EngineRoad, AnAgentAnsweringNamesOutOfOrderEndsTheWalkWithItsError) {
  CloseRoad();
  LoopingAgent looping;
  OpenRoad({looping.Port(), 2, 2});
  looping.ReplyTo(road->TrapPort());
  auto walk = Make<SnmpSubtreeWalk>();
  Run(*walk, [&] { walk->Start(1, "system"); });
  ASSERT_EQ(client->deliveries.size(), 1u) << (client->messages.empty() ? "" : client->messages[0]) << " answered "
                                           << looping.Answered() << " of " << looping.Received();
  ASSERT_EQ(client->deliveries[0].entries.size(), 1u) << "the first answer follows system, the second does not";
  EXPECT_EQ(std::string(client->deliveries[0].entries[0].text), "sysContact.0  loop");
  EXPECT_EQ(client->messages, std::vector<std::string>{Text(529)});
  // The first get-next asks after system and gets sysContact.0, which is kept. The second asks
  // after sysContact.0 and gets the same name again, which is not greater, so the walk stops there
  // and still delivers its one row.
  EXPECT_EQ(looping.Answered(), 2);
}

TEST_F(EngineRoad, AnAgentThatIsGoneEndsTheRequestByTimeOut) {
  CloseRoad();
  OpenRoad({agent->Port(), 1, 1});
  // Stopped only after the road has been opened with its port, so the request goes to a port that
  // was valid but no longer answers.
  agent->Stop();
  auto get = Make<SnmpGetItems>();
  client->onSelect = [&](DWORD id) { get->GetItem(new TreeEntry(id, 0, "sysName.0", SNMP_SYNTAX_OCTETS)); };
  CDWordArray ids;
  ids.Add(1);
  ASSERT_TRUE(road->Do([&] {
    const size_t before = client->Ends();
    get->SetItems(ids);
    EXPECT_TRUE(client->WaitForEnd(before));
  }));
  EXPECT_EQ(client->done, std::vector<WORD>{1});
  EXPECT_EQ(client->messages, std::vector<std::string>{Text(519)}) << "status 258";
  EXPECT_TRUE(client->texts.empty());
}

}  // namespace
