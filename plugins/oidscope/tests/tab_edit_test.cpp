// Editing "SNMP TAB" through the host's grid viewer: the real "Viewer data support" and grid window
// over a table of the test's agent, the cell editors with CTL3D, keys as the operator presses them.
#include "edit_fixture.h"

namespace oidscope_test {
namespace {

// The table is taken by value, so the caller's copy keeps its numbers. IfTable() gives this cell 7
// * 100 + index, 701 for row 1, which has no label; the label test needs a number that has one.
AgentTable WithAdminStatus(AgentTable t, DWORD index, LONG value) {
  t[{1, 3, 6, 1, 2, 1, 2, 2, 1, 7, index}] = value;
  return t;
}

// Forty rows are more than the window holds, so paging and scrolling have work to do. Each cell is
// column * 100 + index, so a displayed text proves which row and column the grid fetched.
TEST_F(Edit, TheGridShowsTheTableScrollsAndFollowsTheKeys) {
  std::vector<DWORD> indexes;
  for (DWORD i = 1; i <= 40; ++i) indexes.push_back(i);
  Open(IfTable(indexes));
  gridview::GridScreen s = Screen();
  ASSERT_EQ(s.titles.size(), kIfColumns);
  EXPECT_EQ(s.titles[1], "ifDescr");
  EXPECT_EQ(s.rowCount, 40u);
  ASSERT_FALSE(s.rows.empty());
  EXPECT_LT(s.rows.size(), 40u) << "a screen, not the whole table";
  EXPECT_EQ(s.rows[0][0], "101");
  EXPECT_EQ(s.rows[1][1], "202");
  const size_t page = s.rows.size();
  Key(VK_NEXT);
  s = Screen();
  EXPECT_GT(s.currentRow, page - 1) << "a page down";
  // topRow counts from 1 and the indexes run from 1 to 40, so the last line shown has index topRow
  // + size - 1. With topRow 11 and 10 lines that is row 20, text "120".
  EXPECT_EQ(s.rows.back()[0], std::to_string(100 + s.topRow + s.rows.size() - 1));
  Key(VK_END);
  // Plain End has moved along the row to the last column; with Control held, End goes to the last
  // row and leaves the column alone.
  session->KeyDown(VK_CONTROL);
  Key(VK_END);
  session->KeyUp(VK_CONTROL);
  session->RunUntilIdle();
  s = Screen();
  EXPECT_EQ(s.currentRow, 40u);
  EXPECT_EQ(s.currentColumn, kIfColumns - 1) << "End went to the last column first";
  EXPECT_EQ(s.rows.back()[kIfColumns - 1], "2240");
  EXPECT_GT(s.leftColumn, 0) << "the columns scrolled to show the current one";
  SendMessage(grid, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Screen().topRow, 1u);
}

TEST_F(Edit, TheTextEditorSetsTheTypedValueAndEscapeSetsNothing) {
  Open(IfTable({1, 2}));
  // GoTo() counts rows from 1 and columns from 0. This is the cell of index 2 in column 4, hence
  // the text 402.
  GoTo(2, kMtu);
  Key(VK_RETURN);
  const HWND editor = Screen().editor;
  ASSERT_NE(editor, 0);
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 3) << "editing";
  EXPECT_EQ(To(table, view::OM_VIEW_IS_IDLE), 0);
  char shown[64] = "";
  GetWindowText(editor, shown, sizeof shown);
  EXPECT_STREQ(shown, "402") << "the cell's text to edit";
  EXPECT_TRUE(IsWindowVisible(editor)) << "shown over the cell, so the operator sees what is typed";
  // Three backspaces take away the three characters of 402; any left over would end up in the
  // number that the SET must carry as exactly 1500.
  Key(VK_BACK);
  Key(VK_BACK);
  Key(VK_BACK);
  Type("1500");
  Key(VK_RETURN);
  EXPECT_EQ(Screen().editor, 0) << "the grid heard the editor close (8012)";
  EXPECT_FALSE(IsWindow(editor)) << "the editor is gone once the loop has run";
  std::vector<const SnmpReq*> sets = Sets();
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(sets[0]->GetVarCount(), 1);
  const SnmpVar& v = *sets[0]->GetVar(0);
  EXPECT_EQ(Arcs(v.GetOidData(), v.GetOidData() + v.GetOidLength()), (Arcs{1, 3, 6, 1, 2, 1, 2, 2, 1, 4, 2}));
  EXPECT_EQ(v.GetSyntax(), SNMP_SYNTAX_INTEGER);
  EXPECT_EQ(static_cast<const Integer*>(v.GetValue())->GetValue(), 1500);
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 3) << "until the agent answers";
  AnswerSet(0);
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);
  EXPECT_TRUE(Boxes().empty());

  // Escape: the editor closes with commit 0 and nothing is sent.
  Key(VK_RETURN);
  ASSERT_NE(Screen().editor, 0);
  const size_t before = submitted.size();
  Type("77");
  Key(VK_ESCAPE);
  EXPECT_EQ(Screen().editor, 0);
  EXPECT_EQ(submitted.size(), before);
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);
}

