// The request engine against an agent of the test's own: walks by node and by subtree, gets,
// octet display, sets, the cookie check, refusals and the text of every status.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "box_answers.h"
#include "engine_fixture.h"
#include "engine_statuses.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_fixture.h"
#include "language_texts.h"
#include "netward_language.h"
#include "snmp_items.h"
#include "snmp_settings.h"
#include "snmp_walks.h"
#include "user_stat.h"
#include "win_session.h"

namespace {

using namespace engine_test;

// The arcs of the system group. Under appends arcs to a copy, so Under(kSystem, {4, 0}) gives
// 1.3.6.1.2.1.1.4.0 and leaves kSystem as it was.
const Name kSystem = {1, 3, 6, 1, 2, 1, 1};
Name Under(const Name& base, std::initializer_list<DWORD> more) {
  Name n = base;
  n.insert(n.end(), more);
  return n;
}
// The two zeros fill integer and number, the fields that come before bytes in Value, so that the
// string lands in bytes.
Value Text(const char* s) { return {SNMP_SYNTAX_OCTETS, 0, 0, s}; }
Value Int(LONG v) { return {SNMP_SYNTAX_INTEGER, v}; }

class EngineTest : public ::testing::Test {
 protected:
  // The ini goes to disk before ReadSnmpSettings is called. The language library was attached when
  // language_ was constructed, so here its success is only checked. The loopback address merely
  // completes the record: the client's requests are answered from the table.
  void SetUp() override {
    ini_.WriteIni(std::string("[SNMP]\ncommunity=public\nMIB=") + DEFAULT_BOOK + "\n");
    ASSERT_TRUE(language_.Attached()) << language_.Error();
    agentRecord_.reset(ReadSnmpSettings(1));
    const BYTE loopback[4] = {127, 0, 0, 1};
    agentRecord_->SetTransport(1);
    agentRecord_->SetAddress(new OctetString(loopback, 4));
    agentRecord_->SetName("router.lab");
    // The map sorts names arc by arc, which is the order get-next needs, so rows may be listed in
    // any order. After sysServices.0 (1.3.6.1.2.1.1.7.0) comes ifNumber.0 (1.3.6.1.2.1.2.1.0), the
    // first name outside system.
    agent.table = {
        {Under(kSystem, {1, 0}), Text("Tolvex test agent")},
        {Under(kSystem, {2, 0}), {SNMP_SYNTAX_OID, 0, 0, "", {1, 3, 6, 1, 4, 1, 8072}}},
        {Under(kSystem, {3, 0}), {SNMP_SYNTAX_TIMETICKS, 0, 360000}},
        {Under(kSystem, {4, 0}), Text("ops@example.net")},
        {Under(kSystem, {5, 0}), Text("router")},
        {Under(kSystem, {6, 0}), Text("lab")},
        {Under(kSystem, {7, 0}), Int(72)},
        {{1, 3, 6, 1, 2, 1, 2, 1, 0}, Int(2)},                      // ifNumber
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 1}, Int(1)},                // ifAdminStatus.1 up
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 2}, Int(2)},                // ifAdminStatus.2 down
        {{1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 1}, {SNMP_SYNTAX_COUNTER, 0, 1234}},  // ifInOctets.1
    };
  }
  // Builds an operation on the fixture's client and agent record. It gets raw pointers to both,
  // and as a local of the test body it is gone before those members are destroyed. A failed load
  // fails the test but still returns the object.
  template <class Op>
  std::unique_ptr<Op> Make() {
    BOOL ok = FALSE;
    auto op = std::make_unique<Op>(ok, &client, agentRecord_.get());
    EXPECT_TRUE(ok) << "the MIB loads for the operation";
    return op;
  }
  std::vector<std::string> Texts(const RecordingClient::Delivery& d) const {
    std::vector<std::string> out;
    for (const TreeEntry& e : d.entries) out.emplace_back(e.text);
    return out;
  }
  // Expected messages are looked up by number, so the tests do not depend on the wording. A
  // missing text becomes an empty string, since a std::string must not be built from null.
  static std::string Message(WORD number) {
    LPCSTR t = GetLanguageText(number);
    return t ? t : "";
  }

  // Members are built in this order and destroyed in reverse, so the session is there before
  // everything else in the fixture and outlives it.
  win::Session session;
  IniFixture ini_;
  NetwardLanguage language_;
  std::unique_ptr<UserStat> agentRecord_;
  RecordingClient client;
  TableAgent agent;
};

