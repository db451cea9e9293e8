/*
 * Keeps the tree as a flat list in which each item is followed by its descendants, one level
 * deeper per generation, and mirrors the visible part in the list box. A line is visible when all
 * its ancestors are expanded, so list box lines and item indexes differ and are converted by
 * ItemOfLine and LineOfItem. Toggle opens what is loaded and posts a request for what is not;
 * AddChildren later brings the answer. Results go to the owner window as posted messages.
 */
#include "tree_list_model.h"

#include <algorithm>
#include <new>

#include "language_texts.h"
#include "list_manager_box.h"
#include "view_messages.h"

namespace {
constexpr WORD kTreeFullText = 1025;
constexpr WORD kTreeFullOneText = 1027;
constexpr WORD kTreeFullCaption = 1028;
}  // namespace

TreeListModel::TreeListModel(HWND owner, CListManagerBox* listBox, WORD capacity, LPCSTR rootText, WORD rootSyntax,
                             DWORD rootId, BOOL& ok)
    : listBox_(listBox), owner_(owner), capacity_(std::max<WORD>(capacity, 1)) {
  ok = TRUE;
  try {
    // The full capacity is reserved here and checked before each later insertion, so the vector
    // does not reallocate afterwards.
    items_.reserve(capacity_);
  } catch (const std::bad_alloc&) {
    ok = FALSE;
    return;
  }
  auto* line = new TreeLine(new TreeEntry(rootId, 1, rootText, rootSyntax, 0), 1);
  line->SetImage(GLYPH_NODE);
  items_.push_back({rootId, 0, 0, 0, line});
  listBox_->AddString(reinterpret_cast<LPCSTR>(line));
}

TreeListModel::~TreeListModel() {
  for (TreeItem& item : items_) delete item.line;
  delete pending_.text;
}

void TreeListModel::Post(UINT message, LPARAM lParam) { PostRepeating(owner_, message, 0, lParam); }

// Gives the index one past the last descendant. With levels 0, 1, 2, 2, 1 the subtree of item 1
// ends at 4, and that of item 2, a leaf, at 3.
int TreeListModel::SubtreeEnd(int index) const {
  int end = index + 1;
  while (end < Count() && items_[end].level > items_[index].level) ++end;
  return end;
}

int TreeListModel::IndexOfId(DWORD id) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].id == id) return i;
  return -1;
}

int TreeListModel::ItemOfLine(int line) const {
  if (line < 0) return -1;
  int visible = 0;
  for (int i = 0; i < Count(); ++visible) {
    if (visible == line) return i;
    i = (items_[i].flags & TREE_EXPANDED) ? i + 1 : SubtreeEnd(i);
  }
  return -1;
}

int TreeListModel::LineOfItem(int index) const {
  int visible = 0;
  for (int i = 0; i < Count(); ++visible) {
    if (i == index) return visible;
    if (i > index) return -1;  // inside a collapsed subtree
    i = (items_[i].flags & TREE_EXPANDED) ? i + 1 : SubtreeEnd(i);
  }
  return -1;
}

void TreeListModel::SetImage(int index, BYTE base) {
  items_[index].line->SetImage(static_cast<BYTE>(items_[index].line->entry->GetImage() + base));
}

void TreeListModel::UpdateLine(int index) {
  const int line = LineOfItem(index);
  if (line >= 0) listBox_->ReplaceLine(line, items_[index].line);
}

// Opens or closes the item on a line. LMBN_REFRESHED is posted when the work is done here; for
// children not yet loaded LMBN_LEAF_ACTIVATED goes out instead, and the refresh follows from
// AddChildren.
void TreeListModel::Toggle(int line) {
  const int b = ItemOfLine(line);
  if (b < 0) return;
  TreeItem& item = items_[b];
  // The root is let through even when its entry claims no children.
  if (b != 0 && !item.line->entry->hasChildren) {
    Post(LMBN_REFRESHED);
    return;
  }
  if (item.flags & TREE_EXPANDED) {
    Hide(b);
    item.flags &= ~TREE_EXPANDED;
    SetImage(b, GLYPH_COLLAPSED);
    UpdateLine(b);
    Post(LMBN_REFRESHED);
  } else if (item.flags & TREE_LOADED) {
    Show(b);
    SetImage(b, GLYPH_EXPANDED);
    UpdateLine(b);
    Post(LMBN_REFRESHED);
  } else {
    delete pending_.text;
    // The message carries a pointer to this member, so the name stays valid only until the next
    // unloaded item is toggled.
    pending_ = {new CString(item.line->entry->text), item.id};
    Post(LMBN_LEAF_ACTIVATED, reinterpret_cast<LPARAM>(&pending_));
  }
}

