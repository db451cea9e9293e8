// IsDialogMessage and the navigation calls: Tab through WS_TABSTOP, arrows through WS_GROUP groups,
// Enter to the default button, Escape to Cancel, and mnemonics.
#include <algorithm>
#include <vector>

#include "control_support.h"
#include "dialog_manager.h"
#include "dialog_navigation.h"
#include "standard_classes.h"
#include "win_controls.h"
#include "win_strings.h"

namespace win::user {
namespace {

// The dialog's controls in template order, then any others in z-order.
std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> out;
  // The window z-order cannot serve here, because creation moves group boxes to the bottom.
  // Controls destroyed or moved to another parent since creation are left out.
  if (const DialogState* s = DialogOf(dialog))
    for (HWND c : s->order)
      if (IsWindow(c) && GetParent(c) == dialog) out.push_back(c);
  // Picks up controls the program added after the dialog was made.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

// Keeps the order of children, so an index returned by the navigation functions is also an index
// into that list.
std::vector<NavControl> Describe(const std::vector<HWND>& children) {
  std::vector<NavControl> out;
  for (HWND c : children)
    out.push_back({static_cast<uint32_t>(GetWindowLong(c, GWL_STYLE)), IsWindowEnabled(c) != 0, IsWindowVisible(c) != 0});
  return out;
}

int IndexOf(const std::vector<HWND>& children, HWND h) {
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] == h) return static_cast<int>(i);
  return -1;
}

// The direct child of dialog that holds h (a combo box for its edit).
HWND ControlOf(HWND dialog, HWND h) {
  while (h && GetParent(h) != dialog) h = GetParent(h);
  return h;
}

// Moves the focus, selects the whole text of a control that reports DLGC_HASSETSEL, then updates
// the default button. A null target does nothing, so callers may pass a failed search straight in.
// FollowFocus gets the actual focus, which may differ from target.
void FocusControl(HWND dialog, HWND target) {
  if (!target) return;
  SetFocus(target);
  if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(target, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  FollowFocus(dialog, GetFocus());
}

// Presses a button as Space would.
void Press(HWND button) {
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(button, WM_KEYUP, VK_SPACE, 0);
}

// Finds the character after the first single '&'. "Save && E&xit" skips the doubled pair and gives
// 'x'; a text without a mnemonic, or ending in '&', gives 0.
char MnemonicOf(HWND h) {
  char text[256];
  GetWindowText(h, text, sizeof text);
  for (const char* p = text; *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return p[1];
  }
  return 0;
}

// Both characters are uppercased, so case does not matter. The first visible, enabled match in
// navigation order wins, and later controls with the same mnemonic are not reached.
bool Mnemonic(HWND dialog, char c) {
  const std::vector<HWND> kids = Children(dialog);
  char key[2] = {c, 0};
  AnsiUpper(key);
  for (size_t i = 0; i < kids.size(); ++i) {
    HWND k = kids[i];
    if (!IsWindowVisible(k) || !IsWindowEnabled(k)) continue;
    char m[2] = {MnemonicOf(k), 0};
    if (!m[0]) continue;
    AnsiUpper(m);
    if (m[0] != key[0]) continue;
    const LRESULT code = SendMessage(k, WM_GETDLGCODE, 0, 0);
    // Returns true even when no control can take the focus, so the key still counts as used.
    if (code & DLGC_STATIC) {
      // A label's mnemonic goes to the next control that can take the focus.
      const int next = NextTabControl(Describe(kids), static_cast<int>(i), false);
      if (next >= 0) FocusControl(dialog, kids[static_cast<size_t>(next)]);
      return true;
    }
    FocusControl(dialog, k);
    if (code & DLGC_BUTTON) Press(k);
    return true;
  }
  return false;
}

// A focused push button wins, then the dialog's default id, then IDOK. The dialog gets the
// WM_COMMAND directly, without the button being pressed, and gets it even when no control has that
// id.
void PressDefault(HWND dialog, HWND focus) {
  int id = IDOK;
  HWND control = ControlOf(dialog, focus);
  if (control && (SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    id = GetDlgCtrlID(control);
  } else {
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
  }
  HWND button = GetDlgItem(dialog, id);
  // A disabled default button blocks the command.
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

}  // namespace
}  // namespace win::user

using namespace win::user;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> kids = Children(dialog);
  // A control of 0 has index -1, which starts the search at the first control, or at the last when
  // going backwards.
  const int next = NextTabControl(Describe(kids), IndexOf(kids, ControlOf(dialog, control)), previous);
  return next < 0 ? 0 : kids[static_cast<size_t>(next)];
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> kids = Children(dialog);
  const int from = IndexOf(kids, ControlOf(dialog, control));
  // Without a starting control there is no group to walk.
  if (from < 0) return 0;
  const int next = NextGroupControl(Describe(kids), from, previous);
  return next < 0 ? 0 : kids[static_cast<size_t>(next)];
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  // Messages for windows outside this dialog are left to the caller's loop.
  if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  FollowFocus(dialog, GetFocus());
  const UINT m = msg->message;
  if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR) {
    // The message itself goes along in lParam, so the control can decide for this one key whether
    // it wants it.
    const LRESULT code = msg->hwnd ? SendMessage(msg->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)) : 0;
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
      if (m == WM_KEYDOWN) {
        switch (msg->wParam) {
          case VK_TAB:
            // Leaving the switch hands the key to the control through the dispatch at the end.
            if (code & DLGC_WANTTAB) break;
            FocusControl(dialog, GetNextDlgTabItem(dialog, GetFocus(), ShiftDown()));
            return TRUE;
          case VK_LEFT:
          case VK_UP:
          case VK_RIGHT:
          case VK_DOWN: {
            if (code & DLGC_WANTARROWS) break;
            HWND next = GetNextDlgGroupItem(dialog, GetFocus(), msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            // The arrow key is used up even when there is nowhere to go.
            if (!next) return TRUE;
            FocusControl(dialog, next);
            const LRESULT nc = SendMessage(next, WM_GETDLGCODE, 0, 0);
            // Moving onto an automatic radio button also selects it. The style is checked as well,
            // because DLGC_RADIOBUTTON does not tell automatic buttons from plain ones.
            if ((nc & DLGC_RADIOBUTTON) && (GetWindowLong(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) Press(next);
            return TRUE;
          }
          case VK_RETURN:
            PressDefault(dialog, GetFocus());
            return TRUE;
          case VK_ESCAPE: {
            HWND cancel = GetDlgItem(dialog, IDCANCEL);
            SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
            return TRUE;
          }
          default:
            break;
        }
      } else if (m == WM_SYSCHAR || !(code & DLGC_WANTCHARS)) {
        if (msg->wParam > ' ' && Mnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
        // Keeps these characters from a control that did not ask for any.
        if (m == WM_CHAR && (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27)) return TRUE;
      }
    }
  }
  // Dispatched here, so a caller that gets TRUE must not dispatch the message again.
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
