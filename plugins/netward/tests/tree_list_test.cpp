// The tree list model on a real list manager box: expanding, collapsing, forgetting and marking
// lines, the connectors' glyphs, the capacity, and what the view is told.
#include <gtest/gtest.h>

#include "box_answers.h"
#include "tree_fixture.h"

namespace {

using V = std::vector<int>;

// Plays both the request engine and the operator against a TreeListModel. Toggle() on a node not
// yet walked posts LMBN_LEAF_ACTIVATED to the view, Add() then delivers the children, and
// LMBN_REFRESHED tells the view that the operation has ended. Toggle(), Expand() and Collapse()
// take line numbers of the box, which shift as lines open above them, while AddChildren() and
// SetItemText() take entry ids. Count() gives the lines loaded and GetCount() those shown, so the
// two differ once a node is collapsed. Posts are counted after the session has run idle.
TEST_F(TreeTest, TheRootAsksToBeWalkedAndTakesItsChildren) {
  ASSERT_EQ(Shown(), std::vector<std::string>{"internet"});
  EXPECT_EQ(Glyphs(0), V{GLYPH_NODE});
  model->Toggle(0);
  session.RunUntilIdle();
  const Posted* leaf = Last(LMBN_LEAF_ACTIVATED);
  ASSERT_NE(leaf, nullptr);
  // The pending expansion is only read here; the array of AVM_ITEMS and the entries of PostItem(),
  // in a later test, are deleted by the receiver.
  const auto* pending = reinterpret_cast<const PendingExpansion*>(leaf->lParam);
  EXPECT_STREQ(*pending->text, "internet");
  EXPECT_EQ(pending->id, 1u);
  EXPECT_EQ(CountPosted(LMBN_REFRESHED), 0u) << "the walk ends the operation";

  Add(1, {{11, "mgmt"}, {12, "private"}, {13, "sysDescr.0  text"}});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"internet", "mgmt", "private", "sysDescr.0  text"}));
  EXPECT_EQ(Glyphs(0), V{GLYPH_EXPANDED});
  EXPECT_EQ(Glyphs(1), (V{GLYPH_BRANCH, GLYPH_NODE}));
  EXPECT_EQ(Glyphs(3), (V{GLYPH_LAST, GLYPH_LEAF}));
  EXPECT_EQ(CountPosted(LMBN_REFRESHED), 1u);
  EXPECT_EQ(model->ParentOf(12), 1u);
  EXPECT_EQ(model->ParentOf(99), 1u) << "unknown: the root";
  EXPECT_EQ(model->IdOfLine(2), 12u);
  EXPECT_EQ(model->IdOfLine(4), static_cast<DWORD>(-1));

  // Children of a middle child draw a vertical line under it, of the last child an empty column.
  model->Toggle(1);
  Add(11, {{21, "mib-2"}});
  model->Toggle(2 + 1);  // "private", now line 3
  Add(12, {{31, "enterprises"}, {32, "other"}});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"internet", "mgmt", "mib-2", "private", "enterprises", "other",
                                                "sysDescr.0  text"}));
  // One glyph per level: mgmt has siblings below it, so its column goes on as a vertical line;
  // mib-2 is its only child and so the last; its own glyph says it is not walked yet.
  EXPECT_EQ(Glyphs(2), (V{GLYPH_VERTICAL, GLYPH_LAST, GLYPH_NODE}));
  EXPECT_EQ(Glyphs(4), (V{GLYPH_VERTICAL, GLYPH_BRANCH, GLYPH_NODE}));
  model->Toggle(2);
  Add(21, {{41, "system"}});
  EXPECT_EQ(Glyphs(3), (V{GLYPH_VERTICAL, GLYPH_EMPTY, GLYPH_LAST, GLYPH_NODE})) << "under the last child: empty";

  model->AddChildren(77, new CObArray);  // a parent that is not loaded: dropped
  session.RunUntilIdle();
  // The root, its three children, mib-2, the two under private, and system make 8; the dropped
  // delivery added nothing.
  EXPECT_EQ(model->Count(), 8);
}