void TreeListModel::Expand(int line) {
  const int b = ItemOfLine(line);
  if (b >= 0 && (items_[b].flags & TREE_EXPANDED)) Post(LMBN_REFRESHED);
  else Toggle(line);
}

void TreeListModel::Collapse(int line) {
  const int b = ItemOfLine(line);
  if (b >= 0 && (items_[b].flags & TREE_EXPANDED)) Toggle(line);
  else Post(LMBN_REFRESHED);
}

// Takes the visible descendants out of the list box but keeps the items and their own expanded
// flags, so Show brings back the same picture.
void TreeListModel::Hide(int index) {
  const int line = LineOfItem(index);
  const int end = SubtreeEnd(index);
  for (int i = index + 1; i < end;) {
    if (line >= 0) {
      const int below = line + 1;
      const int top = listBox_->GetTopIndex();
      // When the line to be deleted is the topmost one shown, the box is scrolled up by one first.
      if (top == below && below != 0) listBox_->SetTopIndex(top - 1);
      // The same index is deleted each time, because the lines below move up.
      listBox_->DeleteString(below);
    }
    if (items_[i].flags & TREE_FRESH) Unmark(i);
    i = (items_[i].flags & TREE_EXPANDED) ? i + 1 : SubtreeEnd(i);
  }
}

void TreeListModel::Show(int index) {
  items_[index].flags |= TREE_EXPANDED;
  const int line = LineOfItem(index);
  // Under a collapsed ancestor only the flag is set; the lines appear when that ancestor is shown.
  if (line < 0) return;
  const int end = SubtreeEnd(index);
  int count = 0;
  // This loop steps exactly like the inserting one below, so the count announced to BeginInsert
  // matches the lines that follow.
  for (int i = index + 1; i < end; i = (items_[i].flags & TREE_EXPANDED) ? i + 1 : SubtreeEnd(i)) ++count;
  if (count == 0) return;
  listBox_->BeginInsert(line, count);
  for (int i = index + 1; i < end; i = (items_[i].flags & TREE_EXPANDED) ? i + 1 : SubtreeEnd(i))
    listBox_->InsertLine(items_[i].line);
}

// Builds the line of a child with its connector columns. Under a parent at level 2 there are four:
// column 0 is copied from the parent, column 1 continues the parent's own connector, column 2
// holds the child's connector, and one is left for the image.
TreeLine* TreeListModel::NewLine(int parent, TreeEntry* entry, BYTE connector) {
  const TreeItem& p = items_[parent];
  const int level = p.level;
  auto* line = new TreeLine(entry, level + 2);
  for (int i = 0; i + 1 < level; ++i) line->glyphs[i] = p.line->glyphs[i];
  // A parent drawn as a branch has later siblings, so the vertical line must pass by its children;
  // under a last child the column stays empty.
  if (level > 0) line->glyphs[level - 1] = p.line->glyphs[level - 1] == GLYPH_BRANCH ? GLYPH_VERTICAL : GLYPH_EMPTY;
  line->glyphs[level] = connector;
  line->SetImage(static_cast<BYTE>(entry->GetImage() + (entry->hasChildren ? GLYPH_NODE : GLYPH_LEAF)));
  return line;
}

