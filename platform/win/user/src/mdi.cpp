// MDI: the MDICLIENT class with its children, their activation, maximising (the child's system menu
// joining the frame's menu bar), tiling, cascading, icon arrangement and the window-menu list;
// DefFrameProc, DefMDIChildProc and TranslateMDISysAccel.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control_support.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {

// Keeps an MDI client's list of children, the active child and the maximised mode in one MdiState
// attached to the client window, and acts on it through window messages. DefMDIChildProc turns a
// child's system commands, clicks and focus changes into WM_MDI messages for its client,
// TranslateMDISysAccel feeds keys into the same path, and DefFrameProc passes on menu choices,
// size and focus from the frame. MdiClientProc answers these messages, with Activate as the
// central step for changing the active child. Sent messages run application code that may destroy
// the client, so code that still needs the state afterwards often fetches it again and stops when
// it is null.
constexpr int kMaxListed = 9;

// One per client window, created in WM_CREATE and released in WM_NCDESTROY. The position of a
// child in children gives its id, its number in the window menu and its turn in WM_MDINEXT.
struct MdiState {
  HWND self = 0;
  HMENU windowMenu = 0;
  // Child i has the command id firstId + i; DefFrameProc subtracts firstId to find the child
  // again.
  UINT firstId = 0;
  std::vector<HWND> children;  // creation order
  // 0 when no child is active.
  HWND active = 0;
  // A mode of the whole client, not of one child: while it is set, Activate maximises the child
  // that takes over.
  bool maximized = false;
  HMENU mergedInto = 0;   // the frame menu that holds the maximised child's system menu
  int listed = 0;         // items this client appended to the window menu (separator included)
};

MdiState* MdiStateOf(HWND client) { return StateOf<MdiState>(client); }

HWND FrameOf(HWND client) { return GetParent(client); }

// Keeps the order of the rest and does nothing for a child that is not listed. Later children move
// up one place, so callers must run Renumber, and active is left for them to settle.
void Forget(MdiState& s, HWND child) { std::erase(s.children, child); }

// Rebuilds the list from scratch: takes off what the last call appended, then adds a separator and
// up to nine children. With no children the menu is left without even the separator.
void RefreshWindowMenu(MdiState& s) {
  if (!IsMenu(s.windowMenu)) return;
  // Removes from the end, so it relies on this client's items still being the last ones in the
  // menu.
  for (; s.listed > 0; --s.listed) RemoveMenu(s.windowMenu, GetMenuItemCount(s.windowMenu) - 1, MF_BYPOSITION);
  if (s.children.empty()) return;
  AppendMenu(s.windowMenu, MF_SEPARATOR, 0, nullptr);
  s.listed = 1;
  for (size_t i = 0; i < s.children.size() && static_cast<int>(i) < kMaxListed; ++i) {
    char title[128];
    GetWindowText(s.children[i], title, sizeof title);
    // The digit is the mnemonic, which is why the list stops at nine. The third child, titled
    // Report, becomes "&3 Report" with the id firstId + 2.
    const std::string text = "&" + std::to_string(i + 1) + " " + title;
    AppendMenu(s.windowMenu, MF_STRING | (s.children[i] == s.active ? MF_CHECKED : 0), s.firstId + static_cast<UINT>(i),
               text.c_str());
    ++s.listed;
  }
}

// Children keep ids firstId, firstId + 1 ... in creation order, as the window menu lists them.
void Renumber(MdiState& s) {
  for (size_t i = 0; i < s.children.size(); ++i)
    SetWindowWord(s.children[i], GWW_ID, static_cast<WORD>(s.firstId + i));
}

// Takes the two items of Merge out of the bar again. Calling it with nothing merged is harmless,
// so callers need not check first.
void Unmerge(MdiState& s) {
  // The application may have destroyed the bar meanwhile; then only the handle is dropped.
  if (!s.mergedInto || !IsMenu(s.mergedInto)) {
    s.mergedInto = 0;
    return;
  }
  // RemoveMenu detaches the popup without destroying it, so the child keeps its system menu. The
  // two items are found by place, first and last, which holds only while nothing is added outside
  // them.
  RemoveMenu(s.mergedInto, 0, MF_BYPOSITION);
  RemoveMenu(s.mergedInto, GetMenuItemCount(s.mergedInto) - 1, MF_BYPOSITION);
  DrawMenuBar(FrameOf(s.self));
  s.mergedInto = 0;
}