// A get-next walk over a whole group: every answer below the root becomes a line, and the first
// answer outside it ends the walk with a single delivery of all lines.
TEST_F(EngineTest, SubtreeWalkOfSystemDeliversEveryValueInOrder) {
  auto walk = Make<SnmpSubtreeWalk>();
  walk->Start(40, "system");
  // Start has already submitted its request, or Serve would find nothing to answer. Its name is
  // recorded only once the request is taken.
  EXPECT_EQ(client.submittedNames.size(), 0u);
  EXPECT_EQ(Serve(client, agent, *walk), 8) << "seven values and the answer that leaves system";
  ASSERT_EQ(client.deliveries.size(), 1u);
  const auto& d = client.deliveries[0];
  EXPECT_EQ(d.parentId, 40u);
  ASSERT_EQ(d.entries.size(), 7u);
  EXPECT_EQ(std::string(d.entries[0].text), "sysDescr.0  Tolvex test agent");
  EXPECT_EQ(d.entries[0].GetSyntax(), SNMP_SYNTAX_OCTETS);
  EXPECT_EQ(d.entries[0].hasChildren, 0);
  // Seven lines get the ids 11 to 17, so the last entry, index 6, has 11 + 6 = 17.
  EXPECT_EQ(d.entries[0].GetId(), 11u) << "ids count on from 10";
  EXPECT_EQ(d.entries[6].GetId(), 17u);
  EXPECT_EQ(std::string(d.entries[6].text), "sysServices.0  72");
  EXPECT_EQ(client.submittedNames.front(), "1.3.6.1.2.1.1") << "the first get-next asks for the root itself";
  EXPECT_TRUE(client.done.empty()) << "the view ends the operation once the lines are in";
  EXPECT_TRUE(client.messages.empty());

  // The same object walks again from a new root. Get-next from 1.3.6.1.2.1.1.5 gives sysName.0,
  // and the next answer, sysLocation.0, lies outside sysName, so one line is left.
  walk->Start(41, "sysName");  // a scalar object: its one instance
  Serve(client, agent, *walk);
  ASSERT_EQ(client.deliveries.size(), 2u);
  ASSERT_EQ(client.deliveries[1].entries.size(), 1u);
  EXPECT_EQ(std::string(client.deliveries[1].entries[0].text), "sysName.0  router");
}

// The node walk shows one level of the tree: inner nodes come from the MIB alone, while object
// types need the agent for their values.
TEST_F(EngineTest, NodeWalkMakesNodeLinesAndAsksEachObjectType) {
  auto walk = Make<SnmpNodeWalk>();
  walk->Start(1, "mib-2");  // only inner nodes below: delivered without a request
  EXPECT_TRUE(client.submittedNames.empty());
  ASSERT_EQ(client.deliveries.size(), 1u);
  const std::vector<std::string> groups = Texts(client.deliveries[0]);
  ASSERT_GE(groups.size(), 2u);
  EXPECT_EQ(groups[0], "system");
  EXPECT_EQ(groups[1], "interfaces");
  EXPECT_EQ(client.deliveries[0].entries[0].hasChildren, 1);
  EXPECT_EQ(client.deliveries[0].entries[0].GetSyntax(), 0);

  // The agent is needed now, as the children of system are object types with instances.
  walk->Start(12, "system");
  Serve(client, agent, *walk);
  ASSERT_EQ(client.deliveries.size(), 2u);
  const std::vector<std::string> lines = Texts(client.deliveries[1]);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "sysDescr.0  Tolvex test agent");
  EXPECT_EQ(lines[3], "sysContact.0  ops@example.net");
  EXPECT_EQ(client.submittedNames[0], "1.3.6.1.2.1.1.1") << "the first child, asked with get-next";
  EXPECT_EQ(client.submittedNames[1], "1.3.6.1.2.1.1.1.0") << "then from the answer on";

  // done holds one entry after three walks: the two that delivered lines did not call NotifyDone,
  // while this one, having nothing to deliver, must do so itself.
  walk->Start(13, "sysDescr.0");  // a node without children
  EXPECT_EQ(client.deliveries.size(), 2u);
  EXPECT_EQ(client.done, std::vector<WORD>{1}) << "it finishes without lines";
}