TEST_F(TreeTest, CollapsingHidesAndExpandingShowsAgain) {
  model->Toggle(0);
  Add(1, {{11, "mgmt"}, {12, "sysName.0  router"}});
  model->Toggle(1);
  Add(11, {{21, "mib-2"}});
  EXPECT_EQ(box->GetCount(), 4);
  model->Collapse(0);
  session.RunUntilIdle();
  EXPECT_EQ(Shown(), std::vector<std::string>{"internet"});
  EXPECT_EQ(Glyphs(0), V{GLYPH_COLLAPSED});
  EXPECT_EQ(model->Count(), 4) << "the lines stay loaded";
  model->Collapse(0);  // collapsed already: only the end of the operation
  model->Expand(0);
  session.RunUntilIdle();
  // mgmt was open when the root was collapsed and comes back open, with mib-2 under it and no new
  // walk.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"internet", "mgmt", "mib-2", "sysName.0  router"}));
  EXPECT_EQ(Glyphs(0), V{GLYPH_EXPANDED});

  const size_t before = CountPosted(LMBN_REFRESHED);
  model->Toggle(3);  // a leaf
  model->Expand(3);
  model->Toggle(-1);  // no line: nothing at all
  model->Toggle(40);
  session.RunUntilIdle();
  // The two calls on the leaf each report an end although there is nothing to open, so the view is
  // not left waiting; line numbers outside the list report none.
  EXPECT_EQ(CountPosted(LMBN_REFRESHED), before + 2);
  EXPECT_EQ(CountPosted(LMBN_LEAF_ACTIVATED), 2u) << "root and mgmt, nothing more";
}

TEST_F(TreeTest, TheCapacityDropsAWalkWhole) {
  MakeModel(3);
  model->Toggle(0);
  Add(1, {{11, "mgmt"}});
  model->Toggle(1);
  {
    // The answers must be in place before Add(), because the message box comes up during that
    // call.
    fw_test::BoxAnswers answers;
    Add(11, {{21, "a  1"}, {22, "b  2"}});  // two more lines than the one room left
    ASSERT_EQ(answers.boxes.size(), 1u);
    EXPECT_EQ(answers.boxes[0].caption, GetLanguageText(1028));
    EXPECT_TRUE(answers.Has(answers.boxes[0], GetLanguageText(1025)));
  }
  EXPECT_EQ(model->Count(), 2);
  EXPECT_EQ(box->GetCount(), 2);
  // Root and mgmt fill two of three places. Of the two new lines one would fit, but neither is
  // taken, and mgmt keeps the glyph of a node that can be walked again.
  EXPECT_EQ(Glyphs(1), (V{GLYPH_LAST, GLYPH_NODE})) << "the tree stays as it was";
  // One end for the delivery under the root, one for the refused delivery under mgmt.
  EXPECT_EQ(CountPosted(LMBN_REFRESHED), 2u) << "and the operation ends";

  MakeModel(0);
  EXPECT_EQ(model->Capacity(), 1) << "a capacity from the INI file is at least the root";
}

TEST_F(TreeTest, ForgetAllKeepsWhatIsExpanded) {
  model->Toggle(0);
  Add(1, {{11, "mgmt"}, {12, "private"}});
  model->Toggle(1);
  Add(11, {{21, "mib-2"}});
  model->Toggle(3);  // private
  Add(12, {{31, "enterprises"}});
  model->Toggle(3);  // collapse private: its line is hidden
  session.RunUntilIdle();
  EXPECT_EQ(model->Count(), 5);
  // Lines under a collapsed node are forgotten, and those in sight stay. The node itself falls
  // back to GLYPH_NODE, so that the next Toggle() asks for a walk.
  model->ForgetAll();
  session.RunUntilIdle();
  EXPECT_EQ(model->Count(), 4) << "only the hidden enterprises goes";
  EXPECT_EQ(Shown(), (std::vector<std::string>{"internet", "mgmt", "mib-2", "private"}));
  EXPECT_EQ(Glyphs(3), (V{GLYPH_LAST, GLYPH_NODE})) << "walked again when next expanded";
  model->Toggle(3);
  session.RunUntilIdle();
  EXPECT_EQ(Last(LMBN_LEAF_ACTIVATED)->message, LMBN_LEAF_ACTIVATED);
  EXPECT_EQ(reinterpret_cast<const PendingExpansion*>(Last(LMBN_LEAF_ACTIVATED)->lParam)->id, 12u);
}

