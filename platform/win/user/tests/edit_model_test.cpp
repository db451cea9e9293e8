#include "edit_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using win::user::EditCase;
using win::user::EditKey;
using win::user::EditModel;
using win::user::EditOptions;

void Type(EditModel& m, std::string_view s) {
  for (char c : s) m.Char(c);
}

TEST(EditModel, TypingReplacesTheSelectionAndUndoUndoesItself) {
  EditModel m;
  m.SetText("public");
  EXPECT_FALSE(m.Modified());
  m.SetSel(0, -1);
  Type(m, "priv");
  EXPECT_EQ(m.Text(), "priv");
  EXPECT_TRUE(m.Modified());
  EXPECT_TRUE(m.CanUndo());
  m.Undo();
  EXPECT_EQ(m.Text(), "pri");
  m.Undo();
  EXPECT_EQ(m.Text(), "priv");
  m.SetText("x");
  EXPECT_FALSE(m.CanUndo());
}

TEST(EditModel, LimitCutsInputAndReportsMaxText) {
  EditModel m(EditOptions{.limit = 5});
  Type(m, "abcd");
  auto r = m.ReplaceSel("xyz", true);
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.maxText);
  EXPECT_EQ(m.Text(), "abcdx");
  r = m.Char('q');
  EXPECT_TRUE(r.refused);
  EXPECT_TRUE(r.maxText);
  m.SetSel(1, 3);  // replacing a selection frees its room
  r = m.ReplaceSel("12", true);
  EXPECT_FALSE(r.maxText);
  EXPECT_EQ(m.Text(), "a12dx");
}

TEST(EditModel, ReadOnlyRefusesTheUserButNotReplaceSel) {
  EditModel m(EditOptions{.readOnly = true});
  m.SetText("abc");
  EXPECT_TRUE(m.Char('x').refused);
  EXPECT_TRUE(m.Key(EditKey::Delete, false, false).refused);
  EXPECT_TRUE(m.ReplaceSel("z", false).changed);
  EXPECT_EQ(m.Text(), "zabc");
}

TEST(EditModel, CaseStylesConvertTypedAndSetText) {
  EditModel up(EditOptions{.letterCase = EditCase::Upper});
  up.SetText("caf\xe9");
  EXPECT_EQ(up.Text(), "CAF\xc9");
  EditModel low(EditOptions{.letterCase = EditCase::Lower});
  Type(low, "AbC");
  EXPECT_EQ(low.Text(), "abc");
}

TEST(EditModel, SingleLineTakesTheFirstLineOfPastedText) {
  EditModel m;
  m.ReplaceSel("first\r\nsecond", true);
  EXPECT_EQ(m.Text(), "first");
  EXPECT_TRUE(m.Char('\r').refused);
  EXPECT_TRUE(m.Char('\t').refused);
}

TEST(EditModel, SelectionMessagesAndKeys) {
  EditModel m;
  m.SetText("hello world");
  m.SetSel(3, 3);
  m.Key(EditKey::Right, true, false);
  m.Key(EditKey::Right, true, false);
  EXPECT_EQ(m.SelStart(), 3u);
  EXPECT_EQ(m.SelEnd(), 5u);
  m.Key(EditKey::Left, false, false);  // collapses to the start
  EXPECT_FALSE(m.HasSelection());
  EXPECT_EQ(m.Caret(), 3u);
  m.Key(EditKey::Right, false, true);
  EXPECT_EQ(m.Caret(), 6u);  // past the word and the blank behind it
  m.Key(EditKey::Left, false, true);
  m.Key(EditKey::Left, false, true);
  EXPECT_EQ(m.Caret(), 0u);
  m.SetSel(8, 2);  // the caret sits at the second position
  EXPECT_EQ(m.SelStart(), 2u);
  EXPECT_EQ(m.Caret(), 2u);
  m.SetSel(4, 99);
  EXPECT_EQ(m.SelEnd(), 11u);
  m.SetSel(-1, 0);
  EXPECT_FALSE(m.HasSelection());
  EXPECT_EQ(m.LineLength(-1), 11u);  // no selection: the whole line
  m.SetSel(2, 5);
  EXPECT_EQ(m.LineLength(-1), 8u);   // the unselected rest of the line
}

TEST(EditModel, BackspaceAndDelete) {
  EditModel m;
  m.SetText("abc");
  m.SetSel(3, 3);
  m.Char('\b');
  EXPECT_EQ(m.Text(), "ab");
  m.SetSel(0, 0);
  EXPECT_TRUE(m.Char('\b').refused);
  m.Key(EditKey::Delete, false, false);
  EXPECT_EQ(m.Text(), "b");
  m.SetSel(1, 1);
  EXPECT_TRUE(m.Key(EditKey::Delete, false, false).refused);
}

