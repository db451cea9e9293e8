#include "list_manager_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "bitmap_pair.h"
#include "line_editors.h"
#include "shared_gdi.h"
#include "timer_service.h"
#include "tree_line.h"
#include "view_messages.h"

namespace {
constexpr UINT kEditorId = 104;
constexpr int kEditorHeight = 19;
}  // namespace

BEGIN_MESSAGE_MAP(CListManagerBox, CListBox)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(LMBM_EDIT_DONE, OnEditDone)
  ON_MESSAGE(LMBM_HOOK_KEY, OnHookKey)
END_MESSAGE_MAP()

CListManagerBox::CListManagerBox(CObList* bitmaps, HWND owner, WORD dragAllowed)
    : bitmaps_(bitmaps), owner_(owner), font_(new CFont), dragAllowed_(dragAllowed) {
  font_->CreateFont(8, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Helv");
  AcquireSharedGdi();
  scrollClass_ = CreateTimerUser(scrollUserX_, &CListManagerBox::ScrollX, reinterpret_cast<LPARAM>(this));
  CreateTimerUser(scrollUserY_, &CListManagerBox::ScrollY, reinterpret_cast<LPARAM>(this));
}

CListManagerBox::~CListManagerBox() {
  delete editor_;
  delete editText_;
  DestroyWindow();
  if (measure_.m_hDC) measure_.SelectObject(measureOldFont_);
  measure_.DeleteDC();
  delete font_;
  DestroyTimerUser(scrollUserX_, 0);
  DestroyTimerUser(scrollUserY_, scrollClass_);
  ReleaseSharedGdi();
}

void CListManagerBox::ScrollX(LPARAM box) {
  auto* self = reinterpret_cast<CListManagerBox*>(box);
  self->SendMessage(WM_HSCROLL, self->scrollCodeX_);
  self->SendMessage(WM_HSCROLL, SB_ENDSCROLL);
}

void CListManagerBox::ScrollY(LPARAM box) {
  auto* self = reinterpret_cast<CListManagerBox*>(box);
  self->SendMessage(WM_VSCROLL, self->scrollCodeY_);
  self->SendMessage(WM_VSCROLL, SB_ENDSCROLL);
}

void CListManagerBox::Notify(UINT message, WPARAM wParam) { PostRepeating(owner_, message, wParam, 0); }

TreeLine* CListManagerBox::LineOf(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<TreeLine*>(GetItemData(index));
}

int CListManagerBox::VisibleRows() const {
  CRect client;
  GetClientRect(&client);
  return (client.Height() + kRowHeight - 1) / kRowHeight;
}

int CListManagerBox::LineAt(CPoint point) const { return GetTopIndex() + point.y / kRowHeight; }

int CListManagerBox::TextWidth(LPCSTR text) {
  // A memory DC of its own with the font selected: measuring a batch of lines needs no window DC.
  if (!measure_.m_hDC) {
    measure_.CreateCompatibleDC(NULL);
    measureOldFont_ = measure_.SelectObject(font_);
  }
  return measure_.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
}

void CListManagerBox::MeasureItem(LPMEASUREITEMSTRUCT measure) { measure->itemHeight = kRowHeight; }

BOOL CListManagerBox::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillRect(&client, TheSharedGdi().windowBrush);
  return TRUE;
}