// Status 2 is how a v1 agent says that no name follows, so it is an ordinary end; any other status
// is an error.
TEST_F(EngineTest, NoSuchNameEndsAWalkWithWhatItHas) {
  // The name asked is the previous answer, not the one wanted. The refusal therefore comes after
  // sysContact.0 has been collected, which makes four lines: sysDescr.0 to sysContact.0.
  agent.errorFor = [](const Name& asked) { return asked == Name{1, 3, 6, 1, 2, 1, 1, 4, 0} ? 2 : 0; };
  auto walk = Make<SnmpSubtreeWalk>();
  walk->Start(1, "system");
  Serve(client, agent, *walk);
  ASSERT_EQ(client.deliveries.size(), 1u);
  EXPECT_EQ(client.deliveries[0].entries.size(), 4u);
  EXPECT_TRUE(client.messages.empty());

  // Index 7 is the arc after the seven of kSystem, so this matches 1.3.6.1.2.1.1.2.0. Two values
  // are already collected when status 5 arrives, and they are discarded: the delivery count stays
  // at the one from the first walk.
  agent.errorFor = [](const Name& asked) { return asked.size() == 9 && asked[7] == 2 ? 5 : 0; };
  walk->Start(1, "system");
  Serve(client, agent, *walk);
  EXPECT_EQ(client.deliveries.size(), 1u) << "another error drops what was collected";
  EXPECT_EQ(client.messages, std::vector<std::string>{Message(517)});
  EXPECT_EQ(client.done, std::vector<WORD>{1});
}

TEST_F(EngineTest, AnAgentThatAnswersANameThatDoesNotFollowEndsTheWalk) {
  // The faulty agent answers sysContact.0 for everything after it: without the check the walk
  // would go round for ever.
  const Name contact = Under(kSystem, {4, 0});
  // Names before sysContact.0 get their right answer. Asking from sysContact.0 itself returns
  // sysContact.0 again, which does not come after the name asked. The lambda refers to the local
  // contact, so it must not be called once this test has ended.
  agent.answerInstead = [&](const Name& asked, Name* answer) {
    if (asked < contact) return false;
    *answer = contact;
    return true;
  };
  // Both kinds of walk must make the check, so each runs against the same agent with the
  // deliveries and messages emptied first.
  for (int kind = 0; kind < 2; ++kind) {
    client.deliveries.clear();
    client.messages.clear();
    std::unique_ptr<SnmpWalkBase> owner;
    int answered = 0;
    if (kind == 0) {
      auto walk = Make<SnmpSubtreeWalk>();
      walk->Start(1, "system");
      // The limit of 100 turns a walk that never ends into a failed expectation instead of a test
      // that hangs.
      answered = Serve(client, agent, *walk, 100);
    } else {
      auto walk = Make<SnmpNodeWalk>();
      walk->Start(1, "system");
      answered = Serve(client, agent, *walk, 100);
    }
    EXPECT_LT(answered, 100) << kind;
    // Unlike an error status from the agent, this end gives a message and still delivers the lines
    // collected so far.
    EXPECT_EQ(client.messages, std::vector<std::string>{Message(529)}) << kind;
    ASSERT_EQ(client.deliveries.size(), 1u) << kind;
    EXPECT_EQ(client.deliveries[0].entries.size(), 4u) << "what came before stays" << kind;
  }
}