// Starts with Unmerge, so merging twice, or for another child, never leaves two sets of items in
// the bar.
void Merge(MdiState& s, HWND child) {
  Unmerge(s);
  HMENU bar = GetMenu(FrameOf(s.self));
  if (!bar) return;
  InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, GetSystemMenu(child, FALSE), "-");
  // Choosing this item reaches the frame as WM_COMMAND with SC_RESTORE, which DefFrameProc hands
  // to the active child as WM_SYSCOMMAND.
  AppendMenu(bar, MF_STRING | MF_HELP, SC_RESTORE, "\x95");
  s.mergedInto = bar;
  DrawMenuBar(FrameOf(s.self));
}

// Deactivates the old child, then raises, notifies and focuses the new one. A child of 0 only
// deactivates the old one.
void Activate(HWND client, HWND child) {
  MdiState* s = MdiStateOf(client);
  if (!s || s->active == child) return;
  const HWND old = s->active;
  // Set before any message goes out: a handler that asks for the same child again, such as
  // WM_SETFOCUS in DefMDIChildProc, then finds it active and the recursion ends.
  s->active = child;
  if (old && IsWindow(old)) {
    InvalidateRect(old, nullptr, FALSE);  // its caption turns inactive
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    // Both children get the same lParam, the activated window in the low word and the deactivated
    // one in the high word; wParam tells them which side they are on.
    SendMessage(old, WM_MDIACTIVATE, FALSE, MAKELPARAM(child, old));
  }
  if (!(s = MdiStateOf(client))) return;
  if (child && IsWindow(child)) {
    // The maximised mode passes from the old child to the new one, and the frame's bar must show
    // the new child's system menu.
    if (s->maximized && old && IsWindow(old) && old != child) {
      ShowWindow(old, SW_RESTORE);
      ShowWindow(child, SW_MAXIMIZE);
      Merge(*s, child);
    }
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateRect(child, nullptr, FALSE);
    SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    SendMessage(child, WM_MDIACTIVATE, TRUE, MAKELPARAM(child, old));
    // Focus already on a control inside the child stays there, so a click on an edit field is not
    // undone by the activation.
    if (IsWindow(child) && !IsChild(child, GetFocus())) SetFocus(child);
  }
  // Moves the check mark to the new active child.
  if ((s = MdiStateOf(client))) RefreshWindowMenu(*s);
}

// Steps through the visible children in creation order, wrapping at both ends. Icons count as
// visible. A from that is not among them gives the first visible child, and 0 comes back only when
// none is visible.
HWND Neighbour(const MdiState& s, HWND from, bool previous) {
  std::vector<HWND> usable;
  for (HWND c : s.children)
    if (IsWindow(c) && IsWindowVisible(c)) usable.push_back(c);
  if (usable.empty()) return 0;
  auto it = std::find(usable.begin(), usable.end(), from);
  if (it == usable.end()) return usable.front();
  const size_t i = static_cast<size_t>(it - usable.begin());
  const size_t n = usable.size();
  // Adding n before subtracting keeps the unsigned index from passing below zero. With three
  // children, previous from index 0 gives (0 + 3 - 1) % 3 = 2, and next from index 2 gives 0.
  return usable[previous ? (i + n - 1) % n : (i + 1) % n];
}

// Hidden children and icons are left out; disabled ones only when the caller asks for it.
std::vector<HWND> Arrangeable(const MdiState& s, bool skipDisabled) {
  std::vector<HWND> out;
  for (HWND c : s.children)
    if (IsWindowVisible(c) && !IsIconic(c) && (!skipDisabled || IsWindowEnabled(c))) out.push_back(c);
  return out;
}

void RestoreMaximized(MdiState& s) {
  if (!s.maximized) return;
  // Cleared before ShowWindow, so an Activate reached through its messages does not maximise a
  // child again.
  s.maximized = false;
  Unmerge(s);
  for (HWND c : s.children)
    if (IsZoomed(c)) ShowWindow(c, SW_RESTORE);
}