TEST(EditModel, MultiLineLinesAndVerticalMoves) {
  EditModel m(EditOptions{.multiline = true});
  m.SetText("first\nsecond line\r\nx");
  EXPECT_EQ(m.Text(), "first\r\nsecond line\r\nx");
  EXPECT_EQ(m.LineCount(), 3);
  EXPECT_EQ(m.LineIndex(1), 7u);
  EXPECT_EQ(m.LineIndex(3), std::string::npos);
  EXPECT_EQ(m.Line(1), "second line");
  EXPECT_EQ(m.LineLength(8), 11u);
  EXPECT_EQ(m.LineFromChar(20), 2);
  m.SetSel(4, 4);
  m.Key(EditKey::Down, false, false);
  EXPECT_EQ(m.Caret(), 11u);  // same column on the next line
  m.Key(EditKey::Down, false, false);
  EXPECT_EQ(m.Caret(), 21u);  // the short last line ends the move at its end
  m.Key(EditKey::Up, false, false);
  EXPECT_EQ(m.LineFromChar(-1), 1);
  m.Key(EditKey::End, false, false);
  EXPECT_EQ(m.Caret(), 18u);
  m.Char('\r');
  EXPECT_EQ(m.LineCount(), 4);
  m.Char('\b');  // a line end goes as one
  EXPECT_EQ(m.LineCount(), 3);
}

TEST(EditModel, LimitNeverSplitsALineEnd) {
  EditModel m(EditOptions{.multiline = true, .limit = 4});
  m.ReplaceSel("ab\r\ncd", true);
  EXPECT_EQ(m.Text(), "ab\r\n");
  EditModel n(EditOptions{.multiline = true, .limit = 3});
  n.ReplaceSel("ab\r\ncd", true);
  EXPECT_EQ(n.Text(), "ab");
}

}  // namespace

namespace {

// Wrapped lines of a multi-line model ten columns wide, one unit a character.
EditModel Wrapped(std::string_view text, EditOptions o = {.multiline = true}) {
  EditModel m(o);
  m.SetWrap(10, [](std::string_view s) { return static_cast<int>(s.size()); });
  m.SetText(text);
  return m;
}

std::vector<std::string> Lines(const EditModel& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.LineCount(); ++i) out.push_back(m.Line(i));
  return out;
}

TEST(EditModelWrap, LinesBreakAtBlanksAndLongWordsBetweenCharacters) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"short", {"short"}},
      {"exactly10c", {"exactly10c"}},
      {"one two three four", {"one two ", "three four"}},  // the blanks stay at the line's end
      {"one two   three", {"one two   ", "three"}},
      {"abcdefghijklmnopqrstuvwxy", {"abcdefghij", "klmnopqrst", "uvwxy"}},
      {"a abcdefghijklmn", {"a ", "abcdefghij", "klmn"}},
      {"first\r\n\r\nthird line is long", {"first", "", "third line ", "is long"}},
      {"tail\r\n", {"tail", ""}},
      {"          x", {"          ", "x"}},  // blanks fit even past the width
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(Wrapped(c.text)), c.lines) << c.text;
}

TEST(EditModelWrap, LineMessagesFollowTheWrappedLines) {
  EditModel m = Wrapped("one two three fours\r\nfive");
  struct Row {
    int line;
    size_t index;
    size_t length;
  } rows[] = {{0, 0, 8}, {1, 8, 6}, {2, 14, 5}, {3, 21, 4}};
  ASSERT_EQ(m.LineCount(), 4);
  for (const Row& r : rows) {
    EXPECT_EQ(m.LineIndex(r.line), r.index) << r.line;
    EXPECT_EQ(m.LineLength(static_cast<long>(r.index)), r.length) << r.line;
    EXPECT_EQ(m.LineFromChar(static_cast<long>(r.index)), r.line) << r.line;
  }
  EXPECT_EQ(m.LineIndex(4), std::string::npos);
  EXPECT_EQ(m.LineFromChar(7), 0);   // the blank before the break
  EXPECT_EQ(m.LineFromChar(20), 2);  // the "\n" of the line end
  EXPECT_EQ(m.TextWithSoftBreaks(), "one two \r\r\nthree \r\r\nfours\r\nfive");
  EditModel again = Wrapped(m.TextWithSoftBreaks());  // text read with soft breaks and set back
  EXPECT_EQ(again.Text(), m.Text());
  m.SetSel(10, 10);
  EXPECT_EQ(m.LineIndex(-1), 8u);    // the caret's line
  m.Key(EditKey::End, false, false);
  EXPECT_EQ(m.Caret(), 13u);         // before the blank: the next wrapped line starts right after it
  m.Key(EditKey::Down, false, false);
  EXPECT_EQ(m.Caret(), 19u);         // column 5 on the next line
  m.Key(EditKey::Home, false, false);
  EXPECT_EQ(m.Caret(), 14u);
  m.Key(EditKey::Down, false, false);
  EXPECT_EQ(m.Caret(), 21u);
}

TEST(EditModelWrap, TypingPastTheLinesShownIsRefusedAndLeavesUndoAlone) {
  EditModel m = Wrapped("", EditOptions{.multiline = true, .maxLines = 2});
  Type(m, "one two three four ");
  EXPECT_EQ(Lines(m), (std::vector<std::string>{"one two ", "three four "}));
  EXPECT_TRUE(m.Char('x').refused);  // "x" would start a third line
  EXPECT_TRUE(m.Char('\r').refused);
  EXPECT_EQ(m.Text(), "one two three four ");
  m.Undo();
  EXPECT_EQ(m.Text(), "one two three four");  // the last change that was made
  m.SetSel(0, -1);
  EXPECT_TRUE(m.ReplaceSel("a\r\nb\r\nc", false).changed);  // the program's own text is not bounded
  EXPECT_EQ(m.LineCount(), 3);
  m.SetSel(0, 0);
  EXPECT_FALSE(m.Char('z').refused);  // no new line needed
}

}  // namespace
