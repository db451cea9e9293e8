#include "cell_edit.h"

#include "gsend.h"
#include "shared_gdi.h"

BOOL CellEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id, CString* text, UINT message,
                      DWORD owner) {
  parent_ = parent;
  text_ = text;
  message_ = message;
  owner_ = owner;
  if (!parent || !::IsWindow(parent)) return FALSE;
  // The parent travels as creation data, so WM_CREATE can take its font.
  return CreateEx(0, "EDIT", nullptr, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  parent, static_cast<HMENU>(id), reinterpret_cast<LPVOID>(static_cast<intptr_t>(parent)));
}

LRESULT CellEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT created = CEdit::WindowProc(message, wParam, lParam);
      if (created == -1) return created;
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      const auto named = static_cast<HWND>(reinterpret_cast<intptr_t>(cs ? cs->lpCreateParams : nullptr));
      HFONT font = 0;
      if (named && ::IsWindow(named))
        font = static_cast<HFONT>(::SendMessage(named, WM_GETFONT, 0, 0));
      else if (TheSharedGdi().fixedFont)
        font = static_cast<HFONT>(TheSharedGdi().fixedFont->m_hObject);
      if (font) CEdit::WindowProc(WM_SETFONT, font, FALSE);
      if (text_) CEdit::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(*text_)));
      CEdit::WindowProc(EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
      ::SetFocus(m_hWnd);
      return created;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        EndEdit(wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      // The characters of Enter and Escape, whose keys ended the edit, never reach the control.
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

void CellEdit::EndEdit(BOOL commit) {
  if (commit && text_) {
    char buf[256] = "";
    GetWindowText(buf, sizeof buf);
    *text_ = buf;
  }
  const HWND self = m_hWnd;
  if (owner_)
    GSend(0, owner_, static_cast<WORD>(message_), commit, self);
  else if (parent_)
    ::SendMessage(parent_, message_, commit, self);
  // The owner may have destroyed the editor meanwhile: nothing of it is touched after this.
}