// One icon row is held back as soon as a single child is an icon, however many there are.
RECT ArrangeArea(const MdiState& s) {
  RECT r;
  GetClientRect(s.self, &r);
  // Icons keep the bottom row.
  for (HWND c : s.children)
    if (IsIconic(c)) {
      r.bottom -= GetSystemMetrics(SM_CYICON) + GetSystemMetrics(SM_CYCAPTION);
      break;
    }
  return r;
}

// Splits the area into about as many lines as windows per line: the line count is the square root
// of the window count, rounded down.
void Tile(MdiState& s, UINT how) {
  RestoreMaximized(s);
  const std::vector<HWND> list = Arrangeable(s, how & MDITILE_SKIPDISABLED);
  if (list.empty()) return;
  const RECT r = ArrangeArea(s);
  const int n = static_cast<int>(list.size());
  const int lines = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
  // Vertical tiling puts windows side by side in rows, horizontal tiling stacks them in columns;
  // later lines take the extra windows.
  const bool sideBySide = !(how & MDITILE_HORIZONTAL);
  int index = 0;
  for (int line = 0; line < lines; ++line) {
    const int inLine = n / lines + (line >= lines - n % lines ? 1 : 0);
    for (int k = 0; k < inLine; ++k, ++index) {
      const int w = r.right - r.left, h = r.bottom - r.top;
      int x, y, cx, cy;
      if (sideBySide) {
        // Each size is the next edge minus this edge, so rounding leaves no gaps or overlaps. A
        // width of 100 over three windows gives edges 0, 33, 66 and 100, the last window being 34
        // wide.
        y = r.top + h * line / lines;
        cy = r.top + h * (line + 1) / lines - y;
        x = r.left + w * k / inLine;
        cx = r.left + w * (k + 1) / inLine - x;
      } else {
        x = r.left + w * line / lines;
        cx = r.left + w * (line + 1) / lines - x;
        y = r.top + h * k / inLine;
        cy = r.top + h * (k + 1) / inLine - y;
      }
      MoveWindow(list[static_cast<size_t>(index)], x, y, cx, cy, TRUE);
    }
  }
}

