#include "typed_edit.h"
#include "valfmt.h"

BOOL IpxEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  blank_ = TRUE;
  readOnly_ = (style & ES_READONLY) != 0;
  rules_ = typed::IpxRules((style & 0x0001) != 0);
  if (!C3DEdit::Create(style, rect, parent, id)) return FALSE;
  SetWindowText(rules_.Blank().c_str());
  return TRUE;
}

void IpxEdit::SetText(LPCSTR text) {
  const std::string shown = text && rules_.Check(text) ? std::string(text) : rules_.Blank();
  SetWindowText(shown.c_str());
  blank_ = shown == rules_.Blank();
}

BOOL IpxEdit::SetValue(const BYTE* address) {
  if (!address) return FALSE;
  char text[25];
  SetText(QV_IPXADDRESS_N2S(text, address, rules_.FullNetwork()) ? text : nullptr);
  return TRUE;
}

BOOL IpxEdit::GetValue(BYTE* address) const {
  if (!address) return FALSE;
  return QV_IPXADDRESS_S2N(address, GetText().c_str());
}

void IpxEdit::OnClassKey(UINT vk) {
  const std::string old = GetText();
  PassToControl(WM_KEYDOWN, vk, 0);
  if (vk == VK_DELETE) {
    // Delete shows the blank address wherever the caret is.
    SetWindowText(rules_.Blank().c_str());
    SetModify(TRUE);
    blank_ = TRUE;
    return;
  }
  const std::string now = GetText();
  if (now == old) return;
  if (rules_.Check(now)) {
    blank_ = now == rules_.Blank();
  } else {
    SetText(old.c_str());
    OnReject();
  }
}

BOOL IpxEdit::TypeChar(char ch) {
  const auto typed = rules_.TypeChar(GetText(), SelStart(), ch);
  if (!typed) {
    OnReject();
    return FALSE;
  }
  ShowTyped(*typed);
  blank_ = FALSE;
  return TRUE;
}