// The editor of a column with labelled numbers is a combo box: the list shows labels, but the SET
// has to carry the integer behind the chosen one.
TEST_F(Edit, TheLabelListOffersTheLabelsAndSetsTheChosenNumber) {
  Open(WithAdminStatus(IfTable({1}), 1, 2));
  GoTo(1, kAdminStatus);
  EXPECT_EQ(Screen().rows[0][kAdminStatus].find("down"), 0u) << Screen().rows[0][kAdminStatus];
  SendMessage(grid, gw::GW_EDIT_CELL, 0, 0);
  const HWND box = Screen().editor;
  ASSERT_NE(box, 0);
  char label[64] = "";
  // The inner call yields the position of the selected entry. With no selection it returns CB_ERR,
  // no text is copied and the empty label fails the check.
  SendMessage(box, CB_GETLBTEXT, SendMessage(box, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(label));
  EXPECT_EQ(std::string(label).find("down"), 0u) << "the current label is chosen: " << label;
  Key(VK_DOWN);
  Key(VK_RETURN);
  std::vector<const SnmpReq*> sets = Sets();
  ASSERT_EQ(sets.size(), 1u);
  const SnmpVar& v = *sets[0]->GetVar(0);
  EXPECT_EQ(static_cast<const Integer*>(v.GetValue())->GetValue(), 3) << "testing(3), below down(2)";
  AnswerSet(0);
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);
}