void Cascade(MdiState& s) {
  RestoreMaximized(s);
  const std::vector<HWND> list = Arrangeable(s, false);
  if (list.empty()) return;
  const RECT r = ArrangeArea(s);
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1;
  const int n = static_cast<int>(list.size());
  // Every window gets the same size, small enough for the last to end at the area's edge. With a
  // step of 23, three windows and a width of 640, cx is 640 - 46 = 594 and the last starts at 46.
  // The system minimum wins when many windows would shrink them further.
  const int cx = std::max(r.right - r.left - step * (n - 1), GetSystemMetrics(SM_CXMIN));
  const int cy = std::max(r.bottom - r.top - step * (n - 1), GetSystemMetrics(SM_CYMIN));
  // The active window ends on top: the others go first, in creation order.
  std::vector<HWND> order = list;
  // Moves the active child to the end and keeps the order of the others: A, B, C with A active
  // becomes B, C, A. Each window is put on top in turn, so the last one ends highest.
  if (auto it = std::find(order.begin(), order.end(), s.active); it != order.end()) std::rotate(it, it + 1, order.end());
  for (int i = 0; i < n; ++i) {
    MoveWindow(order[static_cast<size_t>(i)], r.left + step * i, r.top + step * i, cx, cy, TRUE);
    SetWindowPos(order[static_cast<size_t>(i)], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Fills rows from the bottom left upwards in creation order, centring each icon window in a cell
// two icon widths wide.
void ArrangeIcons(MdiState& s) {
  RECT r;
  GetClientRect(s.self, &r);
  const int cell = GetSystemMetrics(SM_CXICON) * 2;
  const int row = GetSystemMetrics(SM_CYICON) + GetSystemMetrics(SM_CYCAPTION);
  int x = r.left, y = r.bottom - row;
  for (HWND c : s.children) {
    if (!IsIconic(c)) continue;
    RECT w;
    GetWindowRect(c, &w);
    SetWindowPos(c, 0, x + (cell - (w.right - w.left)) / 2, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    x += cell;
    // Wraps when the next cell would not fit whole. With a width of 200 and cells of 64, the icons
    // start at 0, 64 and 128; 192 + 64 passes 200, so the fourth begins a new row above.
    if (x + cell > r.right) {
      x = r.left;
      y -= row;
    }
  }
}

// Creates the window hidden and in normal size, lists it, and only then shows, activates and
// perhaps maximises it. Answers 0 when the creation fails or the child or client is gone by the
// end.
HWND CreateChild(HWND client, MdiState& s, const MDICREATESTRUCT* mcs) {
  RECT r;
  GetClientRect(client, &r);
  const int n = static_cast<int>(s.children.size());
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 1;
  int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
  // The default is accepted in its 16-bit form 0x8000 too. A default x also replaces y, and a
  // default cx also replaces cy.
  if (x == CW_USEDEFAULT || static_cast<SHORT>(x) == static_cast<SHORT>(0x8000)) {
    // Each new child starts one step further down and right, falling back towards the corner after
    // half the client area. The lower limit of 1 avoids a division by zero in an empty client.
    x = (n * step) % std::max(1, r.right / 2);
    y = (n * step) % std::max(1, r.bottom / 2);
  }
  if (cx == CW_USEDEFAULT || static_cast<SHORT>(cx) == static_cast<SHORT>(0x8000)) {
    cx = r.right * 3 / 4;
    cy = r.bottom * 3 / 4;
  }
  DWORD style = static_cast<DWORD>(mcs->style) | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  // Read before CreateWindow, since the style bit is stripped below; maximising goes through
  // WM_MDIMAXIMIZE so that the flag and the frame's bar follow.
  const bool maximize = s.maximized || (mcs->style & WS_MAXIMIZE);
  style &= ~(WS_MAXIMIZE | WS_VISIBLE);
  HWND child = CreateWindow(mcs->szClass, mcs->szTitle, style, x, y, cx, cy, client,
                            static_cast<HMENU>(s.firstId + s.children.size()), mcs->hOwner,
                            const_cast<MDICREATESTRUCT*>(mcs));
  MdiState* again = MdiStateOf(client);
  if (!child || !again) return 0;
  again->children.push_back(child);
  ShowWindow(child, SW_SHOW);  // MDI children are always shown
  Activate(client, child);
  if (maximize && IsWindow(child)) SendMessage(client, WM_MDIMAXIMIZE, child, 0);
  return IsWindow(child) ? child : 0;
}

}  // namespace

// Messages that arrive before WM_CREATE has attached the state get the default handling.
LRESULT CALLBACK MdiClientProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    auto* s = new MdiState{};
    s->self = h;
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Without a CLIENTCREATESTRUCT there is no window menu, and RefreshWindowMenu returns at once.
    if (const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams)) {
      s->windowMenu = ccs->hWindowMenu;
      s->firstId = ccs->idFirstChild;
    }
    AttachState(h, s);
    return 0;
  }
  MdiState* s = MdiStateOf(h);
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case WM_NCDESTROY:
      DestroyState<MdiState>(h);
      return 0;
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_DESTROY) {
        const HWND gone = static_cast<HWND>(LOWORD(lParam));
        // Covers children destroyed by other means than WM_MDIDESTROY, which takes the child off
        // the list first and so finds nothing left to do here.
        if (std::find(s->children.begin(), s->children.end(), gone) != s->children.end()) {
          Forget(*s, gone);
          if (s->active == gone) s->active = 0;
          Renumber(*s);
          RefreshWindowMenu(*s);
        }
      }
      return 0;
    case WM_MDICREATE:
      return CreateChild(h, *s, reinterpret_cast<const MDICREATESTRUCT*>(lParam));
    case WM_MDIDESTROY: {
      const HWND child = static_cast<HWND>(wParam);
      if (std::find(s->children.begin(), s->children.end(), child) == s->children.end()) return 0;
      if (s->active == child) {
        // Chosen while the child is still listed, because Neighbour steps from its position. If it
        // is the only visible child, Neighbour returns the child itself.
        const HWND next = Neighbour(*s, child, false);
        if (s->maximized && next == child) RestoreMaximized(*s);
        Activate(h, next != child ? next : 0);
        if (!(s = MdiStateOf(h))) return 0;
      }
      Forget(*s, child);
      if (s->children.empty()) RestoreMaximized(*s);
      DestroyWindow(child);
      if ((s = MdiStateOf(h))) {
        Renumber(*s);
        RefreshWindowMenu(*s);
      }
      return 0;
    }
    case WM_MDIACTIVATE:
      Activate(h, static_cast<HWND>(wParam));
      return 0;
    case WM_MDIGETACTIVE:
      return MAKELRESULT(s->active, s->maximized ? 1 : 0);
    case WM_MDIMAXIMIZE: {
      const HWND child = static_cast<HWND>(wParam);
      if (!IsWindow(child)) return 0;
      for (HWND c : s->children)
        if (c != child && IsZoomed(c)) ShowWindow(c, SW_RESTORE);
      ShowWindow(child, SW_MAXIMIZE);
      if (!(s = MdiStateOf(h))) return 0;
      s->maximized = true;
      // Needed although Activate merges too: Activate returns at once when the child is already
      // active. When both run, the second replaces the items of the first.
      Merge(*s, child);
      Activate(h, child);
      return 0;
    }
    case WM_MDIRESTORE: {
      const HWND child = static_cast<HWND>(wParam);
      if (!IsWindow(child)) return 0;
      // Restoring an icon must not end the maximised mode of another child, so the flag and the
      // bar change only for a zoomed one.
      if (IsZoomed(child)) {
        s->maximized = false;
        Unmerge(*s);
      }
      ShowWindow(child, SW_RESTORE);
      return 0;
    }
    case WM_MDINEXT: {
      const HWND from = wParam ? static_cast<HWND>(wParam) : s->active;
      const HWND next = Neighbour(*s, from, lParam != 0);
      if (next && next != s->active) Activate(h, next);
      return 0;
    }
    case WM_MDITILE:
      Tile(*s, static_cast<UINT>(wParam));
      return TRUE;
    case WM_MDICASCADE:
      Cascade(*s);
      return TRUE;
    case WM_MDIICONARRANGE:
      ArrangeIcons(*s);
      return 0;
    case WM_MDISETMENU: {
      const HWND frame = FrameOf(h);
      const HMENU old = GetMenu(frame);
      const HMENU newFrame = static_cast<HMENU>(LOWORD(lParam)), newWindow = static_cast<HMENU>(HIWORD(lParam));
      const HWND maxChild = s->maximized ? s->active : 0;
      // The old bar loses the child's items before it is swapped out and returned to the caller;
      // the new bar gets them after SetMenu.
      Unmerge(*s);
      if (newWindow && newWindow != s->windowMenu) {
        // Must empty the old window menu before the handle changes, or RefreshWindowMenu would
        // take that many items off the new one.
        for (; s->listed > 0; --s->listed)
          RemoveMenu(s->windowMenu, GetMenuItemCount(s->windowMenu) - 1, MF_BYPOSITION);
        s->windowMenu = newWindow;
      }
      if (newFrame) SetMenu(frame, newFrame);
      if (maxChild) Merge(*s, maxChild);
      RefreshWindowMenu(*s);
      return old;
    }
    case WM_SIZE:
      // Maximising again fits the child to the client's new size.
      if (s->maximized && IsWindow(s->active)) ShowWindow(s->active, SW_MAXIMIZE);
      return 0;
    case WM_SETFOCUS:
      if (IsWindow(s->active)) SetFocus(s->active);
      return 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace win::user