TEST_F(TreeTest, FreshValuesAreMarkedUntilHiddenOrCleared) {
  model->Toggle(0);
  Add(1, {{11, "sysName.0  old"}, {12, "sysLocation.0  lab"}});
  // The new string is handed over to the model, and the test does not delete it; TRUE asks for the
  // fresh mark.
  model->SetItemText(11, new CString("sysName.0  router"), TRUE);
  EXPECT_EQ(Glyphs(1), (V{GLYPH_BRANCH, GLYPH_FRESH}));
  EXPECT_STREQ(box->LineOf(1)->entry->text, "sysName.0  router");
  EXPECT_EQ(box->LineOf(1)->entry->GetSyntax(), SNMP_SYNTAX_OCTETS);
  // Collapses and expands the root: hiding a line is enough to take its mark away.
  model->Toggle(0);
  model->Toggle(0);
  session.RunUntilIdle();
  EXPECT_STREQ(box->LineOf(1)->entry->text, "sysName.0  router") << "the value stays";
  EXPECT_EQ(Glyphs(1), (V{GLYPH_BRANCH, GLYPH_LEAF})) << "the mark does not";
  model->SetItemText(12, new CString("sysLocation.0  hall"), TRUE);
  model->ClearMarks();
  EXPECT_EQ(Glyphs(2), (V{GLYPH_LAST, GLYPH_LEAF}));
  model->SetItemText(99, new CString("nobody"), TRUE);  // freed
}

TEST_F(TreeTest, ANewRootReplacesTheTree) {
  model->Toggle(0);
  Add(1, {{11, "mgmt"}, {12, "private"}});
  // The new root has the same id as the old one, 1, and still none of the old children stay under
  // it.
  model->SetRoot(new TreeEntry(1, 1, "system", 0));
  session.RunUntilIdle();
  EXPECT_EQ(Shown(), std::vector<std::string>{"system"});
  EXPECT_EQ(model->Count(), 1);
  EXPECT_EQ(Glyphs(0), V{GLYPH_NODE});
  EXPECT_EQ(box->GetSel(0), 1);
}

TEST_F(TreeTest, SelectionsAndEntriesGoToTheView) {
  model->Toggle(0);
  Add(1, {{11, "a  1"}, {12, "b  2"}, {13, "c  3"}});
  // Selected from the bottom up, so that an array in order of selection would fail the checks
  // below.
  box->SetSel(3, TRUE);
  box->SetSel(1, TRUE);
  model->PostSelectedItems();
  session.RunUntilIdle();
  const auto* ids = reinterpret_cast<const CDWordArray*>(Last(AVM_ITEMS)->lParam);
  ASSERT_EQ(ids->GetSize(), 2);
  EXPECT_EQ((*ids)[0], 11u) << "in list order";
  EXPECT_EQ((*ids)[1], 13u);
  delete ids;
  model->PostItem(12);
  model->PostItem(99);  // forgotten meanwhile: a line without value, which the engine skips
  session.RunUntilIdle();
  const auto* unknown = reinterpret_cast<const TreeEntry*>(view.posted.back().lParam);
  // The two calls posted in turn, so the known entry is the last but one and the unknown one the
  // last.
  const auto* known = reinterpret_cast<const TreeEntry*>(view.posted[view.posted.size() - 2].lParam);
  EXPECT_STREQ(known->text, "b  2");
  EXPECT_EQ(unknown->GetSyntax(), 0);
  delete known;
  delete unknown;
}

}  // namespace
