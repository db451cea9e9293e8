// The agent window's MDI child: the view inside it, the window's menus and its tool bar.
#include <utility>

#include "agent_view.h"
#include "agent_window.h"
#include "gsend.h"
#include "host_messages.h"
#include "module_state.h"
#include "object_directory.h"
#include "shared_gdi.h"
#include "view_messages.h"
#include "window_messages.h"

namespace {

// WS_VISIBLE is not among these bits, so the view stays hidden until the first WM_SIZE has given
// it its size and shows it.
constexpr DWORD kViewStyle = 0x43000000;  // WS_CHILD, WS_CLIPCHILDREN, WS_MAXIMIZE
constexpr WORD kBitmapCreate = 82, kButtonEnable = 41;

struct ToolButton {
  const char* bitmap;  // 0: a gap
  WORD command;
};
constexpr ToolButton kButtons[] = {
    {"parentBMP", 0x8070},  {nullptr, 0},           {"walkBMP", 0x8071},   {"getBMP", 0x8072},
    {"setBMP", 0x8073},     {nullptr, 0},           {"freeBMP", 0x8074},   {"freeallBMP", 0x8075},
    {"expandBMP", 0x8076},  {"collapseBMP", 0x8077},
};

}  // namespace

// All three classes are looked up before anything is inserted, so a missing one leaves the bar
// untouched and answers 0. Buttons are appended (position -1) in the order of kButtons.
LRESULT AgentWindow::CreateToolBar(WORD fromAddress) {
  const DWORD wrapper = FindClass("Class BmpWrapper");
  const DWORD buttonClass = FindClass("Tool Button");
  const DWORD switchClass = FindClass("Tool Bar Switch");
  if (!wrapper || !buttonClass || !switchClass) return 0;
  for (const ToolButton& b : kButtons) {
    if (!b.bitmap) {
      Send(objectId_, om::window::OM_TB_INSERT_GAP, -1);
      continue;
    }
    const auto bitmap = static_cast<DWORD>(Send(wrapper, kBitmapCreate, reinterpret_cast<LPARAM>(netward::kBitmapOwner),
                                                reinterpret_cast<LPARAM>(b.bitmap)));
    // A bitmap that could not be made costs only its own button; the buttons after it move up one
    // place.
    if (!IsValidObjectId(bitmap)) continue;
    const auto button = static_cast<DWORD>(Send(buttonClass, om::classobj::OM_CREATE, bitmap, b.command));
    if (IsValidObjectId(button)) Send(objectId_, om::window::OM_TB_INSERT, button, -1);
  }
  // kButtons starts with the parent button, hence position 0. It is enabled when fromAddress is
  // nonzero or the window has children.
  const auto parentButton = static_cast<DWORD>(Send(objectId_, om::window::OM_TB_GET_AT, 0));
  if (IsValidObjectId(parentButton))
    Send(parentButton, kButtonEnable, fromAddress || !children_.empty() ? 1 : 0);
  return Send(objectId_, om::window::OM_TB_REDRAW_BUTTON, 0);
}

void AgentWindow::UpdateMenus(WORD enable) {
  // Kept even while the window is inactive: WM_MDIACTIVATE passes the stored value back in here,
  // so a change made in the background reaches the menus later.
  menuEnabled_ = enable;
  if (!mdiActive_) return;
  SendToHost(om::host::OM_HOST_UNMERGE_MENU, static_cast<LPARAM>(menu_));
  const UINT state = MF_BYPOSITION | (enable ? MF_ENABLED : (MF_GRAYED | MF_DISABLED));
  const UINT childState = MF_BYPOSITION | (!children_.empty() ? MF_ENABLED : (MF_GRAYED | MF_DISABLED));
  // The lambda confines the early returns: a missing menu or submenu ends only the item updates,
  // and the merge and redraw below still run to undo the unmerge above.
  [&] {
    if (!menu_) return;
    const HMENU first = GetSubMenu(menu_, 0);
    if (!first) return;
    for (UINT item : {0u, 1u, 2u, 3u, 5u}) EnableMenuItem(first, item, state);
    EnableMenuItem(first, 7, childState);
    const HMENU second = GetSubMenu(menu_, 1);
    if (!second) return;
    for (UINT item = 0; item < 4; ++item) EnableMenuItem(second, item, state);
    const HMENU third = GetSubMenu(menu_, 2);
    if (!third) return;
    for (UINT item = 0; item < 2; ++item) EnableMenuItem(third, item, state);
  }();
  SendToHost(om::host::OM_HOST_MERGE_MENU, static_cast<LPARAM>(menu_));
  SendToHost(om::host::OM_HOST_DRAW_MENU_BAR);
}

