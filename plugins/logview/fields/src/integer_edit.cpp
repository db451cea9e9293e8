#include "typed_edit.h"

BOOL IntegerEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  rules_ = typed::IntegerRules(style & 0xFFFF);
  readOnly_ = (style & ES_READONLY) != 0;
  if (!C3DEdit::Create(style, rect, parent, id)) return FALSE;
  SetText("0");
  return TRUE;
}

void IntegerEdit::SetValue(DWORD value) { SetText(rules_.Format(value).c_str()); }

DWORD IntegerEdit::GetValue() const { return rules_.Parse(GetText()); }

void IntegerEdit::SetText(LPCSTR text) { SetWindowText(text ? rules_.Shown(text).c_str() : "0"); }

void IntegerEdit::OnClassKey(UINT vk) {
  const int start = SelStart(), end = SelEnd();
  const std::string old = GetText();
  PassToControl(WM_KEYDOWN, vk, 0);
  const std::string now = GetText();
  if (now == old || rules_.Validate(now)) return;
  SetText(old.c_str());
  PutCaret(start);
  if (vk == VK_DELETE && start == end)
    DeleteChar(FALSE);
  else
    OnReject();
}

BOOL IntegerEdit::TypeChar(char ch) {
  const auto typed = rules_.TypeChar(GetText(), SelStart(), ch);
  if (!typed) {
    OnReject();
    return FALSE;
  }
  ShowTyped(*typed);
  return TRUE;
}

void IntegerEdit::OnBack(int) { DeleteChar(TRUE); }

BOOL IntegerEdit::DeleteChar(BOOL before) {
  const auto typed = rules_.DeleteChar(GetText(), SelStart(), before);
  if (!typed) return FALSE;
  SetText(typed->text.c_str());
  PutCaret(typed->caret);
  SetModify(TRUE);
  return TRUE;
}
