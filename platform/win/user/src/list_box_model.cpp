/*
 * Keeps the rows of a list and turns indices, clicks and keys into changes of selection, caret,
 * anchor and top row. In single mode the caret and the selected row move together; in the other
 * two modes the caret moves on its own and each row carries its own flag. Extended selection goes
 * through shared helpers that select one row or the run from the anchor and report whether a flag
 * changed. Insertion and removal shift row indices, so the marks are adjusted there, and scrolling
 * is counted in whole rows from the top row.
 */
#include "list_box_model.h"

#include <algorithm>

#include "win_strings.h"

namespace win::user {

ListBoxModel::ListBoxModel(SelectMode mode, bool sorted, bool hasStrings, int rowHeight)
    : mode_(mode), sorted_(sorted), hasStrings_(hasStrings), rowHeight_(rowHeight) {}

ListBoxModel::~ListBoxModel() { Reset(); }

ListBoxModel::ListBoxModel(ListBoxModel&& o) noexcept
    : mode_(o.mode_), sorted_(o.sorted_), hasStrings_(o.hasStrings_), rowHeight_(o.rowHeight_),
      compare_(std::move(o.compare_)), rows_(std::move(o.rows_)), caret_(o.caret_), anchor_(o.anchor_), top_(o.top_) {
  // The rows now belong to this object; the source must hold no pointers, or its destructor would
  // delete them a second time.
  o.rows_.clear();
}

int ListBoxModel::SortedPosition(const ListRow& row) const {
  // After the last equal row, so rows of equal text keep the order they were added in. Without a
  // comparator, lower-cased keys compare as lstrcmpi compares the texts.
  auto it = std::upper_bound(rows_.begin(), rows_.end(), row, [&](const ListRow& r, const ListRow* e) {
    // The new row is the left operand, so the search stops at the first row that sorts after it:
    // adding "b" to a, b, b, d answers 3.
    return (compare_ ? compare_(r, *e) : r.key.compare(e->key)) < 0;
  });
  return static_cast<int>(it - rows_.begin());
}

void ListBoxModel::MakeKey(ListRow& row) const {
  // Keys are built just for the default order; a comparator works from the rows themselves, and an
  // unsorted box does not compare.
  if (!sorted_ || compare_) return;
  row.key = row.text;
  AnsiLowerBuff(row.key.data(), static_cast<UINT>(row.key.size()));
}

int ListBoxModel::Add(ListRow row) {
  // The key has to exist before SortedPosition compares it. Insert then finds it filled and leaves
  // it alone.
  MakeKey(row);
  const int at = sorted_ ? SortedPosition(row) : Count();
  return Insert(at, std::move(row));
}

int ListBoxModel::Insert(int index, ListRow row) {
  // An index outside 0..Count(), -1 included, means append.
  if (index < 0 || index > Count()) index = Count();
  row.selected = false;
  // A row placed by index in a sorted box still needs its key, because a later Add compares
  // against it.
  if (row.key.empty()) MakeKey(row);
  rows_.insert(rows_.begin() + index, new ListRow(std::move(row)));
  // Rows below the insertion move down; the marks follow the rows they were on.
  if (caret_ >= index) ++caret_;
  if (anchor_ >= index) ++anchor_;
  // Strictly greater, unlike the caret and anchor: a row inserted exactly at the top index becomes
  // the new top row instead of being scrolled out of sight above it.
  if (top_ > index) ++top_;
  return index;
}

// The index must be valid, as it is not checked here. The row's content is moved out before its
// storage is freed, so the caller still gets the text and data.
ListRow ListBoxModel::Delete(int index) {
  ListRow row = std::move(*rows_[static_cast<size_t>(index)]);
  delete rows_[static_cast<size_t>(index)];
  rows_.erase(rows_.begin() + index);
  // Runs after the erase, so Count() is already the new count. With five rows, a mark on deleted
  // row 4 becomes min(4, 3) = 3; when the last remaining row goes it becomes -1.
  auto follow = [&](int& mark) {
    if (mark > index) --mark;
    else if (mark == index) mark = std::min(index, Count() - 1);
  };
  follow(anchor_);
  if (caret_ == index && mode_ == SelectMode::Single) caret_ = -1;  // the selection went with the row
  else follow(caret_);
  if (top_ > index) --top_;
  top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
  return row;
}

void ListBoxModel::Reset() {
  for (ListRow* r : rows_) delete r;
  rows_.clear();
  caret_ = anchor_ = -1;
  top_ = 0;
}

int ListBoxModel::Find(int start, std::string_view text, intptr_t data, bool exact) const {
  const int n = Count();
  if (n == 0) return -1;
  // A start outside the list becomes -1, so that the first row looked at is row 0.
  if (start < -1 || start >= n) start = -1;
  const std::string key(text);
  // Counting from 1 to n puts the start row itself last: with four rows and start 2 the order is
  // 3, 0, 1, 2.
  for (int k = 1; k <= n; ++k) {
    const int i = (start + k) % n;
    const ListRow& r = Row(i);
    if (!hasStrings_) {
      if (r.data == data) return i;
      continue;
    }
    if (exact) {
      if (lstrcmpi(r.text.c_str(), key.c_str()) == 0) return i;
    } else if (r.text.size() >= key.size() &&
               lstrcmpi(r.text.substr(0, key.size()).c_str(), key.c_str()) == 0) {
      return i;
    }
  }
  return -1;
}

int ListBoxModel::CurSel() const {
  if (mode_ != SelectMode::Single) return caret_;
  return IsSelected(caret_) ? caret_ : -1;
}

bool ListBoxModel::SetCurSel(int index) {
  if (mode_ != SelectMode::Single) return false;
  if (IsSelected(caret_)) rows_[static_cast<size_t>(caret_)]->selected = false;
  // The old selection is already cleared here, so an index out of range also leaves nothing
  // selected; it differs from -1 in answering false.
  if (!Valid(index)) {
    caret_ = -1;
    return index == -1;
  }
  caret_ = anchor_ = index;
  rows_[static_cast<size_t>(index)]->selected = true;
  return true;
}

bool ListBoxModel::SetSel(bool select, int index) {
  if (mode_ == SelectMode::Single) return false;
  if (index == -1) {
    for (auto& r : rows_) r->selected = select;
    return true;
  }
  if (!Valid(index)) return false;
  rows_[static_cast<size_t>(index)]->selected = select;
  return true;
}

bool ListBoxModel::SelectRange(bool select, int first, int last) {
  if (mode_ == SelectMode::Single) return false;
  // Bounds may come in either order and beyond the ends: 5 to 2 in a list of four rows covers rows
  // 2 and 3.
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  for (int i = first; i <= last; ++i) rows_[static_cast<size_t>(i)]->selected = select;
  return true;
}

int ListBoxModel::SelCount() const {
  if (mode_ == SelectMode::Single) return -1;
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](auto& r) { return r->selected; }));
}