LRESULT AgentWindow::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      const LRESULT r = ToolBarFrame::WindowProc(window, msg, wParam, lParam);
      if (r == -1) return r;
      RECT client;
      GetClientRect(window, &client);
      view_ = new (std::nothrow)
          AgentView(LineImages(), this, agent_.get(), viewMode_, rootName_.c_str(), std::exchange(branches_, {}));
      if (!view_ || !view_->Create(kViewStyle, client, CWnd::FromHandle(window))) {
        delete view_;
        view_ = nullptr;
        return -1;
      }
      viewShown_ = 0;
      // Posted, not sent, so it is handled after creation has returned. The WM_SIZE case then fits
      // the view to the client area and shows it.
      PostMessage(window, WM_SIZE, 0, MAKELONG(client.right, client.bottom));
      return r;
    }
    case WM_SIZE:
      if (view_ && view_->m_hWnd) {
        RECT client;
        GetClientRect(window, &client);
        MoveWindow(view_->m_hWnd, 0, 0, client.right, client.bottom, TRUE);
        InvalidateRect(view_->m_hWnd, nullptr, TRUE);
        if (!viewShown_) {
          ShowWindow(view_->m_hWnd, SW_SHOW);
          viewShown_ = 1;
        }
      }
      break;
    case WM_DESTROY:
      if (view_) {
        // Mode, root text and open branches have to be read while the view still exists; the next
        // WM_CREATE builds its view from them.
        viewMode_ = view_->ViewMode();
        // The root stays with the window: closed and opened again, it shows the same tree's root.
        if (auto root = view_->RootText()) rootName_ = *root;
        branches_ = view_->ExpandedBranches();
        view_->DestroyWindow();
        delete view_;
        // Messages that still arrive during the teardown test view_ and pass the deleted view by.
        view_ = nullptr;
      }
      break;
    case WM_SETFOCUS:
      if (view_ && view_->m_hWnd) {
        SetFocus(view_->m_hWnd);
        return 0;
      }
      break;
    case WM_SYSCOLORCHANGE:
      RebuildSharedGdi();
      break;
    case WM_COMMAND:
      // Menu items (lParam 0) and accelerators (high word 1), not controls: the window's own commands, as
      // the host's command message.
      if (LOWORD(lParam) == 0 && Send(objectId_, 11, LOWORD(wParam))) return 0;
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, so they are masked off: 0xF022 still
      // counts as SC_MINIMIZE (0xF020). Minimizing skips ToolBarFrame.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) return DefMDIChildProc(window, msg, wParam, lParam);
      break;
    case WM_MDIACTIVATE: {
      const LRESULT r = ToolBarFrame::WindowProc(window, msg, wParam, lParam);
      // Set before UpdateMenus, which only stores its argument while mdiActive_ is 0.
      mdiActive_ = wParam ? 1 : 0;
      if (mdiActive_) UpdateMenus(menuEnabled_);
      return r;
    }
    case LMBM_HOOK_KEY: {
      HWND focus = GetFocus();
      // The key is offered to the focus window and then to its parents, ending below this window.
      // The first nonzero answer stops the climb; without a focus window the loop does not run.
      for (HWND w = focus; w && w != window; w = GetParent(w))
        if (SendMessage(w, msg, wParam, lParam)) return 1;
      break;
    }
    default:
      break;
  }
  return ToolBarFrame::WindowProc(window, msg, wParam, lParam);
}
