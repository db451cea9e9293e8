// The part of an agent's MIB tree that its view has loaded, kept in pre-order, and the list manager
// box kept showing exactly its visible lines (those whose ancestors are all expanded). Lines come
// from the request engine as TreeEntry records; the model draws the tree's connectors as glyphs,
// expands, collapses, forgets hidden subtrees and marks lines that show fresh values.
#pragma once

#include <vector>

#include "afxcoll.h"
#include "tree_line.h"

class CListManagerBox;

// Glyph bases: a line's own image is its entry's image plus one of the last five.
enum : BYTE {
  GLYPH_EMPTY = 6,      // empty column
  GLYPH_VERTICAL = 7,   // an ancestor has later siblings
  GLYPH_BRANCH = 8,     // branch to a line with later siblings
  GLYPH_LAST = 9,       // branch to the last child
  GLYPH_LEAF = 10,      // a line without children
  GLYPH_NODE = 11,      // a node whose children are not loaded
  GLYPH_EXPANDED = 12,  // an expanded node
  GLYPH_COLLAPSED = 13, // a collapsed node with loaded children
  GLYPH_FRESH = 14,     // a line showing a fresh value
};

enum : WORD { TREE_EXPANDED = 1, TREE_LOADED = 2, TREE_FRESH = 4 };

struct TreeItem {
  DWORD id;
  DWORD parentId;  // 0 for the root
  WORD level;      // root 0
  WORD flags;
  TreeLine* line;  // owned
};

// What LMBN_LEAF_ACTIVATED points at: the line to walk under.
struct PendingExpansion {
  CString* text;  // the line's text (the model's)
  DWORD id;
};

inline constexpr WORD kDefaultTreeCapacity = 620;  // [SNMP] listboxitems

class TreeListModel {
 public:
  // capacity: the most lines the model may hold (at least 1). ok is 0 when the array could not be
  // had; the model is then empty.
  TreeListModel(HWND owner, CListManagerBox* listBox, WORD capacity, LPCSTR rootText, WORD rootSyntax, DWORD rootId,
                BOOL& ok);
  ~TreeListModel();
  TreeListModel(const TreeListModel&) = delete;
  TreeListModel& operator=(const TreeListModel&) = delete;

  // From the request engine, through the view. Entries and array are taken.
  void AddChildren(DWORD parentId, CObArray* entries);
  // The text is taken (null: only the fresh mark goes).
  void SetItemText(DWORD id, CString* text, BOOL redraw);
  void PostItem(DWORD id);          // AVM_ITEM with a copy of the line's entry
  void PostSelectedItems();         // AVM_ITEMS with the selected lines' ids
  void PostCurrentItem();           // AVM_ITEMS with the focus line's id
  WORD EditItem();
  WORD EditItemWithList(WORD initialIndex, CStringArray* labels);
  // The editor's result: committed becomes AVM_SET_VALUE (the text passes on), else it is freed.
  void OnEditResult(BOOL committed, CString* text);

  // From the view.
  void Toggle(int line);
  void Expand(int line);
  void Collapse(int line);
  void ForgetFocusLine();
  void ForgetAll();
  void ClearMarks();
  void SetRoot(TreeEntry* entry);
  DWORD FocusId() const;
  DWORD IdOfLine(int line) const;   // -1 past the end
  DWORD ParentOf(DWORD id) const;   // 1 when unknown
  TreeEntry* CopyOf(DWORD id) const;

  // For tests and the report.
  int Count() const { return static_cast<int>(items_.size()); }
  const TreeItem& Item(int index) const { return items_[index]; }
  int IndexOfId(DWORD id) const;
  int ItemOfLine(int line) const;  // -1 for no such visible line
  int LineOfItem(int index) const; // -1 when not visible
  WORD Capacity() const { return capacity_; }

 private:
  void Post(UINT message, LPARAM lParam = 0);
  int SubtreeEnd(int index) const;
  void SetImage(int index, BYTE base);
  void UpdateLine(int index);
  void Hide(int index);
  void Show(int index);
  void AddChild(int parent, TreeEntry* entry);
  void Forget(int index, BOOL force);
  void Unmark(int index);
  void Warn(WORD text);
  TreeLine* NewLine(int parent, TreeEntry* entry, BYTE connector);

  std::vector<TreeItem> items_;
  CListManagerBox* listBox_;
  HWND owner_;
  WORD capacity_;
  PendingExpansion pending_{nullptr, 0};
};
