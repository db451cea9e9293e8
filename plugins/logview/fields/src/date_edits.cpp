#include "typed_edit.h"

BOOL DateTimeEditBase::CreateEdit(DWORD style, const RECT& rect, CWnd* parent, UINT id, bool usesShortDate) {
  shortDate_ = usesShortDate && (style & 0x2000) != 0;
  conversion_ = (style & 0x4000) == 0;
  readOnly_ = (style & ES_READONLY) != 0;
  rules_ = typed::DateTimeRules(kind_, shortDate_, conversion_);
  template_ = rules_.Blank();
  blank_ = TRUE;
  // The two flag bits are the editor's, not the edit control's.
  if (!C3DEdit::Create(style & ~0x6000u, rect, parent, id)) return FALSE;
  SetWindowText(template_.c_str());
  return TRUE;
}

void DateTimeEditBase::SetText(LPCSTR text) {
  const std::string shown = text && rules_.Check(text) ? std::string(text) : template_;
  SetWindowText(shown.c_str());
  blank_ = shown == template_;
}

void DateTimeEditBase::FillNow() {
  SetText(rules_.Now().c_str());
  SetModify(TRUE);
  PutCaret(0);
}

void DateTimeEditBase::OnClassKey(UINT vk) {
  if (vk == VK_INSERT && !ShiftOrCtrlHeld()) {
    FillNow();
    return;
  }
  const std::string old = GetText();
  PassToControl(WM_KEYDOWN, vk, 0);
  if (vk == VK_DELETE) {
    // Delete clears the whole field.
    SetWindowText(template_.c_str());
    SetModify(TRUE);
    blank_ = TRUE;
    return;
  }
  const std::string now = GetText();
  if (now == old) return;
  if (rules_.Check(now)) {
    blank_ = now == template_;
  } else {
    SetText(old.c_str());
    OnReject();
  }
}

BOOL DateTimeEditBase::TypeChar(char ch) {
  if (blank_) FillNow();
  const auto typed = rules_.TypeChar(GetText(), SelStart(), ch);
  if (!typed || !rules_.Check(typed->text)) {
    OnReject();
    return FALSE;
  }
  ShowTyped(*typed);
  blank_ = FALSE;
  return TRUE;
}

void DateEdit::SetValue(DWORD number) { SetText(rules_.Format(number).c_str()); }
DWORD DateEdit::GetValue() const { return rules_.Parse(ReadText(shortDate_ ? 11 : 99)); }

void TimeEdit::SetValue(DWORD number) { SetText(rules_.Format(number).c_str()); }
DWORD TimeEdit::GetValue() const { return rules_.Parse(GetText()); }
void TimeEdit::SetLongValue(DWORD timeHalf) { SetText(rules_.FormatLong(timeHalf, 0).c_str()); }
DWORD TimeEdit::GetLongValue() const {
  DWORD timeHalf = 0;
  rules_.ParseLong(ReadText(99), &timeHalf, nullptr);
  return timeHalf;
}

void DateTimeEdit::SetValue(DWORD number) { SetText(rules_.Format(number).c_str()); }
DWORD DateTimeEdit::GetValue() const { return rules_.Parse(GetText()); }
void DateTimeEdit::SetLongValue(DWORD dateHalf, DWORD timeHalf) {
  SetText(rules_.FormatLong(timeHalf, dateHalf).c_str());
}
void DateTimeEdit::GetLongValue(DWORD* dateHalf, DWORD* timeHalf) const {
  rules_.ParseLong(ReadText(99), timeHalf, dateHalf);
}
