// The control classes' owner-draw answers and the text getters.
#include <cstring>

#include "afxwin.h"

// Lets owner-drawn controls answer the item messages that USER sends to their parent, and copies
// control text into buffers and strings. OnChildOwnerDraw turns a message into a call of an
// overridable such as DrawItem, and returns TRUE only when it has set the result. The base
// versions of the overridables draw and measure nothing, so a derived class supplies the
// behaviour.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// The list box and the combo box answer the same four messages with their four overridables.
template <class Control>
BOOL AnswerItemMessage(Control* pControl, UINT message, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM:
      pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      pControl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_DELETEITEM:
      pControl->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    // The comparison's own value is the answer here, not TRUE: its sign gives the order of the two
    // items.
    case WM_COMPAREITEM:
      *pResult = pControl->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      return TRUE;
  }
  // Other messages are left to the caller, and *pResult stays untouched.
  return FALSE;
}

// Reads an item's text into a CString: its length first, then the text.
template <class Length, class Text>
void ItemText(CString& rString, Length length, Text text) {
  int n = length();
  // LB_ERR and CB_ERR are negative, so a length that reports an error gives an empty string and
  // the text is not asked for.
  if (n < 0) {
    rString.Empty();
    return;
  }
  // GetBuffer leaves room for n characters and the closing NUL; ReleaseBuffer without a length
  // then finds the string's end by that NUL.
  text(rString.GetBuffer(n));
  rString.ReleaseBuffer();
}

}  // namespace

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult) {
  // A button has no items to measure, compare or delete, so drawing is the only message it takes.
  if (message != WM_DRAWITEM) return FALSE;
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  *pResult = TRUE;
  return TRUE;
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
  // EM_GETLINE takes the buffer's size in its first word.
  if (nMaxLength < static_cast<int>(sizeof(WORD))) return 0;
  // The size has to fit a WORD: a buffer of 70000 bytes is announced as 65535.
  const WORD size = static_cast<WORD>(nMaxLength < 0xFFFF ? nMaxLength : 0xFFFF);
  std::memcpy(lpszBuffer, &size, sizeof size);  // the buffer need not be aligned for a WORD
  // EM_GETLINE adds no closing NUL, so callers must go by the returned count.
  return static_cast<int>(::SendMessage(m_hWnd, EM_GETLINE, nIndex, reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero calls any two items equal; a sorted owner-drawn list needs an override to get an order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult) {
  return AnswerItemMessage(this, message, lParam, pResult);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  // The char* argument selects the other GetText overload, so this one does not call itself.
  ItemText(
      rString, [&] { return GetTextLen(nIndex); }, [&](char* buffer) { GetText(nIndex, buffer); });
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult) {
  return AnswerItemMessage(this, message, lParam, pResult);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  ItemText(
      rString, [&] { return GetLBTextLen(nIndex); }, [&](char* buffer) { GetLBText(nIndex, buffer); });
}
