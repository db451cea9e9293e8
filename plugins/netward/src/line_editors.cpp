#include "line_editors.h"

#include "view_messages.h"

BEGIN_MESSAGE_MAP(LineEdit, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void LineEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_RETURN) {
    char text[kValueTextLimit + 1] = "";
    GetWindowText(text, sizeof text);
    if (result_) *result_ = text;
    GetParent()->PostMessage(LMBM_EDIT_DONE, 1);
    return;
  }
  if (key == VK_ESCAPE) {
    GetParent()->PostMessage(LMBM_EDIT_DONE, 0);
    return;
  }
  CEdit::OnKeyDown(key, repeat, flags);
}

void LineEdit::OnKillFocus(CWnd* next) {
  CEdit::OnKillFocus(next);
  if (next && next->m_hWnd == ::GetParent(m_hWnd)) GetParent()->PostMessage(LMBM_EDIT_DONE, 0);
}

BEGIN_MESSAGE_MAP(LineCombo, CComboBox)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void LineCombo::OnKillFocus(CWnd* next) {
  ShowDropDown(FALSE);
  CComboBox::OnKillFocus(next);
  if (next && next->m_hWnd == ::GetParent(m_hWnd)) GetParent()->PostMessage(LMBM_EDIT_DONE, 0);
}