// Takes over the list and its entries on every path, deleting those it cannot place.
void TreeListModel::AddChildren(DWORD parentId, CObArray* entries) {
  const int p = IndexOfId(parentId);
  const int n = entries ? entries->GetSize() : 0;
  auto dropAll = [&] {
    for (int i = 0; i < n; ++i) delete static_cast<TreeEntry*>(entries->GetAt(i));
    delete entries;
  };
  if (p < 0) {
    dropAll();
    Post(LMBN_REFRESHED);
    return;
  }
  if (SubtreeEnd(p) > p + 1) {  // children loaded before: each one alone
    for (int i = 0; i < n; ++i) AddChild(p, static_cast<TreeEntry*>(entries->GetAt(i)));
    delete entries;
    Post(LMBN_REFRESHED);
    return;
  }
  // All or nothing: with a capacity of 100 and 98 items, two children fit and three are all
  // dropped with a warning.
  if (Count() + n > capacity_) {
    dropAll();
    Warn(kTreeFullText);
    Post(LMBN_REFRESHED);
    return;
  }
  // Set for an empty list too, so a node without children is not requested again at the next
  // toggle.
  items_[p].flags |= TREE_LOADED;
  SetImage(p, GLYPH_EXPANDED);
  std::vector<TreeItem> added;
  for (int i = 0; i < n; ++i) {
    auto* entry = static_cast<TreeEntry*>(entries->GetAt(i));
    added.push_back({entry->GetId(), parentId, static_cast<WORD>(items_[p].level + 1), 0,
                     NewLine(p, entry, i == n - 1 ? GLYPH_LAST : GLYPH_BRANCH)});
  }
  delete entries;
  items_.insert(items_.begin() + p + 1, added.begin(), added.end());
  UpdateLine(p);
  Show(p);
  Post(LMBN_REFRESHED);
}

// Adds one child after those already there. The entry is deleted if the parent or an ancestor is
// collapsed, or if the tree is full.
void TreeListModel::AddChild(int parent, TreeEntry* entry) {
  for (int i = parent; i >= 0; i = IndexOfId(items_[i].parentId)) {
    if (!(items_[i].flags & TREE_EXPANDED)) {
      delete entry;
      return;
    }
    if (i == 0) break;
  }
  if (Count() + 1 > capacity_) {
    delete entry;
    Warn(kTreeFullOneText);
    return;
  }
  items_[parent].flags |= TREE_LOADED;
  const WORD level = items_[parent].level;
  const int end = SubtreeEnd(parent);
  int lastChild = -1;
  for (int i = parent + 1; i < end; ++i)
    if (items_[i].level == level + 1) lastChild = i;
  if (lastChild >= 0) {
    // The former last child now has a sibling below it: its connector becomes a branch, and a
    // vertical line runs past its descendants in the same column.
    items_[lastChild].line->glyphs[level] = GLYPH_BRANCH;
    for (int i = lastChild + 1; i < end; ++i) items_[i].line->glyphs[level] = GLYPH_VERTICAL;
  }
  items_.insert(items_.begin() + end, TreeItem{entry->GetId(), items_[parent].id, static_cast<WORD>(level + 1), 0,
                                               NewLine(parent, entry, GLYPH_LAST)});
  const int from = lastChild >= 0 ? lastChild : parent;
  for (int i = from; i < end; ++i) UpdateLine(i);
  const int line = LineOfItem(end);
  if (line >= 0) {
    listBox_->InsertString(line, reinterpret_cast<LPCSTR>(items_[end].line));
    listBox_->RecomputeExtent();
  }
  if (listBox_->CurrentLine() >= 0) listBox_->SelectLine(listBox_->CurrentLine());
}

// Drops the descendants so that the next toggle requests them again. Without force only a loaded,
// collapsed item qualifies. The list box lines are not removed here, so an expanded item must go
// through Hide first, as SetRoot does.
void TreeListModel::Forget(int index, BOOL force) {
  TreeItem& item = items_[index];
  if (!force && !((item.flags & TREE_LOADED) && !(item.flags & TREE_EXPANDED))) return;
  const int end = SubtreeEnd(index);
  for (int i = index + 1; i < end; ++i) delete items_[i].line;
  items_.erase(items_.begin() + index + 1, items_.begin() + end);
  items_[index].flags &= ~(TREE_EXPANDED | TREE_LOADED);
  SetImage(index, GLYPH_NODE);
  UpdateLine(index);
}

void TreeListModel::ForgetFocusLine() {
  const int b = ItemOfLine(listBox_->CurrentLine());
  if (b >= 0) Forget(b, FALSE);
  Post(LMBN_REFRESHED);
}

void TreeListModel::ForgetAll() {
  for (int i = 0; i < Count(); ++i) Forget(i, FALSE);
  Post(LMBN_REFRESHED);
}

void TreeListModel::SetRoot(TreeEntry* entry) {
  if (items_.empty()) {
    delete entry;
    return;
  }
  if (items_[0].flags & TREE_EXPANDED) Hide(0);
  Forget(0, TRUE);
  auto* line = new TreeLine(entry, 1);
  line->SetImage(static_cast<BYTE>(entry->GetImage() + GLYPH_NODE));
  delete items_[0].line;
  items_[0] = {entry->GetId(), 0, 0, 0, line};
  listBox_->ReplaceLine(0, line);
  listBox_->RecomputeExtent();
  listBox_->SelectLine(0);
  Post(LMBN_REFRESHED);
}