void CListManagerBox::DrawFocusFrame(CDC& dc, const CRect& cell) {
  CPen* oldPen = dc.SelectObject(TheSharedGdi().dottedPen);
  const HGDIOBJ oldBrush = ::SelectObject(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  dc.Rectangle(cell.left, cell.top, cell.right, cell.bottom);
  dc.SetBkMode(oldMode);
  ::SelectObject(dc.m_hDC, oldBrush);
  dc.SelectObject(oldPen);
}

// The text cell: its background, the line's own image at its start and the text after it.
CRect CListManagerBox::DrawCell(CDC& dc, const TreeLine& line, int left, int top, BOOL selected) {
  const SharedGdi& gdi = TheSharedGdi();
  const int n = line.glyphs.GetSize();
  CFont* oldFont = dc.SelectObject(font_);
  const CString& text = line.entry->text;
  const int w = dc.GetTextExtent(text, text.GetLength()).cx;
  const CRect cell(left + kRowHeight * (n - 1), top, left + kRowHeight * (n - 1) + w + 19, top + kRowHeight);
  dc.FillRect(&cell, selected ? gdi.highlightBrush : gdi.windowBrush);
  if (BitmapPair* own = PairAt(bitmaps_, line.Image())) own->Draw(cell.left, top, &dc);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc.SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  dc.TextOut(left + kRowHeight * n, top + 2, text, text.GetLength());
  dc.SelectObject(oldFont);
  return cell;
}

void CListManagerBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  const auto* line = reinterpret_cast<const TreeLine*>(draw->itemData);
  if (!line || static_cast<int>(draw->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  const int index = static_cast<int>(draw->itemID);
  const BOOL selected = (draw->itemState & ODS_SELECTED) != 0;
  const BOOL focus = (draw->itemState & ODS_FOCUS) != 0;

  // The box lost the focus since the last draw: the current line is drawn again without its frame.
  if (focusLost_ && currentLine_ >= 0 && currentLine_ != index) {
    CRect r;
    const TreeLine* current = LineOf(currentLine_);
    if (current && GetItemRect(currentLine_, &r) != LB_ERR) DrawCell(*dc, *current, r.left, r.top, GetSel(currentLine_) > 0);
  }
  focusLost_ = FALSE;

  const int left = draw->rcItem.left, top = draw->rcItem.top;
  if (draw->itemAction & ODA_DRAWENTIRE)
    for (int i = 0; i < line->glyphs.GetSize() - 1; ++i)
      if (BitmapPair* pair = PairAt(bitmaps_, line->glyphs[i])) pair->Draw(left + kRowHeight * i, top, dc);
  const CRect cell = DrawCell(*dc, *line, left, top, selected);
  if (focus) DrawFocusFrame(*dc, cell);

  if (focus && currentLine_ != index) {
    currentLine_ = static_cast<SHORT>(index);
    if (buttonDown_) selectNotify_ = 1;
    else Notify(LMBN_SELECT, currentLine_);
  }
}

void CListManagerBox::OnLButtonDown(UINT flags, CPoint point) {
  buttonDown_ = TRUE;
  const int line = LineAt(point);
  if (line < GetCount() && GetSel(line) > 0 && !(flags & MK_SHIFT) && dragAllowed_) {
    dragCandidate_ = TRUE;
    pressPoint_ = point;
    manySelected_ = GetSelCount() > 1;
    SetFocus();
    return;
  }
  Default();
  SetCapture();
}

void CListManagerBox::OnMouseMove(UINT flags, CPoint point) {
  if (dragCandidate_ && (std::abs(point.x - pressPoint_.x) >= kDragDistance ||
                         std::abs(point.y - pressPoint_.y) >= kDragDistance)) {
    dragCandidate_ = FALSE;
    selectNotify_ = 0;  // the release that ends a drag selects nothing
    Notify(LMBN_DRAG_MOVE, manySelected_ ? 1 : 0);
    return;
  }
  Default();
}

void CListManagerBox::OnLButtonUp(UINT flags, CPoint point) {
  if (selectNotify_) Notify(LMBN_SELECT, static_cast<WPARAM>(currentLine_));
  if (dragCandidate_) {
    dragCandidate_ = FALSE;
    const int line = LineAt(point);
    if (line < GetCount()) {
      if (flags & MK_CONTROL) {
        SetSel(line, FALSE);
      } else {
        SetSel(-1, FALSE);
        SetSel(line, TRUE);
      }
      SetCaretIndex(line);
    }
  }
  Default();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  buttonDown_ = FALSE;
}

void CListManagerBox::OnLButtonDblClk(UINT flags, CPoint point) {
  Default();
  if (LineAt(point) < GetCount() && currentLine_ >= 0) Notify(LMBN_DBLCLK, currentLine_);
}

void CListManagerBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_RETURN:
      if (currentLine_ >= 0) Notify(LMBN_DBLCLK, currentLine_);
      return;
    case VK_SHIFT:
      shiftDown_ = TRUE;
      break;
    case VK_ADD:
      if (currentLine_ >= 0) Notify(AVM_EXPAND_ITEM, currentLine_);
      return;
    case VK_SUBTRACT:
      if (currentLine_ >= 0) Notify(AVM_COLLAPSE_ITEM, currentLine_);
      return;
    case VK_NEXT:
      PageDown();
      return;
  }
  Default();
}

void CListManagerBox::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (key == VK_SHIFT) shiftDown_ = FALSE;
  Default();
}

