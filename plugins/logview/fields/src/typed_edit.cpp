#include "typed_edit.h"

LRESULT TypedEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && OnKeyDown(static_cast<UINT>(wParam))) return 0;
  if (message == WM_CHAR && OnChar(static_cast<UINT>(wParam))) return 0;
  return C3DEdit::WindowProc(message, wParam, lParam);
}

void TypedEdit::SetReadOnly(BOOL readOnly) {
  readOnly_ = readOnly;
  C3DEdit::SetReadOnly(readOnly);
}

void TypedEdit::OnReject() {
  const HWND parent = ::GetParent(m_hWnd);
  const LRESULT answer =
      ::SendMessage(parent, WM_COMMAND, GetDlgCtrlID(), MAKELPARAM(m_hWnd, TEN_REJECT));
  if (static_cast<DWORD>(answer) != 0xFFFFFFFFu) ::MessageBeep(static_cast<UINT>(-1));
}

bool TypedEdit::ShiftOrCtrlHeld() {
  return (::GetAsyncKeyState(VK_SHIFT) & 0x8000) || (::GetAsyncKeyState(VK_CONTROL) & 0x8000);
}

std::string TypedEdit::ReadText(size_t most) const {
  std::string buf(most + 1, '\0');
  const int n = GetWindowText(buf.data(), static_cast<int>(most + 1));
  buf.resize(static_cast<size_t>(std::max(n, 0)));
  return buf;
}

void TypedEdit::ShowTyped(const typed::Typed& t) {
  SetWindowText(t.text.c_str());
  PutCaret(t.caret);
  SetModify(TRUE);
}

void TypedEdit::OnBack(int start) {
  if (start > 0) PutCaret(start - 1);
}

BOOL TypedEdit::OnKeyDown(UINT vk) {
  const int start = SelStart();
  if (vk == VK_BACK) {
    if (readOnly_)
      TypedEdit::OnBack(start);
    else
      OnBack(start);
    return TRUE;
  }
  if (vk == VK_SPACE) {
    if (start < LineLengthNow()) PutCaret(start + 1);
    return TRUE;
  }
  if (vk == VK_SHIFT || vk == VK_CONTROL || (vk >= VK_PRIOR && vk <= VK_DOWN)) return FALSE;
  if (vk == VK_INSERT || vk == VK_DELETE) {
    // A read-only edit keeps its text: the control copies, and refuses the rest itself.
    if (readOnly_)
      PassToControl(WM_KEYDOWN, vk, 0);
    else
      OnClassKey(vk);
    return TRUE;
  }
  if ((vk >= '0' && vk <= '9') || (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)) return TRUE;
  if (HexLetterKeys() && vk >= 'A' && vk <= 'F') return TRUE;
  return FALSE;
}

BOOL TypedEdit::OnChar(UINT code) {
  if (readOnly_) return FALSE;
  const char ch = static_cast<char>(code);
  if (ch == 8 || ch == ' ') return TRUE;
  if (Separators().find(ch) != std::string::npos) {
    int start = SelStart();
    if (CollapseBeforeJump()) PutCaret(start);
    const std::string t = GetText();
    const int length = LineLengthNow();
    for (int i = start; i < length && i < static_cast<int>(t.size()); ++i)
      if (t[static_cast<size_t>(i)] == ch) {
        PutCaret(i + 1);
        return TRUE;
      }
    OnReject();
    return TRUE;
  }
  const int start = SelStart(), end = SelEnd();
  if (start == end) {
    TypeChar(ch);
    return TRUE;
  }
  const std::string old = GetText();
  PassToControl(WM_CHAR, code, 0);
  if (!CheckText(GetText())) {
    SetText(old.c_str());
    if (CaretBackAfterRefusal()) PutCaret(start);
    OnReject();
  }
  return TRUE;
}