void TreeListModel::Unmark(int index) {
  items_[index].flags &= ~TREE_FRESH;
  SetImage(index, GLYPH_LEAF);
}

// Takes over the text. On a line still marked fresh the call only removes the mark and discards
// the text, so ClearMarks has to run before a new value can be stored. A null text leaves an
// unmarked line alone.
void TreeListModel::SetItemText(DWORD id, CString* text, BOOL redraw) {
  const int i = IndexOfId(id);
  if (i < 0) {
    delete text;
    return;
  }
  TreeItem& item = items_[i];
  if (item.flags & TREE_FRESH) {
    Unmark(i);
    delete text;
  } else if (text) {
    const TreeEntry* old = item.line->entry;
    item.line->entry = new TreeEntry(old->GetId(), old->hasChildren, *text, old->GetSyntax(), old->GetImage());
    // Freed only now, since the new entry was built from its id, syntax and image.
    delete old;
    delete text;
    SetImage(i, GLYPH_FRESH);
    item.flags |= TREE_FRESH;
  } else {
    return;
  }
  if (redraw) UpdateLine(i);
}

void TreeListModel::ClearMarks() {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].flags & TREE_FRESH) {
      Unmark(i);
      UpdateLine(i);
    }
}

void TreeListModel::PostItem(DWORD id) {
  // A line forgotten meanwhile comes back as a node without value, which the engine skips.
  const int i = IndexOfId(id);
  // The message carries a copy, which outlives the line should that be forgotten before the
  // message is handled.
  Post(AVM_ITEM, reinterpret_cast<LPARAM>(i >= 0 ? new TreeEntry(*items_[i].line->entry) : new TreeEntry(id, 0, "", 0)));
}

void TreeListModel::PostSelectedItems() {
  auto* ids = new CDWordArray;
  for (int line = 0; line < listBox_->GetCount(); ++line)
    if (listBox_->GetSel(line) > 0)
      if (const TreeLine* l = listBox_->LineOf(line)) ids->Add(l->entry->GetId());
  Post(AVM_ITEMS, reinterpret_cast<LPARAM>(ids));
}

void TreeListModel::PostCurrentItem() {
  // The list holds one id, or none without a current line; SnmpSetItem ends quietly on the empty
  // one.
  auto* ids = new CDWordArray;
  if (const TreeLine* l = listBox_->LineOf(listBox_->CurrentLine())) ids->Add(l->entry->GetId());
  Post(AVM_ITEMS, reinterpret_cast<LPARAM>(ids));
}

WORD TreeListModel::EditItem() { return listBox_->EditItem(); }

WORD TreeListModel::EditItemWithList(WORD initialIndex, CStringArray* labels) {
  return listBox_->EditItemWithList(initialIndex, labels);
}

void TreeListModel::OnEditResult(BOOL committed, CString* text) {
  if (committed) {
    Post(AVM_SET_VALUE, reinterpret_cast<LPARAM>(text));
    return;
  }
  delete text;
  Post(LMBN_REFRESHED);
}

DWORD TreeListModel::FocusId() const {
  const TreeLine* l = listBox_->LineOf(listBox_->CurrentLine());
  return l ? l->entry->GetId() : static_cast<DWORD>(-1);
}

DWORD TreeListModel::IdOfLine(int line) const {
  const int i = ItemOfLine(line);
  return i >= 0 ? items_[i].id : static_cast<DWORD>(-1);
}

DWORD TreeListModel::ParentOf(DWORD id) const {
  const int i = IndexOfId(id);
  // The root and unknown ids both give 1.
  return i > 0 ? items_[i].parentId : 1;
}

TreeEntry* TreeListModel::CopyOf(DWORD id) const {
  const int i = IndexOfId(id);
  return i >= 0 ? new TreeEntry(*items_[i].line->entry) : nullptr;
}

void TreeListModel::Warn(WORD text) {
  const LPCSTR body = GetLanguageText(text);
  const LPCSTR caption = GetLanguageText(kTreeFullCaption);
  ::MessageBox(owner_, body ? body : "", caption ? caption : "", MB_OK | MB_ICONWARNING);
}
