#include "typed_edit.h"

const typed::CurrencySettings& CurrencyEdit::ModuleSettings() {
  static const typed::CurrencySettings settings = typed::CurrencySettings::FromProfile();
  return settings;
}

BOOL CurrencyEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  readOnly_ = (style & ES_READONLY) != 0;
  rules_ = typed::CurrencyRules(ModuleSettings());
  if (!C3DEdit::Create(style, rect, parent, id)) return FALSE;
  SetValue(0, 0);
  return TRUE;
}

void CurrencyEdit::SetValue(DWORD units, WORD cents) { SetWindowText(rules_.Format(units, cents).c_str()); }

DWORD CurrencyEdit::GetValue() const { return rules_.Parse(ReadText(29)); }

void CurrencyEdit::SetText(LPCSTR text) {
  SetWindowText(text && rules_.Check(text) ? text : rules_.ZeroAmount().c_str());
}

void CurrencyEdit::OnClassKey(UINT vk) {
  const int start = SelStart(), end = SelEnd();
  const std::string old = GetText();
  PassToControl(WM_KEYDOWN, vk, 0);
  const std::string now = GetText();
  if (now == old || rules_.Check(now)) return;
  SetText(old.c_str());
  PutCaret(start);
  if (vk == VK_DELETE && start == end) {
    // Delete on a digit makes it 0, so the cents keep their two digits.
    if (const auto zeroed = rules_.ZeroUnderCaret(old, start)) {
      ShowTyped(*zeroed);
      return;
    }
  }
  OnReject();
}

BOOL CurrencyEdit::TypeChar(char ch) {
  const auto typed = rules_.TypeChar(GetText(), SelStart(), ch);
  if (!typed) {
    OnReject();
    return FALSE;
  }
  ShowTyped(*typed);
  return TRUE;
}