std::vector<int> ListBoxModel::SelItems() const {
  std::vector<int> out;
  for (int i = 0; i < Count(); ++i)
    if (Row(i).selected) out.push_back(i);
  return out;
}

void ListBoxModel::SetCaret(int index) {
  if (!Valid(index)) return;
  // In single mode the caret is the selection, so moving it selects the row.
  if (mode_ == SelectMode::Single) {
    SetCurSel(index);
    return;
  }
  caret_ = index;
}

// The inner max keeps the upper bound at 0 for an empty list, since std::clamp requires low <=
// high.
void ListBoxModel::SetTop(int index) { top_ = std::clamp(index, 0, std::max(0, Count() - 1)); }

int ListBoxModel::RowHeight(int index) const {
  if (!Valid(index)) return rowHeight_;
  const int h = Row(index).height;
  return h > 0 ? h : rowHeight_;
}

// Adds up heights from the top row down. With rows of 16, top 3 and y 20, row 3 ends at 16 and row
// 4 at 32, so the answer is 4.
int ListBoxModel::RowAt(int y) const {
  if (y < 0) return -1;
  for (int i = top_, at = 0; i < Count(); ++i) {
    at += RowHeight(i);
    if (y < at) return i;
  }
  return -1;
}

int ListBoxModel::RowTopY(int index) const {
  int y = 0;
  if (index >= top_) {
    for (int i = top_; i < index; ++i) y += RowHeight(i);
  } else {
    for (int i = index; i < top_; ++i) y -= RowHeight(i);
  }
  return y;
}

int ListBoxModel::RowsFitting(int from, int height, bool backwards) const {
  int n = 0;
  for (int i = from, used = 0; i >= 0 && i < Count(); i += backwards ? -1 : 1) {
    used += RowHeight(i);
    // A partly visible row does not count, except the first, so a valid start gives at least 1.
    // Rows of 16 in a height of 40 give 2, as the third would need 48.
    if (used > height && n > 0) break;
    ++n;
  }
  return n;
}

void ListBoxModel::EnsureVisible(int index, int clientHeight) {
  if (!Valid(index)) return;
  if (index < top_) {
    top_ = index;
  } else if (index >= top_ + RowsFitting(top_, clientHeight, false)) {
    // Counts upwards from the wanted row so that it lands at the bottom. With two rows fitting and
    // index 5, the new top is 5 - 2 + 1 = 4.
    top_ = index - RowsFitting(index, clientHeight, true) + 1;
  }
}

bool ListBoxModel::SelectOnly(int index) {
  bool changed = false;
  for (int i = 0; i < Count(); ++i) {
    const bool want = i == index;
    if (rows_[static_cast<size_t>(i)]->selected != want) {
      rows_[static_cast<size_t>(i)]->selected = want;
      changed = true;
    }
  }
  return changed;
}