using win::user::MdiState;

LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wParam, LPARAM lParam) {
  MdiState* s = client ? win::user::MdiStateOf(client) : nullptr;
  switch (msg) {
    case WM_COMMAND:
      // The range covers all children, not just the nine that the window menu lists.
      if (s && static_cast<UINT>(wParam) >= s->firstId && static_cast<UINT>(wParam) < s->firstId + s->children.size()) {
        SendMessage(client, WM_MDIACTIVATE, s->children[static_cast<size_t>(wParam) - s->firstId], 0);
        return 0;
      }
      if (s && s->maximized && IsWindow(s->active) && (wParam & 0xF000) == 0xF000) {
        // The maximised child's system menu sits in the frame's bar: its commands are the child's.
        SendMessage(s->active, WM_SYSCOMMAND, wParam, lParam);
        return 0;
      }
      return 0;
    case WM_SIZE:
      if (client && IsWindow(client)) {
        RECT r;
        GetClientRect(frame, &r);
        MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
      }
      return 0;
    case WM_SETFOCUS:
      if (client && IsWindow(client)) SetFocus(client);
      return 0;
    case WM_NCACTIVATE:
      // The active child's caption follows the frame's.
      if (s && IsWindow(s->active) && IsWindowVisible(s->active)) {
        const LRESULT r = DefWindowProc(frame, msg, wParam, lParam);
        SendMessage(s->active, WM_NCPAINT, 1, 0);
        return r;
      }
      return DefWindowProc(frame, msg, wParam, lParam);
    default:
      return DefWindowProc(frame, msg, wParam, lParam);
  }
}