void CListManagerBox::PageDown() {
  const int count = GetCount();
  if (count == 0) return;
  const int visible = VisibleRows();
  const int from = std::clamp<int>(currentLine_, 0, count - 1);
  const int to = std::min(from + visible - 1, count - 1);
  if (shiftDown_) {
    SendMessage(LB_SELITEMRANGE, TRUE, MAKELPARAM(from, to));
  } else {
    SetSel(-1, FALSE);
    SetSel(to, TRUE);
  }
  SetCaretIndex(to);
  RedrawLine(to);
  if (to < count - 1) SetTopIndex(to);
  else if (count - 1 >= GetTopIndex() + visible) SetTopIndex(std::max(0, count - visible));
}

void CListManagerBox::OnSetFocus(CWnd* old) {
  if (editor_) {
    editor_->SetFocus();
    return;
  }
  Default();
}

void CListManagerBox::OnKillFocus(CWnd* next) {
  focusLost_ = TRUE;
  Default();
}

void CListManagerBox::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  Default();
  MoveEditor();
}

void CListManagerBox::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  Default();
  MoveEditor();
}

void CListManagerBox::OnSize(UINT type, int cx, int cy) {
  Default();
  MoveEditor();
  // Wider with the view scrolled sideways: the list box moves its lines, so all is drawn again.
  if (cx > clientWidth_ && horizontalExtent_ > 0 && GetScrollPos(SB_HORZ) != 0) Invalidate();
  clientWidth_ = cx;
}

void CListManagerBox::SelectLine(int index) {
  if (index < 0 || index >= GetCount()) index = 0;
  SetSel(-1, FALSE);
  SetSel(index, TRUE);
  SetCaretIndex(index);
}

void CListManagerBox::SetTopLine(int index) {
  if (index < 0 || index >= GetCount()) index = 0;
  SetTopIndex(index);
}

void CListManagerBox::ReplaceLine(int index, TreeLine* line) {
  if (index < 0 || index >= GetCount()) return;
  SetItemData(index, reinterpret_cast<intptr_t>(line));
  RedrawLine(index);
}

void CListManagerBox::RedrawLine(int index) {
  CRect r;
  if (GetItemRect(index, &r) == LB_ERR) return;
  InvalidateRect(&r, FALSE);
}

void CListManagerBox::RecomputeExtent() {
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (const TreeLine* line = LineOf(i))
      widest = std::max(widest, line->glyphs.GetSize() * kRowHeight + TextWidth(line->entry->text));
  horizontalExtent_ = static_cast<SHORT>(std::min(widest, 0x7FFF));
  SetHorizontalExtent(horizontalExtent_);
}

void CListManagerBox::BeginInsert(int below, int count) {
  const int top = GetTopIndex();
  const int shownBelow = top + VisibleRows() - 1 - below;
  keepTop_ = top;
  if (count > shownBelow) keepTop_ = std::min(top + (count - shownBelow), below);
  insertAt_ = below + 1;
  expected_ = count;
  inserted_ = 0;
  // The block is drawn once, when it is all in.
  if (count > 1) SetRedraw(FALSE);
}

void CListManagerBox::InsertLine(TreeLine* line) {
  InsertString(insertAt_ + inserted_, reinterpret_cast<LPCSTR>(line));
  ++inserted_;
  const int width = line->glyphs.GetSize() * kRowHeight + TextWidth(line->entry->text);
  if (width > horizontalExtent_) {
    horizontalExtent_ = static_cast<SHORT>(std::min(width, 0x7FFF));
    SetHorizontalExtent(horizontalExtent_);
  }
  if (inserted_ != expected_) return;
  SetTopIndex(keepTop_);
  if (expected_ > 1) {
    SetRedraw(TRUE);
    Invalidate(FALSE);
  }
}

int CListManagerBox::HorizontalOffset() const {
  int low = 0, high = 0;
  ::GetScrollRange(m_hWnd, SB_HORZ, &low, &high);
  const LONG range = static_cast<LONG>(high) - low;
  if (range <= 0) return 0;
  CRect client;
  GetClientRect(&client);
  const LONG position = ::GetScrollPos(m_hWnd, SB_HORZ);
  return static_cast<int>(position * (static_cast<LONG>(horizontalExtent_) - client.Width()) / range);
}