// The anchor stays put, so repeated calls pivot on it: from anchor 2, going to 5 selects 2 to 5,
// and then going to 3 without keepOthers leaves 2 and 3.
bool ListBoxModel::SelectFromAnchor(int index, bool keepOthers) {
  const int a = Valid(anchor_) ? anchor_ : index;
  const int lo = std::min(a, index), hi = std::max(a, index);
  bool changed = false;
  for (int i = 0; i < Count(); ++i) {
    auto& r = *rows_[static_cast<size_t>(i)];
    const bool want = (i >= lo && i <= hi) || (keepOthers && r.selected);
    if (r.selected != want) {
      r.selected = want;
      changed = true;
    }
  }
  return changed;
}

bool ListBoxModel::Click(int index, bool shift, bool ctrl) {
  if (!Valid(index)) return false;
  switch (mode_) {
    case SelectMode::Single: {
      // Compared before SetCurSel, which would make the two equal.
      const bool changed = CurSel() != index;
      SetCurSel(index);
      return changed;
    }
    case SelectMode::Multiple:
      caret_ = anchor_ = index;
      rows_[static_cast<size_t>(index)]->selected = !Row(index).selected;
      return true;
    case SelectMode::Extended: {
      caret_ = index;
      // Returns before the anchor is set, so a Shift click extends from the earlier one.
      if (shift) return SelectFromAnchor(index, ctrl);
      anchor_ = index;
      if (ctrl) {
        rows_[static_cast<size_t>(index)]->selected = !Row(index).selected;
        return true;
      }
      return SelectOnly(index);
    }
  }
  return false;
}

bool ListBoxModel::DragTo(int index) {
  // Mouse moves within the caret's row report no change, so they cause no repeated notification.
  if (!Valid(index) || index == caret_) return false;
  switch (mode_) {
    case SelectMode::Single:
      SetCurSel(index);
      return true;
    case SelectMode::Multiple:
      caret_ = index;
      return false;
    case SelectMode::Extended:
      caret_ = index;
      return SelectFromAnchor(index, false);
  }
  return false;
}

bool ListBoxModel::MoveCaret(int to, bool shift, bool ctrl, int clientHeight) {
  if (Count() == 0) return false;
  to = std::clamp(to, 0, Count() - 1);
  EnsureVisible(to, clientHeight);
  switch (mode_) {
    case SelectMode::Single: {
      const bool changed = CurSel() != to;
      SetCurSel(to);
      return changed;
    }
    case SelectMode::Multiple:
      caret_ = to;
      return false;
    case SelectMode::Extended:
      caret_ = to;
      if (ctrl && !shift) return false;  // Ctrl moves the caret alone
      if (shift) return SelectFromAnchor(to, ctrl);
      anchor_ = to;
      return SelectOnly(to);
  }
  return false;
}

bool ListBoxModel::Key(ListKey key, bool shift, bool ctrl, int clientHeight) {
  if (Count() == 0) return false;
  const int from = caret_ < 0 ? 0 : caret_;
  // A page is one row less than fits, so that one row stays in view as a reference, but at least 1
  // so that the key still moves: five fitting rows give steps of 4.
  const int page = std::max(1, RowsFitting(top_, clientHeight, false) - 1);
  switch (key) {
    case ListKey::Up:
      // Without a caret, Up and Down both land on row 0 instead of stepping past it.
      return MoveCaret(caret_ < 0 ? 0 : from - 1, shift, ctrl, clientHeight);
    case ListKey::Down:
      return MoveCaret(caret_ < 0 ? 0 : from + 1, shift, ctrl, clientHeight);
    case ListKey::PageUp:
      return MoveCaret(from - page, shift, ctrl, clientHeight);
    case ListKey::PageDown:
      return MoveCaret(from + page, shift, ctrl, clientHeight);
    case ListKey::Home:
      return MoveCaret(0, shift, ctrl, clientHeight);
    case ListKey::End:
      return MoveCaret(Count() - 1, shift, ctrl, clientHeight);
    case ListKey::Space:
      if (mode_ == SelectMode::Multiple || (mode_ == SelectMode::Extended && ctrl)) {
        if (caret_ < 0) caret_ = 0;
        anchor_ = caret_;
        rows_[static_cast<size_t>(caret_)]->selected = !Row(caret_).selected;
        return true;
      }
      // Plain Space in extended mode selects the caret row alone and puts the anchor there.
      if (mode_ == SelectMode::Extended) return MoveCaret(from, false, false, clientHeight);
      return false;
  }
  return false;
}

bool ListBoxModel::CharSearch(char c, int clientHeight) {
  if (!hasStrings_) return false;
  const char key[2] = {c, 0};
  // Searching from the caret makes a repeated letter cycle: in Apple, Avocado, Bean with the caret
  // on 0, "a" goes to 1 and a second "a" wraps to 0.
  const int i = Find(caret_, key, 0, false);
  if (i < 0) return false;
  return MoveCaret(i, false, false, clientHeight);
}

}  // namespace win::user