// An operation accepts only the reply whose cookie matches its current request, yet it must free
// the handle of each reply it is given, including those it drops.
TEST_F(EngineTest, RepliesWithAnotherCookieAreDroppedAndFreed) {
  auto get = Make<SnmpGetItems>();
  // Stands in for the view, which answers SelectNextItem by handing over the line. Item 5 still
  // shows an old value and item 6 has a name alone; both must lead to a get of the instance.
  client.onSelect = [&](DWORD id) {
    get->GetItem(new TreeEntry(id, 0, id == 5 ? "sysName.0  x" : "sysLocation.0", SNMP_SYNTAX_OCTETS));
  };
  CDWordArray ids;
  ids.Add(5);
  ids.Add(6);
  get->SetItems(ids);
  const WORD first = client.pendingCookie;
  auto request = client.Take();
  ASSERT_TRUE(request);
  // Each call of Answer makes a handle of its own. One request is answered three times here
  // because OnReply takes over every handle passed to it.
  HGLOBAL late = agent.Answer(*request);
  get->OnReply(static_cast<WORD>(first - 1), late);  // an older request's answer
  EXPECT_TRUE(client.texts.empty());
  EXPECT_EQ(get->Cookie(), first);

  HGLOBAL answer = agent.Answer(*request), copy = agent.Answer(*request);
  // The accepted reply updates item 5 and at once submits the request for item 6, so from here on
  // the first cookie is out of date.
  get->OnReply(first, answer);
  ASSERT_EQ(client.texts.size(), 1u);
  EXPECT_EQ(client.texts[0], (std::pair<DWORD, std::string>(5, "sysName.0  router")));
  EXPECT_NE(client.pendingCookie, first) << "the next item's request has a cookie of its own";
  get->OnReply(first, copy);  // a late copy of the same answer
  EXPECT_EQ(client.texts.size(), 1u);
  // Failures go through the same cookie check: item 6 is still waiting and must not be ended by a
  // status meant for item 5.
  get->OnFailure(first, 258);
  EXPECT_TRUE(client.messages.empty()) << "a failure of an ended request changes nothing";
  Serve(client, agent, *get);
  ASSERT_EQ(client.texts.size(), 2u);
  EXPECT_EQ(client.done, std::vector<WORD>{1});
  EXPECT_EQ(session.HandleReport(win::Session::Leaks::Lasting), "") << "every handle was given back";
}

// An empty reply, a short one and one of forty equal bytes must all end the walk in the same way,
// with one message and one NotifyDone.
TEST_F(EngineTest, RepliesThatDoNotDecodeEndTheOperationWithTheirStatus) {
  auto walk = Make<SnmpSubtreeWalk>();
  const std::vector<std::vector<BYTE>> broken = {{}, {0x30, 0x82, 0xFF, 0xFF, 0x02}, std::vector<BYTE>(40, 0xA5)};
  for (const std::vector<BYTE>& bytes : broken) {
    client.messages.clear();
    walk->Start(1, "system");
    // Takes the request out of the client without answering it; the reply is built by hand below.
    client.Take();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, static_cast<DWORD>(bytes.size()));
    // A block of no bytes has no memory to lock, so the lock, the copy and the unlock are skipped
    // for it.
    if (!bytes.empty()) std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    if (!bytes.empty()) GlobalUnlock(h);
    // The cookie is the current one, so the reply passes the cookie check and fails only at
    // decoding.
    walk->OnReply(client.pendingCookie, h);
    EXPECT_EQ(client.messages, std::vector<std::string>{Message(518)}) << bytes.size() << " bytes";
    EXPECT_FALSE(walk->Waiting());
  }
  EXPECT_TRUE(client.deliveries.empty()) << "nothing was delivered from them";
  EXPECT_EQ(client.done.size(), broken.size());
  EXPECT_EQ(session.HandleReport(win::Session::Leaks::Lasting), "") << "every handle was given back";
}