LRESULT DefMDIChildProc(HWND child, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND client = GetParent(child);
  switch (msg) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: SendMessage(client, WM_MDIMAXIMIZE, child, 0); return 0;
        // For a maximised child the client also clears its mode and takes the items out of the
        // frame's bar, which a plain ShowWindow would leave behind.
        case SC_RESTORE: SendMessage(client, WM_MDIRESTORE, child, 0); return 0;
        case SC_NEXTWINDOW: SendMessage(client, WM_MDINEXT, child, 0); return 0;
        case SC_PREVWINDOW: SendMessage(client, WM_MDINEXT, child, 1); return 0;
        case SC_MINIMIZE:
          // Leaves the maximised mode first, while IsZoomed still holds; as an icon the child
          // would no longer pass that test in WM_MDIRESTORE.
          if (IsZoomed(child)) SendMessage(client, WM_MDIRESTORE, child, 0);
          // The icon takes the first free slot; the others stay where they are.
          ShowWindow(child, SW_MINIMIZE);
          SendMessage(client, WM_MDINEXT, child, 0);
          return 0;
        default: return DefWindowProc(child, msg, wParam, lParam);
      }
    case WM_CLOSE:
      // Closing goes through the client, so that a neighbour is activated and the ids and window
      // menu are brought up to date.
      SendMessage(client, WM_MDIDESTROY, child, 0);
      return 0;
    case WM_MOUSEACTIVATE: {
      // A press in the child or any window inside it (a grid, a list) makes it the active child.
      const LRESULT r = DefWindowProc(child, msg, wParam, lParam);
      if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT)
        if (win::user::MdiState* s = win::user::MdiStateOf(client); s && s->active != child)
          SendMessage(client, WM_MDIACTIVATE, child, 0);
      return r;
    }
    case WM_CHILDACTIVATE:
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_SETFOCUS:
      if (win::user::MdiState* s = win::user::MdiStateOf(client); s && s->active != child) SendMessage(client, WM_MDIACTIVATE, child, 0);
      return DefWindowProc(child, msg, wParam, lParam);
    case WM_SETTEXT: {
      // The default handling stores the new title first, since RefreshWindowMenu reads it back
      // with GetWindowText.
      const LRESULT r = DefWindowProc(child, msg, wParam, lParam);
      if (win::user::MdiState* s = win::user::MdiStateOf(client)) win::user::RefreshWindowMenu(*s);
      return r;
    }
    default:
      return DefWindowProc(child, msg, wParam, lParam);
  }
}

// Handles Ctrl+F4, Ctrl+F6 and Ctrl+Tab, with Shift reversing the last two. TRUE means the key has
// been used up, so the caller's message loop should not dispatch it as well.
BOOL TranslateMDISysAccel(HWND client, LPMSG msg) {
  win::user::MdiState* s = win::user::MdiStateOf(client);
  if (!s || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  // GetKeyState is negative while a key is down, so this turns away keys pressed without Ctrl.
  if (GetKeyState(VK_CONTROL) >= 0 || !IsWindow(s->active)) return FALSE;
  UINT command = 0;
  if (msg->wParam == VK_F4) command = SC_CLOSE;
  else if (msg->wParam == VK_F6 || msg->wParam == VK_TAB) command = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
  if (!command) return FALSE;
  SendMessage(s->active, WM_SYSCOMMAND, command, 0);
  return TRUE;
}
