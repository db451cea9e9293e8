#include "cell_editor.h"

#include <algorithm>

#include "gsend.h"
#include "shared_gdi.h"

template <class Edit>
BOOL CellEditor<Edit>::Create(DWORD style, const RECT& rect, HWND parent, UINT id, UINT notifyMessage,
                              DWORD ownerId) {
  notifyWindow_ = parent;
  notifyMessage_ = notifyMessage;
  ownerId_ = ownerId;
  if (!parent) return FALSE;
  if (!Edit::Create(style, rect, CWnd::FromHandle(parent), id)) return FALSE;
  SetFontAndFocus(parent);
  return TRUE;
}

template <class Edit>
BOOL CellEditor<Edit>::SetFontAndFocus(HWND parent) {
  if (::IsWindow(parent)) {
    if (const auto font = static_cast<HFONT>(::SendMessage(parent, WM_GETFONT, 0, 0)))
      this->SendMessage(WM_SETFONT, font, FALSE);
  } else if (const SelfFont* courier = TheSharedGdi().fixedFont) {
    this->SendMessage(WM_SETFONT, courier->m_hObject, FALSE);
  }
  this->SetFocus();
  return TRUE;
}

template <class Edit>
void CellEditor<Edit>::Notify(BOOL commit) {
  const HWND self = this->m_hWnd;
  if (ownerId_)
    GSend(0, ownerId_, static_cast<WORD>(notifyMessage_), commit, self);
  else if (notifyWindow_)
    ::SendMessage(notifyWindow_, notifyMessage_, commit, self);
  // The owner may have destroyed the editor meanwhile: nothing of it is touched after this.
}

template <class Edit>
BOOL CellEditor<Edit>::OnEditKey(UINT vk) {
  if (vk == VK_RETURN || vk == VK_ESCAPE) {
    Notify(vk == VK_RETURN);
    return TRUE;
  }
  return FALSE;
}

template <class Edit>
LRESULT CellEditor<Edit>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (OnEditKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_CHAR:
      // The characters of Enter and Escape, whose keys ended the edit, never reach the control.
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case CEM_SETVALUE:
      return OnSetValue(wParam, lParam);
    case CEM_GETVALUE:
      return OnGetValue(wParam, lParam);
    default:
      break;
  }
  return Edit::WindowProc(message, wParam, lParam);
}

template class CellEditor<IntegerEdit>;
template class CellEditor<DateEdit>;
template class CellEditor<TimeEdit>;
template class CellEditor<DateTimeEdit>;
template class CellEditor<IpxEdit>;
template class CellEditor<CurrencyEdit>;
template class CellEditor<C3DEdit>;

LRESULT IntegerCellEdit::OnSetValue(WPARAM, LPARAM lParam) {
  SetValue(static_cast<DWORD>(lParam));
  return 1;
}

LRESULT DateCellEdit::OnSetValue(WPARAM, LPARAM lParam) {
  SetValue(static_cast<DWORD>(lParam));
  return 1;
}

LRESULT TimeCellEdit::OnSetValue(WPARAM, LPARAM lParam) {
  SetValue(static_cast<DWORD>(lParam));
  return 1;
}

LRESULT DateTimeCellEdit::OnSetValue(WPARAM, LPARAM lParam) {
  SetValue(static_cast<DWORD>(lParam));
  return 1;
}

LRESULT IpxCellEdit::OnSetValue(WPARAM, LPARAM lParam) { return SetValue(reinterpret_cast<const BYTE*>(lParam)); }

LRESULT IpxCellEdit::OnGetValue(WPARAM, LPARAM lParam) { return GetValue(reinterpret_cast<BYTE*>(lParam)); }

LRESULT CurrencyCellEdit::OnSetValue(WPARAM, LPARAM lParam) {
  SetValue(static_cast<DWORD>(lParam), 0);
  return 1;
}

LRESULT TextCellEdit::OnSetValue(WPARAM, LPARAM lParam) {
  SetWindowText(reinterpret_cast<LPCSTR>(lParam));
  return 1;
}

LRESULT TextCellEdit::OnGetValue(WPARAM wParam, LPARAM lParam) {
  return GetWindowText(reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
}

namespace {

int HalfScreen() { return ::GetSystemMetrics(SM_CYFULLSCREEN) / 2; }

int ClientBottom(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return client.bottom;
}

}  // namespace

BOOL MultiLineCellEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id, UINT notifyMessage,
                               DWORD ownerId) {
  RECT r = rect;
  r.bottom = std::min<LONG>(ClientBottom(parent), r.top + std::max<LONG>(r.bottom - r.top, HalfScreen()));
  return TextCellEdit::Create(style, r, parent, id, notifyMessage, ownerId);
}

BOOL MultiLineCellEdit::OnEditKey(UINT vk) {
  if (vk == VK_RETURN && (::GetAsyncKeyState(VK_CONTROL) & 0x8000)) return FALSE;  // a line break
  return TextCellEdit::OnEditKey(vk);
}

LRESULT MultiLineCellEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && wParam == '\r' && (::GetAsyncKeyState(VK_CONTROL) & 0x8000))
    return C3DEdit::WindowProc(message, wParam, lParam);
  const LRESULT result = TextCellEdit::WindowProc(message, wParam, lParam);
  if (message == WM_WINDOWPOSCHANGING && lParam) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (!(pos->flags & SWP_NOSIZE))
      pos->cy = std::min(std::max(pos->cy, HalfScreen()), ClientBottom(notifyWindow_) - pos->y);
  }
  return result;
}