// Items are handled strictly one at a time: the next line is selected only when the one before it
// is done, and an error leaves the rest untouched.
TEST_F(EngineTest, GetItemsAsksOneAfterAnotherAndStopsAtAnError) {
  agent.errorFor = [](const Name& asked) { return asked == Name{1, 3, 6, 1, 2, 1, 1, 6, 0} ? 5 : 0; };
  auto get = Make<SnmpGetItems>();
  const char* names[] = {"", "sysDescr.0  old", "sysLocation.0", "sysName.0", "system"};
  // The id serves as the index into names, with an unused entry at 0. Id 4 is an inner node with
  // children and no syntax, so there is nothing to get for it.
  client.onSelect = [&](DWORD id) { get->GetItem(new TreeEntry(id, id == 4, names[id], id == 4 ? 0 : SNMP_SYNTAX_OCTETS)); };
  // RequestItems only asks the view for its selection; the work begins when SetItems brings the
  // ids.
  get->RequestItems();
  EXPECT_EQ(client.selectedAsked, 1);
  CDWordArray ids;
  for (DWORD id : {4, 1, 2, 3}) ids.Add(id);
  get->SetItems(ids);
  Serve(client, agent, *get);
  EXPECT_EQ(client.selected, (std::vector<DWORD>{4, 1, 2})) << "the node is skipped, the third is not asked";
  // The name asked is the text before the two spaces, so the old value of sysDescr.0 plays no part
  // in the request.
  EXPECT_EQ(client.submittedNames, (std::vector<std::string>{"1.3.6.1.2.1.1.1.0", "1.3.6.1.2.1.1.6.0"}));
  ASSERT_EQ(client.texts.size(), 1u);
  EXPECT_EQ(client.texts[0].second, "sysDescr.0  Tolvex test agent");
  EXPECT_EQ(client.messages, std::vector<std::string>{Message(517)});
  EXPECT_EQ(client.done, std::vector<WORD>{1});

  get->SetItems(CDWordArray());
  EXPECT_EQ(client.done.size(), 2u) << "no items ends at once";
}

// Toggling works on the text of the line alone, so each SetItems finishes without Serve being
// called.
TEST_F(EngineTest, ToggleOctetsSwitchesBetweenCharactersAndHex) {
  auto get = Make<SnmpGetItems>();
  std::string shown = "sysName.0  router";
  // shown is captured by reference, so assigning to it below changes the line that the next
  // SetItems sees.
  client.onSelect = [&](DWORD id) { get->ToggleOctets(new TreeEntry(id, 0, shown.c_str(), SNMP_SYNTAX_OCTETS)); };
  CDWordArray ids;
  ids.Add(9);
  get->SetItems(ids);
  ASSERT_EQ(client.texts.size(), 1u);
  EXPECT_EQ(client.texts[0].second, "sysName.0  72:6f:75:74:65:72");
  shown = client.texts[0].second;
  get->SetItems(ids);
  EXPECT_EQ(client.texts.back().second, "sysName.0  router");
  EXPECT_TRUE(client.submittedNames.empty()) << "no request";

  shown = "sysServices.0  72";  // not an octet string: unchanged
  client.onSelect = [&](DWORD id) { get->ToggleOctets(new TreeEntry(id, 0, shown.c_str(), SNMP_SYNTAX_INTEGER)); };
  get->SetItems(ids);
  EXPECT_EQ(client.texts.size(), 2u);
  // One NotifyDone for each of the three SetItems calls: a line left unchanged ends the operation
  // too.
  EXPECT_EQ(client.done.size(), 3u);
}

// A set goes through select, edit, send and read back, and covers the list editor, the plain
// editor, a refusal by the agent and text that does not parse.
TEST_F(EngineTest, SetOffersTheEnumerationAndReadsTheNewValueBack) {
  auto set = Make<SnmpSetItem>();
  client.onSelect = [&](DWORD id) { set->EditItem(new TreeEntry(id, 0, "ifAdminStatus.2  down(2)", SNMP_SYNTAX_INTEGER), FALSE); };
  set->RequestItem();
  EXPECT_EQ(client.currentAsked, 1);
  CDWordArray ids;
  ids.Add(30);
  set->SetItems(ids);
  ASSERT_EQ(client.listEdits.size(), 1u);
  const auto& [initial, labels] = client.listEdits[0];
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0], "up(1)");
  // initial is an index into labels and is found from the value in the line's text.
  EXPECT_EQ(labels[initial], "down(2)") << "the current value is preselected";
  set->SendSet("up(1)");
  Serve(client, agent, *set);
  ASSERT_EQ(client.texts.size(), 1u);
  EXPECT_EQ(client.texts[0], (std::pair<DWORD, std::string>(30, "ifAdminStatus.2  up(1)")));
  // The label chosen was up(1), and the number 1 is what reached the table.
  EXPECT_EQ((agent.table[Name{1, 3, 6, 1, 2, 1, 2, 2, 1, 7, 2}].integer), 1);
  EXPECT_EQ(client.done, std::vector<WORD>{1});

  // Plain editing of a text; a refusal by the agent is reported.
  client.onSelect = [&](DWORD id) { set->EditItem(new TreeEntry(id, 0, "sysContact.0  ops@example.net", SNMP_SYNTAX_OCTETS), FALSE); };
  set->SetItems(ids);
  EXPECT_EQ(client.plainEdits, 1);
  set->SendSet("noc@example.net");
  Serve(client, agent, *set);
  EXPECT_EQ(client.texts.back().second, "sysContact.0  noc@example.net");
  // Every request is now refused with status 4, so the set fails whatever name it carries.
  agent.errorFor = [](const Name&) { return 4; };
  set->SetItems(ids);
  set->SendSet("x");
  Serve(client, agent, *set);
  EXPECT_EQ(client.messages.back(), Message(516));
  agent.errorFor = nullptr;

  // Text that is no value of the syntax: the parser's message, no request.
  client.onSelect = [&](DWORD id) { set->EditItem(new TreeEntry(id, 0, "sysServices.0  72", SNMP_SYNTAX_INTEGER), TRUE); };
  set->SetItems(ids);
  // Counted after the editor is open, so that the comparison covers SendSet alone.
  const size_t sent = client.submittedNames.size();
  set->SendSet("seventy");
  EXPECT_EQ(client.submittedNames.size(), sent);
  EXPECT_NE(client.messages.back().find("seventy"), std::string::npos);

  CDWordArray two;
  two.Add(1);
  two.Add(2);
  const size_t ended = client.done.size();
  set->SetItems(two);
  EXPECT_EQ(client.done.size(), ended + 1) << "a set takes exactly one line";
}

