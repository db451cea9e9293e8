#include "cell_combo_box.h"

#include <algorithm>
#include <unordered_map>

#include "gsend.h"
#include "shared_gdi.h"
#include "win_module.h"

namespace {
// Each hooked child edit's own procedure, by its window, until it is unhooked.
std::unordered_map<HWND, WNDPROC>& EditOriginalProcs() {
  static std::unordered_map<HWND, WNDPROC> procs;
  return procs;
}
}  // namespace

extern "C" LRESULT CALLBACK COMBOWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR) {
    if (::SendMessage(::GetParent(hwnd), kComboEditKey, wParam, static_cast<LPARAM>(message)) != 0) return 0;
  }
  const auto it = EditOriginalProcs().find(hwnd);
  return it != EditOriginalProcs().end() ? ::CallWindowProc(it->second, hwnd, message, wParam, lParam) : 0;
}

int CellComboBox::CreateDropList(const RECT& rect, HWND parent, UINT id, const std::vector<std::string>* items,
                                 UINT message, DWORD owner, WORD* value) {
  return Create(kDropListStyle, rect, parent, id, items, message, owner, value);
}

int CellComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id, const std::vector<std::string>* items,
                         UINT message, DWORD owner, WORD* value) {
  RECT r = rect;
  parent_ = parent;
  strings_ = std::make_unique<std::vector<std::string>>(items ? *items : std::vector<std::string>{});
  value_ = value;
  message_ = message;
  owner_ = owner;
  if (!parent || !::IsWindow(parent) || !C3DComboBox::Create(style, r, CWnd::FromHandle(parent), id)) return 0;

  if ((style & 3) == CBS_DROPDOWN) {
    edit_ = ::GetWindow(m_hWnd, GW_CHILD);
    editHook_ = MakeProcInstance(reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&COMBOWNDPROC)), AfxGetInstanceHandle());
    if (!edit_ || !editHook_) return -1;
    const auto previous =
        reinterpret_cast<WNDPROC>(::SetWindowLong(edit_, GWL_WNDPROC, reinterpret_cast<intptr_t>(reinterpret_cast<void*>(editHook_))));
    if (!previous) return -1;
    EditOriginalProcs()[edit_] = previous;
  }

  HFONT font = static_cast<HFONT>(::SendMessage(parent, WM_GETFONT, 0, 0));
  if (!font && TheSharedGdi().fixedFont) font = static_cast<HFONT>(TheSharedGdi().fixedFont->m_hObject);
  if (font) SendMessage(WM_SETFONT, font, FALSE);

  for (size_t i = 0; i < strings_->size(); ++i) {
    const int at = AddString((*strings_)[i].c_str());
    if (at >= 0) SetItemData(at, static_cast<intptr_t>(i));
  }
  const int count = GetCount();
  strings_.reset();

  // The list drops below the cell: a row per label, at most half the screen.
  RECT client;
  GetClientRect(&client);
  int charHeight = 0;
  if (HDC dc = ::GetDC(m_hWnd)) {
    const HGDIOBJ old = font ? ::SelectObject(dc, font) : 0;
    TEXTMETRIC tm{};
    ::GetTextMetrics(dc, &tm);
    charHeight = tm.tmHeight;
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
  }
  client.bottom += std::min(count * charHeight + 1, ::GetSystemMetrics(SM_CYFULLSCREEN) / 2);
  ::MapWindowPoints(m_hWnd, parent, reinterpret_cast<POINT*>(&client), 2);
  MoveWindow(&client, FALSE);

  int select = 0;
  if (value_)
    for (int i = 0; i < count; ++i)
      if (GetItemData(i) == *value_) {
        select = i;
        break;
      }
  SetCurSel(select);
  ShowWindow(SW_SHOW);
  SetFocus();
  return 1;
}

void CellComboBox::Unhook() {
  if (const auto it = EditOriginalProcs().find(edit_); it != EditOriginalProcs().end()) {
    if (::IsWindow(edit_)) ::SetWindowLong(edit_, GWL_WNDPROC, reinterpret_cast<intptr_t>(it->second));
    EditOriginalProcs().erase(it);
  }
  if (editHook_) FreeProcInstance(editHook_);
  editHook_ = nullptr;
  edit_ = 0;
}

void CellComboBox::EndEdit(BOOL commit) {
  if (commit && value_) {
    const int sel = GetCurSel();
    *value_ = sel < 0 ? 0xFFFF : static_cast<WORD>(GetItemData(sel));
  }
  const HWND self = m_hWnd;
  if (owner_)
    GSend(0, owner_, static_cast<WORD>(message_), commit, self);
  else if (parent_)
    ::SendMessage(parent_, message_, commit, self);
  // The owner may have destroyed the editor (and with it this object) while it was told.
}

LRESULT CellComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      Unhook();
      break;
    case WM_KILLFOCUS:
      SendMessage(CB_SHOWDROPDOWN, FALSE);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        EndEdit(wParam == VK_RETURN);
        return 0;
      }
      if (editHook_) return 0;
      break;
    case kComboEditKey:
      if (wParam != VK_RETURN && wParam != VK_ESCAPE) return 0;
      if (lParam == WM_KEYUP) EndEdit(wParam == VK_RETURN);
      return 1;
    default:
      break;
  }
  return C3DComboBox::WindowProc(message, wParam, lParam);
}
