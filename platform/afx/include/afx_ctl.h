// The control classes: CWnd objects over USER's standard controls, with the owner-draw
// overridables that the parent's WM_DRAWITEM ... WM_COMPAREITEM reach (see CWnd::OnDrawItem).
#pragma once

#include "afx_wnd.h"
#include "win_controls.h"

// Wraps six standard USER controls so that a program calls methods instead of sending messages.
// Create hands the window class name to CWnd::Create, and the other inline methods turn their
// arguments into one message or scroll bar call on m_hWnd. No class here adds a data member: text,
// selection and scroll position live in the control window, so a window must be attached before
// the methods are used. Owner drawing runs the other way: a message that went to the parent
// arrives at OnChildOwnerDraw of a button, list box or combo box, beside the virtuals that a
// derived class overrides.
class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF) {
    // The qualifier is needed because this class's own Create hides the base one; without it the
    // lookup would stop at the five-parameter version and the call would not match.
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
  }
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
  }
  // A set of bits, not a yes or no: the low two hold the check state, 4 the highlight and 8 the
  // focus, so 9 is a checked button with the focus.
  UINT GetState() const { return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0)); }
  // Changes the pressed look only; the check mark belongs to SetCheck, and the parent is told of
  // no click.
  void SetState(BOOL bHighlight) { ::SendMessage(m_hWnd, BM_SETSTATE, bHighlight, 0); }
  int GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
  void SetCheck(int nCheck) { ::SendMessage(m_hWnd, BM_SETCHECK, nCheck, 0); }
  // The kind of button sits in the low byte of the window style: 0x50010003 gives 3, with the WS_
  // bits masked off.
  UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFF); }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { ::SendMessage(m_hWnd, BM_SETSTYLE, nStyle, bRedraw); }

  // An owner-drawn button (BS_OWNERDRAW) draws itself here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("EDIT", NULL, dwStyle, rect, pParentWnd, nID);
  }
  DWORD GetSel() const { return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETSEL, 0, 0)); }
  void GetSel(int& nStartChar, int& nEndChar) const {
    // The start is packed in the low word and the end, one past the last selected character, in
    // the high word: 0x00080003 gives 3 and 8, five characters.
    DWORD sel = GetSel();
    nStartChar = LOWORD(sel), nEndChar = HIWORD(sel);
  }
  void SetSel(DWORD dwSelection) { ::SendMessage(m_hWnd, EM_SETSEL, 0, static_cast<LPARAM>(dwSelection)); }
  // Packs in the order that GetSel unpacks, each position cut to 16 bits: SetSel(0, -1) sends
  // 0xFFFF0000, USER's form for the whole text.
  void SetSel(int nStartChar, int nEndChar) { SetSel(static_cast<DWORD>(MAKELONG(nStartChar, nEndChar))); }
  void ReplaceSel(LPCSTR lpszNewText) { ::SendMessage(m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(lpszNewText)); }
  // 0 asks for the control's own maximum. The limit holds for what the user enters, not for text
  // the program sets.
  void LimitText(int nChars = 0) { ::SendMessage(m_hWnd, EM_LIMITTEXT, nChars, 0); }
  BOOL GetModify() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_GETMODIFY, 0, 0)); }
  // USER sets the flag when the user edits the text; clear it with FALSE after a save so that
  // GetModify tells of later changes.
  void SetModify(BOOL bModified = TRUE) { ::SendMessage(m_hWnd, EM_SETMODIFY, bModified, 0); }
  int GetLineCount() const { return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINECOUNT, 0, 0)); }
  // The line's text, not terminated, as EM_GETLINE gives it; nMaxLength counts the buffer.
  int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
  // Gives the character position at which the line starts; -1 means the line with the caret.
  int LineIndex(int nLine = -1) const { return static_cast<int>(::SendMessage(m_hWnd, EM_LINEINDEX, nLine, 0)); }
  int LineLength(int nLine = -1) const { return static_cast<int>(::SendMessage(m_hWnd, EM_LINELENGTH, nLine, 0)); }
  int LineFromChar(int nIndex = -1) const {
    return static_cast<int>(::SendMessage(m_hWnd, EM_LINEFROMCHAR, nIndex, 0));
  }
  int GetFirstVisibleLine() const { return static_cast<int>(::SendMessage(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0)); }
  // Relative and signed: LineScroll(-3) puts 0xFFFD in the low word and moves the view three lines
  // back.
  void LineScroll(int nLines, int nChars = 0) { ::SendMessage(m_hWnd, EM_LINESCROLL, 0, MAKELPARAM(nLines, nChars)); }
  // Goes through BYTE because a plain char may be signed: 0xB7 would otherwise be widened as a
  // negative number instead of 183.
  void SetPasswordChar(char ch) { ::SendMessage(m_hWnd, EM_SETPASSWORDCHAR, static_cast<BYTE>(ch), 0); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) {
    return static_cast<BOOL>(::SendMessage(m_hWnd, EM_SETREADONLY, bReadOnly, 0));
  }
  void SetRect(LPCRECT lpRect) { ::SendMessage(m_hWnd, EM_SETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
  void GetRect(LPRECT lpRect) const { ::SendMessage(m_hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect)); }
  BOOL CanUndo() const { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_CANUNDO, 0, 0)); }
  BOOL Undo() { return static_cast<BOOL>(::SendMessage(m_hWnd, EM_UNDO, 0, 0)); }
  void EmptyUndoBuffer() { ::SendMessage(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0); }
  void Clear() { ::SendMessage(m_hWnd, WM_CLEAR, 0, 0); }
  void Copy() { ::SendMessage(m_hWnd, WM_COPY, 0, 0); }
  void Cut() { ::SendMessage(m_hWnd, WM_CUT, 0, 0); }
  void Paste() { ::SendMessage(m_hWnd, WM_PASTE, 0, 0); }
};

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("SCROLLBAR", NULL, dwStyle, rect, pParentWnd, nID);
  }
  // SB_CTL says that m_hWnd is itself the scroll bar, not a window with bars on its edges. The ::
  // is needed, as the member of the same name hides USER's function.
  int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
  }
  void ShowScrollBar(BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("LISTBOX", NULL, dwStyle, rect, pParentWnd, nID);
  }
  int GetCount() const { return Send(LB_GETCOUNT); }
  int GetCurSel() const { return Send(LB_GETCURSEL); }
  // -1 clears the selection, and the -1 that then comes back is no error.
  int SetCurSel(int nSelect) { return Send(LB_SETCURSEL, nSelect); }
  int GetSel(int nIndex) const { return Send(LB_GETSEL, nIndex); }
  // The index is cut to a WORD, so -1 goes as 0xFFFF, USER's form for all items: SetSel(-1, FALSE)
  // clears a multiple selection.
  int SetSel(int nIndex, BOOL bSelect = TRUE) { return Send(LB_SETSEL, bSelect, static_cast<WORD>(nIndex)); }
  int GetSelCount() const { return Send(LB_GETSELCOUNT); }
  // rgIndex needs room for nMaxItems ints; GetSelCount tells how many are selected.
  int GetSelItems(int nMaxItems, LPINT rgIndex) const {
    return Send(LB_GETSELITEMS, nMaxItems, reinterpret_cast<LPARAM>(rgIndex));
  }
  // Calls SendMessage directly because Send narrows the answer to int, and item data may be a
  // pointer wider than that.
  intptr_t GetItemData(int nIndex) const { return ::SendMessage(m_hWnd, LB_GETITEMDATA, nIndex, 0); }
  int SetItemData(int nIndex, intptr_t dwItemData) { return Send(LB_SETITEMDATA, nIndex, dwItemData); }
  int GetItemRect(int nIndex, LPRECT lpRect) const {
    return Send(LB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(lpRect));
  }
  // No size is passed, so the buffer must hold GetTextLen(nIndex) + 1 bytes: 5 for a text of 4
  // characters.
  int GetText(int nIndex, LPSTR lpszBuffer) const {
    return Send(LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(lpszBuffer));
  }
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const { return Send(LB_GETTEXTLEN, nIndex); }
  int GetTopIndex() const { return Send(LB_GETTOPINDEX); }
  int SetTopIndex(int nIndex) { return Send(LB_SETTOPINDEX, nIndex); }
  int GetCaretIndex() const { return Send(LB_GETCARETINDEX); }
  int SetCaretIndex(int nIndex) { return Send(LB_SETCARETINDEX, nIndex); }
  int SetItemHeight(int nIndex, UINT cyItemHeight) { return Send(LB_SETITEMHEIGHT, nIndex, MAKELPARAM(cyItemHeight, 0)); }
  int GetItemHeight(int nIndex) const { return Send(LB_GETITEMHEIGHT, nIndex); }
  int GetHorizontalExtent() const { return Send(LB_GETHORIZONTALEXTENT); }
  void SetHorizontalExtent(int cxExtent) { Send(LB_SETHORIZONTALEXTENT, cxExtent); }
  void SetColumnWidth(int cxWidth) { Send(LB_SETCOLUMNWIDTH, cxWidth); }
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
    return Send(LB_SETTABSTOPS, nTabStops, reinterpret_cast<LPARAM>(rgTabStops)) != 0;
  }
  // In a sorted list the item lands where its text belongs, so give SetItemData the returned
  // index, not the last one.
  int AddString(LPCSTR lpszItem) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)); }
  int InsertString(int nIndex, LPCSTR lpszItem) {
    return Send(LB_INSERTSTRING, nIndex, reinterpret_cast<LPARAM>(lpszItem));
  }
  // The items behind it move down one index, so a loop that deletes several should run from the
  // highest to the lowest.
  int DeleteString(UINT nIndex) { return Send(LB_DELETESTRING, nIndex); }
  void ResetContent() { Send(LB_RESETCONTENT); }
  // Matches the beginning of an item regardless of case, starting after nStartAfter and wrapping
  // at the end; -1 searches from the top.
  int FindString(int nStartAfter, LPCSTR lpszItem) const {
    return Send(LB_FINDSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszItem));
  }
  int SelectString(int nStartAfter, LPCSTR lpszItem) {
    return Send(LB_SELECTSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszItem));
  }
  int Dir(UINT attr, LPCSTR lpszWildCard) { return Send(LB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)); }

  // The owner-draw overridables (LBS_OWNERDRAWFIXED / LBS_OWNERDRAWVARIABLE).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  // The place to free what the item data points to.
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

 protected:
  // The handled answer and *pResult are separate because 0 is a real result: for WM_COMPAREITEM it
  // means that two items are equal.
  BOOL OnChildOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult) override;

 private:
  int Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return static_cast<int>(::SendMessage(m_hWnd, message, wParam, lParam));
  }
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("COMBOBOX", NULL, dwStyle, rect, pParentWnd, nID);
  }
  int GetCount() const { return Send(CB_GETCOUNT); }
  int GetCurSel() const { return Send(CB_GETCURSEL); }
  int SetCurSel(int nSelect) { return Send(CB_SETCURSEL, nSelect); }
  // Skips Send to keep the packed pair unsigned: an end of 32768 or more sets the top bit and
  // would look negative as an int.
  DWORD GetEditSel() const { return static_cast<DWORD>(::SendMessage(m_hWnd, CB_GETEDITSEL, 0, 0)); }
  BOOL LimitText(int nMaxChars) { return Send(CB_LIMITTEXT, nMaxChars) != 0; }
  BOOL SetEditSel(int nStartChar, int nEndChar) {
    return Send(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)) != 0;
  }
  intptr_t GetItemData(int nIndex) const { return ::SendMessage(m_hWnd, CB_GETITEMDATA, nIndex, 0); }
  int SetItemData(int nIndex, intptr_t dwItemData) { return Send(CB_SETITEMDATA, nIndex, dwItemData); }
  int GetLBText(int nIndex, LPSTR lpszText) const {
    return Send(CB_GETLBTEXT, nIndex, reinterpret_cast<LPARAM>(lpszText));
  }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return Send(CB_GETLBTEXTLEN, nIndex); }
  void ShowDropDown(BOOL bShowIt = TRUE) { Send(CB_SHOWDROPDOWN, bShowIt); }
  BOOL GetDroppedState() const { return Send(CB_GETDROPPEDSTATE) != 0; }
  void GetDroppedControlRect(LPRECT lprect) const {
    Send(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
  }
  // -1 sets the height of the selection field; other indexes are for the items of the list.
  int SetItemHeight(int nIndex, UINT cyItemHeight) { return Send(CB_SETITEMHEIGHT, nIndex, cyItemHeight); }
  int GetItemHeight(int nIndex) const { return Send(CB_GETITEMHEIGHT, nIndex); }
  // Answers 0 (CB_OKAY) on success, so do not test the result as a BOOL.
  int SetExtendedUI(BOOL bExtended = TRUE) { return Send(CB_SETEXTENDEDUI, bExtended); }
  BOOL GetExtendedUI() const { return Send(CB_GETEXTENDEDUI) != 0; }
  int AddString(LPCSTR lpszString) { return Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)); }
  int DeleteString(UINT nIndex) { return Send(CB_DELETESTRING, nIndex); }
  int InsertString(int nIndex, LPCSTR lpszString) {
    return Send(CB_INSERTSTRING, nIndex, reinterpret_cast<LPARAM>(lpszString));
  }
  void ResetContent() { Send(CB_RESETCONTENT); }
  int Dir(UINT attr, LPCSTR lpszWildCard) { return Send(CB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)); }
  int FindString(int nStartAfter, LPCSTR lpszString) const {
    return Send(CB_FINDSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszString));
  }
  int SelectString(int nStartAfter, LPCSTR lpszString) {
    return Send(CB_SELECTSTRING, nStartAfter, reinterpret_cast<LPARAM>(lpszString));
  }
  void Clear() { Send(WM_CLEAR); }
  void Copy() { Send(WM_COPY); }
  void Cut() { Send(WM_CUT); }
  void Paste() { Send(WM_PASTE); }

  // The owner-draw overridables (CBS_OWNERDRAWFIXED / CBS_OWNERDRAWVARIABLE).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

 protected:
  BOOL OnChildOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult) override;

 private:
  // For answers that fit an int, such as counts, indexes and CB_ERR; pointer-sized ones must go to
  // SendMessage directly, as in GetItemData.
  int Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return static_cast<int>(::SendMessage(m_hWnd, message, wParam, lParam));
  }
};