// An operation can fail at submission or later through OnFailure. Both must end it and show
// exactly one text.
TEST_F(EngineTest, RefusedSubmissionsAndFailuresTellTheirStatus) {
  auto get = Make<SnmpGetItems>();
  client.onSelect = [&](DWORD id) { get->GetItem(new TreeEntry(id, 0, "sysName.0", SNMP_SYNTAX_OCTETS)); };
  CDWordArray ids;
  ids.Add(3);
  // messages is not cleared between the rounds, so the texts for -1 and -2 are compared together
  // below, in order.
  for (LRESULT refusal : {-1, -2}) {
    client.submitResult = refusal;
    get->SetItems(ids);
    EXPECT_FALSE(get->Waiting());
  }
  EXPECT_EQ(client.messages, (std::vector<std::string>{Message(523), Message(526)}));
  client.submitResult = 0;

  // Every status that can end an operation has a text of its own.
  for (DWORD status : {1u, 2u, 3u, 4u, 5u, 257u, 258u, 261u, 262u, 263u, 264u, 266u, 337u, 338u, 339u, 341u}) {
    client.messages.clear();
    get->SetItems(ids);
    // Only a waiting operation acts on a failure, so the check makes sure that OnFailure has a
    // request to end.
    ASSERT_TRUE(get->Waiting());
    get->OnFailure(client.pendingCookie, status);
    // Empties the client's slot, so that the next round starts with no request left over.
    client.Take();
    ASSERT_EQ(client.messages.size(), 1u) << status;
    EXPECT_FALSE(client.messages[0].empty()) << status;
    EXPECT_EQ(client.messages[0], Message(StatusTextNumber(status))) << status;
  }
  EXPECT_EQ(StatusTextNumber(264), 527) << "a lost reply is not an internal error";

  // Anything else is the module's internal error.
  hubx::Reset();
  ASSERT_TRUE(hostobjects::RegisterHostClasses());
  {
    // Records message boxes while it lives: an internal error goes to a box and not to
    // ShowMessage, which is why messages stays empty.
    fw_test::BoxAnswers answers;
    client.messages.clear();
    get->SetItems(ids);
    get->OnFailure(client.pendingCookie, 0x10002);
    client.Take();
    EXPECT_TRUE(client.messages.empty());
    ASSERT_EQ(answers.boxes.size(), 1u);
    bool mentioned = false;
    for (const std::string& t : answers.boxes[0].texts)
      mentioned |= t.find(Message(525)) != std::string::npos && t.find("8452") != std::string::npos;
    EXPECT_TRUE(mentioned);
  }
  hostobjects::ShutDownHostClasses();
  hubx::DispatchPosts();
  hubx::Reset();
}

}  // namespace
