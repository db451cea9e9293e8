// The rows, selection, caret, anchor and top row of a list box, without a window: the list box and the
// combo box's list keep their state here and turn messages, keys and clicks into calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win::user {

enum class SelectMode { Single, Multiple, Extended };

// Keys the list handles, as the window procedure maps them from virtual keys.
enum class ListKey { Up, Down, PageUp, PageDown, Home, End, Space };

struct ListRow {
  std::string text{};  // empty for owner-drawn rows without strings
  intptr_t data = 0;  // item data; the row's value itself when the box keeps no strings
  int height = 0;     // owner-drawn variable rows measure their own height
  bool selected = false;
  std::string key{};  // the text in lower case, for sorting without a comparator
};

class ListBoxModel {
 public:
  // Answers <0, 0 or >0 as WM_COMPAREITEM does; the default compares texts as lstrcmpi does.
  using Compare = std::function<int(const ListRow& a, const ListRow& b)>;

  ListBoxModel(SelectMode mode, bool sorted, bool hasStrings, int rowHeight);
  ~ListBoxModel();
  ListBoxModel(ListBoxModel&& other) noexcept;
  ListBoxModel(const ListBoxModel&) = delete;
  ListBoxModel& operator=(const ListBoxModel&) = delete;

  SelectMode Mode() const { return mode_; }
  bool HasStrings() const { return hasStrings_; }
  void SetCompare(Compare compare) { compare_ = std::move(compare); }

  int Count() const { return static_cast<int>(rows_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const ListRow& Row(int index) const { return *rows_[static_cast<size_t>(index)]; }
  void SetData(int index, intptr_t data) { rows_[static_cast<size_t>(index)]->data = data; }
  void SetHeight(int index, int height) { rows_[static_cast<size_t>(index)]->height = height; }

  // Insertion answers the new row's index. Add keeps the sort order when the box is sorted;
  // Insert puts the row at index (-1: at the end) whatever the order.
  int Add(ListRow row);
  int Insert(int index, ListRow row);
  // Removes one row, keeping caret, anchor and top on the rows they were on; answers the row.
  ListRow Delete(int index);
  void Reset();

  // Prefix (or, exact, whole-text) match, case-insensitive, starting after start and wrapping round;
  // rows without strings match on their data. LB_ERR semantics: -1 when nothing matches.
  int Find(int start, std::string_view text, intptr_t data, bool exact) const;

  // Selection as the messages see it.
  int CurSel() const;                    // single: the selected row; otherwise the caret; -1 for none
  bool SetCurSel(int index);             // single only; -1 clears
  bool SetSel(bool select, int index);   // multiple kinds only; -1 means every row
  bool SelectRange(bool select, int first, int last);
  bool IsSelected(int index) const { return Valid(index) && Row(index).selected; }
  int SelCount() const;
  std::vector<int> SelItems() const;

  int Caret() const { return caret_; }
  void SetCaret(int index);
  int Anchor() const { return anchor_; }
  int Top() const { return top_; }
  void SetTop(int index);

  // Geometry over row heights: the row under y (client coordinates, -1 below the last), the rows
  // that fit in height starting at top, and the top that makes index fully visible.
  int RowHeight(int index) const;
  int RowAt(int y) const;
  int RowTopY(int index) const;  // y of the row's top relative to the top row (negative above it)
  int RowsFitting(int from, int height, bool backwards) const;
  void EnsureVisible(int index, int clientHeight);
  void SetFixedHeight(int height) { rowHeight_ = height; }

  // User input. Each answers whether the selection changed (the box then sends LBN_SELCHANGE).
  bool Click(int index, bool shift, bool ctrl);
  bool DragTo(int index);  // button held: single follows the mouse, extended extends from the anchor
  bool Key(ListKey key, bool shift, bool ctrl, int clientHeight);
  bool CharSearch(char c, int clientHeight);  // first row starting with c after the caret

 private:
  void MakeKey(ListRow& row) const;
  int SortedPosition(const ListRow& row) const;
  bool SelectOnly(int index);
  bool SelectFromAnchor(int index, bool keepOthers);
  bool MoveCaret(int to, bool shift, bool ctrl, int clientHeight);

  SelectMode mode_;
  bool sorted_;
  bool hasStrings_;
  int rowHeight_;
  Compare compare_;
  // Owned rows; plain pointers so that inserting into a long list moves pointers, not rows.
  std::vector<ListRow*> rows_;
  int caret_ = -1;
  int anchor_ = -1;
  int top_ = 0;
};

}  // namespace win::user