// A refusal can come from three places: the parser before anything is sent, the agent's error
// status, and the transport. Each has to give one box and bring the mode back to 0, so that the
// next edit can start.
TEST_F(Edit, RefusalsAreShownWithTheirTextsOncePerFailure) {
  Open(IfTable({1, 2}));
  // Text that is no integer: the parser's text, nothing sent.
  GoTo(1, kMtu);
  Key(VK_RETURN);
  ASSERT_NE(Screen().editor, 0);
  // The old text is not erased first: with or without it in front, the result is no integer.
  Type("abc");
  Key(VK_RETURN);
  EXPECT_TRUE(Sets().empty());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Cannot set \"") , std::string::npos) << Boxes()[0];
  EXPECT_NE(Boxes()[0].find("an integer is expected"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);

  // The agent refuses: a read-only object (status 4), one box with its text.
  Boxes().clear();
  Key(VK_RETURN);
  Type("9");
  Key(VK_RETURN);
  ASSERT_EQ(Sets().size(), 1u);
  // The error index counts bindings from 1, so it names the SET's single one.
  AnswerSet(4, 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("text 284"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);

  // A SET that gets no answer: the time-out's box, once.
  Boxes().clear();
  Key(VK_RETURN);
  Type("8");
  Key(VK_RETURN);
  ASSERT_EQ(Sets().size(), 1u);
  // The SET is the newest request, hence the last index. Fail() does not go through Answer(), so
  // answered_ is moved past the request by hand; Answer() would otherwise reply to it later.
  Fail(submitted.size() - 1, 258);
  answered_ = submitted.size();
  Settle();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("text 293"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);
}

// The two refusals differ: editing a status line tells the operator why, while a table held in
// mode 1 ignores the request without a box.
TEST_F(Edit, AStatusLineCannotBeEditedAndAHeldTableOpensNoEditor) {
  Open({});  // an empty table shows one status line
  SendMessage(grid, gw::GW_EDIT_CELL, 0, 0);
  EXPECT_EQ(Screen().editor, 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("text 277"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);
  Boxes().clear();
  To(table, OM_TAB_SET_MODE, 1);
  SendMessage(grid, gw::GW_EDIT_CELL, 0, 0);
  EXPECT_EQ(Screen().editor, 0);
  EXPECT_TRUE(Boxes().empty());
}

// The grid window outlives its table here. The repaint makes it ask for its data again, and with
// the object gone it has to show no rows and no titles rather than the old ones.
TEST_F(Edit, TheGridOfADestroyedTableShowsItEmpty) {
  Open(IfTable({1, 2}));
  EXPECT_EQ(Screen().rows.size(), 2u);
  To(table, om::object::OM_DESTROY);
  Settle();
  table = 0;
  SendMessage(grid, gw::GW_REPAINT, 0, 0);
  const gridview::GridScreen s = Screen();
  EXPECT_EQ(s.rowCount, 0u);
  EXPECT_TRUE(s.titles.empty());
  SendMessage(grid, gw::GW_EDIT_CELL, 0, 0);
  EXPECT_EQ(s.editor, 0);
}

// ifStackTable rows (higher, lower), every column served: the two index columns and the status.
AgentTable StackTable(const std::vector<std::pair<DWORD, DWORD>>& rows) {
  AgentTable t;
  for (auto [h, l] : rows) {
    // The index columns repeat the arcs at the end of the row's own name: row (1, 2) has 1 in
    // column 1 and 2 in column 2, both under names ending in 1, 2.
    t[{1, 3, 6, 1, 2, 1, 31, 1, 2, 1, 1, h, l}] = static_cast<LONG>(h);
    t[{1, 3, 6, 1, 2, 1, 31, 1, 2, 1, 2, h, l}] = static_cast<LONG>(l);
    t[{1, 3, 6, 1, 2, 1, 31, 1, 2, 1, 3, h, l}] = 1;
  }
  return t;
}

TEST_F(Edit, ARowIsCreatedFromTheNewRowLineInOneSet) {
  Open(StackTable({{1, 2}, {2, 3}}), "ifStackTable");
  EXPECT_EQ(To(table, OM_TAB_ADD_LINE), 1);
  SendMessage(grid, gw::GW_REPAINT, 0, 0);
  gridview::GridScreen s = Screen();
  ASSERT_EQ(s.rowCount, 3u) << "the new-row line";
  ASSERT_EQ(s.rows.size(), 3u);
  EXPECT_EQ(s.rows[2], (std::vector<std::string>{"<new>", "<new>", "<new>"}));
  // The variable carries the row number in; a colour that is set would come back in the same
  // place.
  DWORD row = 3;
  EXPECT_EQ(To(table, view::OM_VIEW_GET_COLOR, 1, reinterpret_cast<LPARAM>(&row)), 0) << "no new-row colours set";

  // The index columns typed, the status chosen from its labels: nothing is sent yet.
  GoTo(3, 0);
  Key(VK_RETURN);
  Type("7");
  Key(VK_RETURN);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  Type("8");
  Key(VK_RETURN);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  const HWND box = Screen().editor;
  ASSERT_NE(box, 0);
  // The entry is looked up by its text because a position in the list is not the label's number;
  // -1 remains when no entry matches.
  int createAndGo = -1;
  for (int i = 0; i < SendMessage(box, CB_GETCOUNT, 0, 0); ++i) {
    char label[64] = "";
    SendMessage(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(label));
    if (std::string(label).find("createAndGo") == 0) createAndGo = i;
  }
  ASSERT_GE(createAndGo, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the editor has to read the selection itself when
  // Return commits it.
  SendMessage(box, CB_SETCURSEL, createAndGo, 0);
  Key(VK_RETURN);
  EXPECT_TRUE(Sets().empty()) << "the new-row line's cells are only typed";
  s = Screen();
  EXPECT_EQ(s.rows[2][0], "7");
  EXPECT_EQ(s.rows[2][2].find("createAndGo"), 0u);

  // The typed cells become a SET only now. The 1 means that the request went out; the row counts
  // as created once the agent has answered and a new walk finds it.
  EXPECT_EQ(To(table, OM_TAB_CREATE_ROW), 1);
  Settle();
  std::vector<const SnmpReq*> sets = Sets();
  ASSERT_EQ(sets.size(), 1u);
  ASSERT_EQ(sets[0]->GetVarCount(), 3) << "one SET with every typed column";
  for (int i = 0; i < 3; ++i) {
    const SnmpVar& v = *sets[0]->GetVar(i);
    EXPECT_EQ(Arcs(v.GetOidData(), v.GetOidData() + v.GetOidLength()),
              (Arcs{1, 3, 6, 1, 2, 1, 31, 1, 2, 1, static_cast<DWORD>(i + 1), 7, 8}))
        << "the index built from the INDEX columns";
  }
  // The integer behind createAndGo is sent, not the label's text.
  EXPECT_EQ(static_cast<const Integer*>(sets[0]->GetVar(2)->GetValue())->GetValue(), 4);
  AnswerSet(0);
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 1) << "the rows are rediscovered";
  AnswerAndOpen(StackTable({{1, 2}, {2, 3}, {7, 8}}));
  EXPECT_EQ(Table(table)->NewRowLines(), 0) << "the line went with the creation";
  EXPECT_EQ(Table(table)->Rows().size(), 3u);
  EXPECT_EQ(Table(table)->Rows().back(), (Arcs{7, 8}));
}

TEST_F(Edit, ARowWithoutItsIndexValuesIsNotCreated) {
  Open(StackTable({{1, 2}}), "ifStackTable");
  ASSERT_EQ(To(table, OM_TAB_ADD_LINE), 1);
  SendMessage(grid, gw::GW_REPAINT, 0, 0);
  GoTo(2, 1);
  Key(VK_RETURN);
  Type("5");
  Key(VK_RETURN);
  EXPECT_EQ(To(table, OM_TAB_CREATE_ROW), 0);
  EXPECT_TRUE(Sets().empty());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("text 279"), std::string::npos) << Boxes()[0];
  EXPECT_EQ(To(table, OM_TAB_GET_MODE), 0);
  EXPECT_EQ(Table(table)->NewRowLines(), 1) << "the line stays for another try";
  EXPECT_EQ(To(table, OM_TAB_DROP_LINE), 1);
  EXPECT_EQ(Table(table)->NewRowLines(), 0);
}

TEST_F(Edit, TheIfTableEntryTakesNoNewRow) {
  Open(IfTable({1}));
  // The call answers 1 although no line is added, so only the count of lines shows the refusal.
  EXPECT_EQ(To(table, OM_TAB_ADD_LINE), 1);
  EXPECT_EQ(Table(table)->NewRowLines(), 0) << "ifEntry cannot create rows";
  EXPECT_EQ(To(table, OM_TAB_CREATE_ROW), 0);
}

}  // namespace
}  // namespace oidscope_test