BOOL CListManagerBox::PlaceEditor(CRect& rect) {
  const TreeLine* line = LineOf(currentLine_);
  if (!line) return FALSE;
  const CString& text = line->entry->text;
  const int p = text.Find(' ');
  const CString name = text.Left(p + 2);  // the name and its two blanks; no blank: the first character
  nameWidth_ = TextWidth(name);
  valueX_ = kRowHeight * line->glyphs.GetSize() + nameWidth_;
  CRect client;
  GetClientRect(&client);
  rect.top = (currentLine_ - GetTopIndex()) * kRowHeight;
  rect.bottom = rect.top + kEditorHeight;
  rect.left = valueX_ - HorizontalOffset();
  rect.right = client.right - 3;
  return TRUE;
}

WORD CListManagerBox::EditItem() {
  if (editor_) return 1;
  CRect rect;
  if (!PlaceEditor(rect)) return 1;
  const CString& text = LineOf(currentLine_)->entry->text;
  editText_ = new CString(text.Mid(text.Find(' ') + 2));
  auto* edit = new LineEdit(editText_);
  if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, kEditorId)) {
    delete edit;
    delete editText_;
    editText_ = nullptr;
    return 1;
  }
  editor_ = edit;
  editorRect_ = rect;
  edit->SetFont(font_);
  edit->LimitText(kValueTextLimit);
  edit->SetWindowText(*editText_);
  edit->ShowWindow(SW_SHOW);
  edit->SetFocus();
  edit->SetSel(0, -1);
  return 0;
}

WORD CListManagerBox::EditItemWithList(WORD initialIndex, CStringArray* labels) {
  if (editor_) {
    delete labels;
    return 1;
  }
  CRect rect;
  if (!labels || !PlaceEditor(rect)) {
    delete labels;
    return 1;
  }
  rect.bottom = rect.top + (labels->GetSize() + 1) * kEditorHeight;
  combo_ = new LineCombo;
  if (!combo_->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | CBS_SORT, rect, this, kEditorId)) {
    delete combo_;
    combo_ = nullptr;
    delete labels;
    return 1;
  }
  editor_ = combo_;
  editorRect_ = rect;
  combo_->SetFont(font_);
  for (int i = 0; i < labels->GetSize(); ++i) combo_->AddString(labels->GetAt(i));
  // The list is sorted: the label is found by its text, not by its place in the caller's list.
  const int wanted = initialIndex < labels->GetSize() ? initialIndex : 0;
  const int at = labels->GetSize() ? static_cast<int>(combo_->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                         reinterpret_cast<LPARAM>(static_cast<LPCSTR>(labels->GetAt(wanted)))))
                                   : -1;
  combo_->SetCurSel(at >= 0 ? at : 0);
  delete labels;
  combo_->ShowWindow(SW_SHOW);
  combo_->SetFocus();
  return 0;
}

void CListManagerBox::MoveEditor() {
  if (!editor_) return;
  CRect rect;
  if (!PlaceEditor(rect)) return;
  rect.bottom = rect.top + editorRect_.Height();
  editor_->MoveWindow(&rect);
  editorRect_ = rect;
  RedrawLine(currentLine_);
}

LRESULT CListManagerBox::OnEditDone(WPARAM commit, LPARAM) {
  if (!editor_) return 0;
  if (combo_) combo_->ShowDropDown(FALSE);
  CWnd* editor = editor_;
  editor_ = nullptr;
  combo_ = nullptr;
  delete editor;
  CString* text = editText_;
  editText_ = nullptr;
  PostRepeating(owner_, LMBN_EDIT_RESULT, commit ? 1 : 0, reinterpret_cast<LPARAM>(text));
  RedrawLine(currentLine_);
  SetFocus();
  return 0;
}

LRESULT CListManagerBox::OnHookKey(WPARAM, LPARAM message) {
  const auto* m = reinterpret_cast<const MSG*>(message);
  if (!combo_ || !m || m->message != WM_KEYDOWN || (m->wParam != VK_RETURN && m->wParam != VK_ESCAPE) ||
      ::GetParent(m->hwnd) != m_hWnd)
    return 0;
  if (m->wParam == VK_RETURN) {
    delete editText_;
    editText_ = new CString;
    const int selected = combo_->GetCurSel();
    if (selected >= 0) combo_->GetLBText(selected, *editText_);
    PostMessage(LMBM_EDIT_DONE, 1);
  } else {
    PostMessage(LMBM_EDIT_DONE, 0);
  }
  return 1;
}
