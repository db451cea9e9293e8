// The owner-drawn, extended-selection list box in which an agent view shows its MIB tree: each row
// is a line of the tree list model (glyphs, then the text), 16 pixels high. The box turns mouse and
// keys into notifications to its owner, starts drags of selected lines, and opens the in-place
// editors over a line's value.
#pragma once

#include "afxwin.h"

class LineCombo;
class LineEdit;
struct TreeLine;

class CListManagerBox : public CListBox {
 public:
  // bitmaps: the module's line images (not owned); owner: the window told of everything.
  CListManagerBox(CObList* bitmaps, HWND owner, WORD dragAllowed);
  ~CListManagerBox() override;

  static constexpr int kRowHeight = 16;
  static constexpr int kDragDistance = 6;

  // The in-place editors over the current line's value; non-zero (nothing done) while one is open.
  WORD EditItem();
  // The labels are taken; the one at initialIndex is preselected by its text.
  WORD EditItemWithList(WORD initialIndex, CStringArray* labels);
  BOOL EditorOpen() const { return editor_ != nullptr; }
  CWnd* Editor() const { return editor_; }

  // For the tree list model.
  void SelectLine(int index);   // the only selected line and the caret; past the end: line 0
  void SetTopLine(int index);   // past the end: line 0
  void ReplaceLine(int index, TreeLine* line);
  void RedrawLine(int index);
  void RecomputeExtent();
  // A block of count lines goes in below line `below`, one InsertLine at a time.
  void BeginInsert(int below, int count);
  void InsertLine(TreeLine* line);
  int VisibleRows() const;
  int LineAt(CPoint point) const;
  SHORT CurrentLine() const { return currentLine_; }
  TreeLine* LineOf(int index) const;

  // The exported scroll steps (timer callbacks; nothing starts their timers).
  static void ScrollX(LPARAM box);
  static void ScrollY(LPARAM box);

 protected:
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
  void OnSetFocus(CWnd* old) override;
  void OnKillFocus(CWnd* next) override;
  void OnHScroll(UINT code, UINT position, CScrollBar* bar) override;
  void OnVScroll(UINT code, UINT position, CScrollBar* bar) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  LRESULT OnEditDone(WPARAM commit, LPARAM);
  LRESULT OnHookKey(WPARAM, LPARAM message);
  DECLARE_MESSAGE_MAP()

 private:
  void Notify(UINT message, WPARAM wParam);
  void PageDown();
  // Name, two blanks, value: where the value starts and the editor's rectangle over it.
  BOOL PlaceEditor(CRect& rect);
  int HorizontalOffset() const;
  void MoveEditor();
  void DrawFocusFrame(CDC& dc, const CRect& cell);
  CRect DrawCell(CDC& dc, const TreeLine& line, int left, int top, BOOL selected);
  int TextWidth(LPCSTR text);

  CObList* bitmaps_;
  HWND owner_;
  CFont* font_;
  CDC measure_;
  CFont* measureOldFont_ = nullptr;
  SHORT currentLine_ = -1;
  SHORT horizontalExtent_ = 0;
  int clientWidth_ = 0;
  // Batch insertion.
  int keepTop_ = 0, insertAt_ = 0, expected_ = 0, inserted_ = 0;
  // Keys and mouse.
  BOOL shiftDown_ = FALSE, buttonDown_ = FALSE, dragCandidate_ = FALSE, manySelected_ = FALSE, focusLost_ = FALSE;
  CPoint pressPoint_;
  WORD selectNotify_ = 1;
  WORD dragAllowed_;
  // The open editor.
  CWnd* editor_ = nullptr;
  LineCombo* combo_ = nullptr;
  CString* editText_ = nullptr;
  CRect editorRect_;
  int nameWidth_ = 0;
  int valueX_ = 0;
  // The two scroll steps' timer users, and the codes they send.
  DWORD scrollUserX_ = 0, scrollUserY_ = 0, scrollClass_ = 0;
  UINT scrollCodeX_ = SB_LINERIGHT, scrollCodeY_ = SB_LINEDOWN;
};
