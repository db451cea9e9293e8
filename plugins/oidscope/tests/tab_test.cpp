// "SNMP TAB" against the test's own "SNMP Server" answering as an agent of the test, with the
// default compiled MIB, on the driven clock.
#include "tab_fixture.h"

namespace oidscope_test {
namespace {

// Follows one table through its life: GETNEXT requests find the row indexes, GET requests fetch
// each row's columns, then one poller per row takes over until the table is destroyed.
TEST_F(Tab, DiscoversWalksAndPollsTheRowsAndOpensItsWindow) {
  const DWORD t = Create("ifTable");
  ASSERT_NE(t, 0u);
  SnmpTabObject& table = *Table(t);
  EXPECT_EQ(table.Entry(), kIfEntry) << "the table names its entry";
  EXPECT_EQ(table.Columns().size(), kIfColumns);
  EXPECT_EQ(To(t, OM_TAB_GET_MODE), 1) << "discovering";
  AnswerAndOpen(IfTable({1, 2, 7}));
  // The indexes come from the names the agent returns, so the gap stays: the third row is index 7,
  // not 3, and its first cell reads 1 * 100 + 7.
  ASSERT_EQ(table.Rows(), (std::vector<Arcs>{{1}, {2}, {7}}));
  EXPECT_EQ(table.State(), TabState::Polling);
  EXPECT_EQ(created, (std::vector<LPARAM>{1})) << "the creator heard of the table once";
  EXPECT_EQ(Opened(), 1u);
  EXPECT_EQ(TakeText(To(t, om::object::OM_GET_NAME)), "router - ifEntry") << "named for agent and entry";
  EXPECT_EQ(To(t, view::OM_VIEW_GET_ROW_COUNT), 3);
  EXPECT_EQ(To(t, view::OM_VIEW_GET_COLUMN_COUNT), 22);
  EXPECT_STREQ(reinterpret_cast<const char*>(To(t, view::OM_VIEW_GET_COLUMN_TITLE, 1)), "ifDescr");
  EXPECT_EQ(CellText(t, 2, 0), "107") << "ifIndex of the third row";
  EXPECT_EQ(CellText(t, 0, 1), "201");
  EXPECT_EQ(CellText(t, 3, 0), "text 263") << "beyond the grid";
  const DWORD poller = table.PollerOf(0, 0);
  EXPECT_NE(poller, 0u);
  EXPECT_EQ(table.PollerOf(0, 21), poller) << "one poller for the whole row";
  EXPECT_NE(table.PollerOf(1, 0), poller);

  // The pollers poll at the table's interval (1100 ms = 20 ticks); the table repaints.
  const size_t before = submitted.size();
  // 1200 ms is longer than one polling interval and shorter than two, so the three row pollers add
  // exactly three requests.
  Run(1200);
  EXPECT_EQ(submitted.size(), before + 3) << "each row poller asked once";
  AgentTable changed = IfTable({1, 2, 7});
  changed[{1, 3, 6, 1, 2, 1, 2, 2, 1, 10, 2}] = 424242;
  Answer(changed);
  EXPECT_EQ(CellText(t, 1, 9), "424242");
  EXPECT_GT(std::count_if(windowMessages.begin(), windowMessages.end(),
                          [](auto& m) { return m.first == brwin::OM_BRWIN_REFRESH; }),
            0);
  // The variable is both input and output: it holds the row number for the call and the colour
  // afterwards. It therefore has to be set to 1 again before the second query.
  DWORD row = 1;
  EXPECT_EQ(To(t, view::OM_VIEW_GET_COLOR, 1, reinterpret_cast<LPARAM>(&row)), 1);
  // A COLORREF keeps red in its low byte, so "255 0 0" becomes 0x0000FF.
  EXPECT_EQ(row, 0x0000FFu) << "normalForeground from the INI file";
  row = 1;
  EXPECT_EQ(To(t, view::OM_VIEW_GET_COLOR, 2, reinterpret_cast<LPARAM>(&row)), 0) << "not set";
  EXPECT_TRUE(Boxes().empty());

  To(t, view::OM_VIEW_LAST_ROW);
  EXPECT_EQ(To(t, view::OM_VIEW_GET_ROW_NUMBER), 3);
  EXPECT_EQ(To(t, view::OM_VIEW_NEXT_ROW), 0) << "already at the last row";
  EXPECT_EQ(To(t, view::OM_VIEW_PREV_ROW), 1);
  To(t, view::OM_VIEW_FIRST_ROW);
  EXPECT_EQ(To(t, view::OM_VIEW_PREV_ROW), 0);
  // The address is copied because originId is changed below. Changed through the returned pointer,
  // the table's own address could change with it and the mismatch would go unnoticed.
  TypedAddress address = *reinterpret_cast<const TypedAddress*>(To(t, OM_TAB_GET_ADDRESS));
  EXPECT_EQ(address.ClassName(), "IP Address");
  EXPECT_EQ(To(t, OM_TAB_MATCH_ADDRESS, reinterpret_cast<LPARAM>(&address)), 1);
  address.originId = 9;
  EXPECT_EQ(To(t, OM_TAB_MATCH_ADDRESS, reinterpret_cast<LPARAM>(&address)), 0) << "all 68 bytes count";
  EXPECT_EQ(To(t, OM_TAB_MATCH_ADDRESS, 0), 0);

  To(t, om::object::OM_DESTROY);
  Settle();
  const size_t after = submitted.size();
  Run(5000);
  EXPECT_EQ(submitted.size(), after) << "destroyed with its pollers and timers";
}

TEST_F(Tab, AColumnNamesItsEntry) {
  const DWORD t = Create("ifInOctets");
  ASSERT_NE(t, 0u);
  EXPECT_EQ(Table(t)->Entry(), kIfEntry) << "a column names its entry";
  To(t, om::object::OM_DESTROY);
}

// Answer() checks names before size, so the first GET with 22 bindings fails on ifType with
// noSuchName and not with tooBig. Without that column 21 remain, then 21 / 2 = 10, then 10 / 2 =
// 5, which is just within the limit and passes.
TEST_F(Tab, TooBigHalvesTheRequestAndNoSuchNameMarksOnlyItsColumn) {
  const DWORD t = Create("ifEntry");
  ASSERT_NE(t, 0u);
  tooBigAbove = 5;
  AgentTable agent = IfTable({3});
  agent.erase({1, 3, 6, 1, 2, 1, 2, 2, 1, 3, 3});  // no ifType for the row
  AnswerAndOpen(agent);
  SnmpTabObject& table = *Table(t);
  ASSERT_EQ(table.Rows().size(), 1u);
  std::vector<size_t> sizes;
  // Only the table's own GETs are counted: the walk uses GETNEXT, and the sender test leaves out
  // requests made by other objects such as the pollers.
  for (const auto& s : submitted)
    if (s.request->GetPduType() == SNMP_PDU_GET && s.sender == t) sizes.push_back(s.request->GetVarCount());
  ASSERT_GE(sizes.size(), 4u);
  EXPECT_EQ(std::vector<size_t>(sizes.begin(), sizes.begin() + 4), (std::vector<size_t>{22, 21, 10, 5}))
      << "noSuchName takes ifType out; then halved until it fits";
  EXPECT_EQ(table.StatusOf(0, 2), 2u) << "ifType: noSuchName";
  EXPECT_EQ(CellText(t, 0, 2), "text 265");
  for (DWORD c = 0; c < kIfColumns; ++c)
    if (c != 2) {
      EXPECT_NE(table.PollerOf(0, c), 0u) << "column " << c + 1;
    }
  To(t, om::object::OM_DESTROY);
}

TEST_F(Tab, AnEmptyTableShowsOneStatusLine) {
  const DWORD t = Create("ifTable");
  // The agent still has a later name, so GETNEXT succeeds with one outside the entry. The table
  // must take that as the end of the walk, just as it would a noSuchName.
  AnswerAndOpen(AgentTable{{{1, 3, 6, 1, 2, 1, 2, 3, 0}, 1}});  // nothing under ifEntry
  ASSERT_EQ(Table(t)->Rows().size(), 1u);
  EXPECT_EQ(CellText(t, 0, 0), "text 271");
  EXPECT_EQ(created, (std::vector<LPARAM>{1}));
  To(t, om::object::OM_DESTROY);
}

// Replies that would have the table walk or ask for ever are refused as the agent's fault.
TEST_F(Tab, RepliesThatBreakTheProtocolEndTheWalkWithAStatus) {
  struct Case {
    const char* what;
    std::function<void(size_t)> reply;
  };
  const Case cases[] = {
      {"no binding", [this](size_t i) { ReplyWithoutBindings(i); }},
      {"the name asked for", [this](size_t i) {
         // GETNEXT must answer with a later name. Echoing the name asked for, here the entry
         // followed by 0, would make the walk repeat one request for ever.
         Reply(i, {Binding({1, 3, 6, 1, 2, 1, 2, 2, 1, 0}, SNMP_SYNTAX_INTEGER, new Integer(1))});
       }},
      {"a name before the one asked for", [this](size_t i) {
         // Index 5 is a valid first row and makes the walk ask on; index 4 then lies before it and
         // would lead the walk back over names already passed.
         Reply(i, {Binding({1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 5}, SNMP_SYNTAX_INTEGER, new Integer(1))});
         Reply(i + 1, {Binding({1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 4}, SNMP_SYNTAX_INTEGER, new Integer(1))});
       }},
  };
  for (const Case& c : cases) {
    const DWORD t = Create("ifTable");
    ASSERT_NE(t, 0u);
    const size_t first = submitted.size() - 1;
    const size_t before = submitted.size();
    c.reply(first);
    Run(55 * 40);
    // One more request is allowed because of the last case, whose first reply is good and is
    // followed by a second question.
    EXPECT_LE(submitted.size(), before + 1) << c.what << ": nothing more asked";
    ASSERT_EQ(Table(t)->Rows().size(), 1u) << c.what;
    EXPECT_TRUE(Table(t)->Rows()[0].empty()) << c.what << ": a status line";
    EXPECT_EQ(CellText(t, 0, 0), "text 296") << c.what;
    To(t, om::object::OM_DESTROY);
    Settle();
    answered_ = submitted.size();
  }
}

TEST_F(Tab, AWildErrorIndexMarksTheRowAndTheSweepGoesOn) {
  const DWORD t = Create("ifTable");
  const AgentTable agent = IfTable({1, 2});
  Answer(agent, 3);  // the walk: rows 1, 2 and the end
  Settle();
  ASSERT_EQ(submitted.back().request->GetPduType(), SNMP_PDU_GET);
  // The request has at most 22 bindings, so index 99 points at none of them. No single column can
  // be taken out, and the whole row gets the status. answered_ moves on so that Answer() continues
  // with the next request.
  Reply(answered_++, {}, 2, 99);
  Answer(agent);
  Run(55 * 40);
  SnmpTabObject& table = *Table(t);
  EXPECT_EQ(table.StatusOf(0, 0), 342u);
  EXPECT_EQ(CellText(t, 0, 5), "text 296");
  EXPECT_NE(table.PollerOf(1, 0), 0u) << "the next row was fetched";
  To(t, om::object::OM_DESTROY);
}

TEST_F(Tab, AnAgentStoppedMidWalkEndsInATimeOutStatusAndALateReplyIsDropped) {
  const DWORD t = Create("ifTable");
  Answer(IfTable({1, 2}), 1);
  const size_t pending = submitted.size() - 1;
  Run(125000);  // the watchdog gives the request up after 60 s, seen on its next tick
  EXPECT_EQ(submitted.size(), pending + 1) << "nothing asked again";
  SnmpTabObject& table = *Table(t);
  ASSERT_EQ(table.Rows().size(), 1u);
  EXPECT_EQ(CellText(t, 0, 0), "text 269");
  EXPECT_EQ(created, (std::vector<LPARAM>{1})) << "the window shows the status";
  // The reply is well formed and would have added row 2 during the walk; it has to be dropped
  // because the table has already given that request up.
  Reply(pending, {Binding({1, 3, 6, 1, 2, 1, 2, 2, 1, 1, 2}, SNMP_SYNTAX_INTEGER, new Integer(2))});
  EXPECT_EQ(table.Rows().size(), 1u) << "the late reply is dropped";
  To(t, om::object::OM_DESTROY);
}

TEST_F(Tab, ATransportFailureShowsItsStatus) {
  const DWORD t = Create("ifTable");
  Fail(submitted.size() - 1, 258);
  Run(55 * 40);
  EXPECT_EQ(CellText(t, 0, 0), "text 269");
  To(t, om::object::OM_DESTROY);
}

TEST_F(Tab, ANameWithoutColumnsOrAMissingViewerFailsCreationAndTheCreatorHearsFailure) {
  EXPECT_EQ(Create("transmission"), 0u) << "nothing below the name has a syntax";
  EXPECT_EQ(Create("noSuchThing"), 0u);
  // The viewer's class goes last: without it the two names above would fail for this reason too,
  // and their own would no longer be tested.
  To(FindClass("Viewer data support"), om::classobj::OM_SHUT_DOWN_CLASS);
  EXPECT_EQ(Create("ifTable"), 0u);
  Settle();
  EXPECT_EQ(created, (std::vector<LPARAM>{0, 0, 0})) << "failure is never reported as success";
  EXPECT_TRUE(submitted.empty());
}

TEST_F(Tab, RowsThatAppearAndDisappearComeWithTheRefresh) {
  const DWORD t = Create("ifTable", AgentSettings(1100, 3));
  AnswerAndOpen(IfTable({1, 2}));
  SnmpTabObject& table = *Table(t);
  ASSERT_EQ(table.Rows().size(), 2u);
  const size_t opened = Opened();
  // Three polling ticks repaint; the fourth rediscovers.
  AgentTable now = IfTable({2, 5, 9});
  // The agent has already lost row 1 and gained 5 and 9, but polling only asks for rows already
  // known. The table keeps its two rows until the fourth tick starts a new walk.
  for (int tick = 0; tick < 3; ++tick) {
    Run(1100);
    Answer(now);
    EXPECT_EQ(table.Rows().size(), 2u) << "tick " << tick + 1;
  }
  Run(1100);
  AnswerAndOpen(now);
  EXPECT_EQ(table.Rows(), (std::vector<Arcs>{{2}, {5}, {9}}));
  EXPECT_EQ(CellText(t, 2, 0), "109");
  EXPECT_EQ(Opened(), opened) << "the open window is repainted, not opened again";
  To(t, om::object::OM_DESTROY);
}

TEST_F(Tab, TheWindowsHoldKeepsTheTablesOwnMode) {
  const DWORD t = Create("ifTable");
  EXPECT_EQ(To(t, OM_TAB_GET_MODE), 1);
  // Mode 256 covers the table's own mode without replacing it: GET_MODE reports the hold, the walk
  // goes on underneath, and setting 0 uncovers mode 1 again.
  EXPECT_EQ(To(t, OM_TAB_SET_MODE, 256), 1);
  EXPECT_EQ(To(t, OM_TAB_GET_MODE), 256);
  EXPECT_EQ(To(t, view::OM_VIEW_IS_IDLE), 1);
  Answer(IfTable({1}), 1);  // the walk goes on under the hold
  EXPECT_EQ(Table(t)->Rows().size(), 1u);
  EXPECT_EQ(To(t, OM_TAB_SET_MODE, 0), 1);
  EXPECT_EQ(To(t, OM_TAB_GET_MODE), 1) << "still discovering once the window lets go";
  AnswerAndOpen(IfTable({1}));
  EXPECT_EQ(To(t, OM_TAB_GET_MODE), 0);
  To(t, om::object::OM_DESTROY);
}

// The three extra tries belong to outgoing requests only: 2 becomes 5 there and 4 becomes 7. Were
// the sum stored in the settings, each reading and writing back would add three more.
TEST_F(Tab, SettingsReachThePollersAndRetriesDoNotCreep) {
  const DWORD t = Create("ifTable", AgentSettings(1100, 0, 2));
  EXPECT_EQ(submitted.back().request->retries, 5) << "the table adds three tries to its requests";
  AnswerAndOpen(IfTable({1}));
  auto settings = [&] {
    const auto h = static_cast<HGLOBAL>(LOWORD(To(t, OM_TAB_GET_SETTINGS)));
    std::unique_ptr<UserStat> s(static_cast<UserStat*>(LoadObjectFromMemory(h, TRUE)));
    return s;
  };
  std::unique_ptr<UserStat> s = settings();
  EXPECT_EQ(s->GetRetries(), 2) << "the operator's count is kept";
  s->SetRetries(4);
  s->SetPolling(2200);
  s->SetCommunity(new OctetString(reinterpret_cast<const BYTE*>("other"), 5));
  EXPECT_EQ(To(t, OM_TAB_SET_SETTINGS, static_cast<LPARAM>(Stored(*s))), 1);
  EXPECT_EQ(settings()->GetRetries(), 4);
  const size_t before = submitted.size();
  // Just over the new interval of 2200 ms. The request checked next is a poll, so the changed
  // settings must have reached the poller that already existed.
  Run(2300);
  ASSERT_GT(submitted.size(), before);
  const SnmpReq& polled = *submitted.back().request;
  EXPECT_EQ(polled.retries, 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(polled.community->GetData()), polled.community->GetLength()),
            "other");
  EXPECT_EQ(To(t, OM_TAB_SET_SETTINGS, 0), 0);
  To(t, om::object::OM_DESTROY);
}

TEST_F(Tab, AnInactiveContextShowsItsStatusAndAnActiveOneRefreshes) {
  const DWORD t = Create("ifTable");
  AnswerAndOpen(IfTable({1, 2}));
  // The host's notifications of the watched context object.
  GSend(HUBX_REGISTRY_ID, t, OM_OBJECT_STATE_CHANGED, 0, 3);
  Run(55 * 40);
  EXPECT_EQ(CellText(t, 0, 0), "text 295");
  const size_t before = submitted.size();
  // More than two polling intervals pass, so a poller still running would have asked.
  Run(3000);
  EXPECT_EQ(submitted.size(), before) << "inactive: nothing polled";
  // Being active again starts a new discovery, so the agent has to answer from the walk onwards
  // before rows replace the status line.
  GSend(HUBX_REGISTRY_ID, t, OM_OBJECT_STATE_CHANGED, 0, 2);
  AnswerAndOpen(IfTable({1, 2}));
  EXPECT_EQ(Table(t)->Rows().size(), 2u);
  EXPECT_EQ(CellText(t, 1, 0), "102");
  EXPECT_EQ(Opened(), 1u);
  To(t, om::object::OM_DESTROY);
}

TEST_F(Tab, SavedWithItsWindowAndLoadedItWaitsForTheStartThenRediscovers) {
  ASSERT_TRUE(IsValidObjectId(REGISTERCLASSQVARCHIVE()));
  const std::string path = (dir_ / "TABLE.ARC").string();
  const DWORD t = Create("ifInOctets", AgentSettings(1100, 0, 2));
  EXPECT_EQ(To(t, om::object::OM_IS_PERSISTENT), 0) << "still walking, no window to write: not on the desktop";
  AnswerAndOpen(IfTable({1, 2}));
  ASSERT_EQ(Opened(), 1u);
  EXPECT_EQ(To(t, om::object::OM_IS_PERSISTENT), 1) << "kept with its window";
  ASSERT_TRUE(SaveClassInstances(kTabClassName, reinterpret_cast<LPARAM>(path.c_str())));
  // The original table and its window have to go before loading, since the search by name below
  // must find the loaded table and not this one.
  To(t, om::object::OM_DESTROY);
  To(FindInstanceByNameInClass(FindClass("SNMP browser"), ""), om::object::OM_DESTROY);
  Settle();
  answered_ = submitted.size();

  ASSERT_TRUE(LoadArchive(reinterpret_cast<LPARAM>(path.c_str())));
  const DWORD loaded = FindInstanceByName(kTabClassName, "router - ifEntry");
  ASSERT_TRUE(IsValidObjectId(loaded));
  SnmpTabObject& table = *Table(loaded);
  EXPECT_EQ(table.State(), TabState::Waiting);
  EXPECT_EQ(table.Entry(), kIfEntry) << "the root text was kept up to its first dot";
  EXPECT_EQ(table.Settings()->GetRetries(), 2) << "the stored settings are the operator's";
  Run(3000);
  EXPECT_EQ(submitted.size(), answered_) << "nothing asked before the start";
  EXPECT_EQ(To(loaded, view::OM_VIEW_START), 0) << "rediscovering";
  // Row 3 was not there when the table was saved, so its appearance proves a new walk rather than
  // rows restored from the archive.
  AnswerAndOpen(IfTable({1, 2, 3}));
  Run(5000);
  EXPECT_EQ(table.Rows().size(), 3u);
  // The one opening counted is that of the original table before it was saved; the loaded one must
  // add none.
  EXPECT_EQ(Opened(), 1u) << "the loaded window is repainted, not opened again";
  EXPECT_EQ(table.State(), TabState::Polling);
  EXPECT_EQ(To(loaded, view::OM_VIEW_START), 1);
  To(loaded, om::object::OM_DESTROY);
  // The archive class was registered by this test and not by SetUp(), so it is shut down here as
  // well.
  To(FindClass("QVArchive"), om::classobj::OM_SHUT_DOWN_CLASS);
}

}  // namespace
}  // namespace oidscope_test
