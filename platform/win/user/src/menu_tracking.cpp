// One modal loop tracks the menu bar, the system menu and TrackPopupMenu. The bar's places are the
// system-menu box (place 0, when the window has one) and its items (place 1 + position); popups
// cascade from items that hold a popup. The mouse opens a bar item's popup on a press, moving along
// the bar switches popups, a release on an item chooses it; keys: arrows along the bar and the
// popups (Right opens a cascade, Left closes it), Enter opens or chooses, Escape closes one level,
// Alt or F10 ends, a letter chooses the item it marks with '&' (WM_MENUCHAR asks the owner about other
// letters). The owner hears WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT and WM_ENTERIDLE; a choice is posted as WM_COMMAND (WM_SYSCOMMAND from the system
// menu). Grayed and disabled items are never chosen and their popups never open.
#include "menu_tracking.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "frame_layout.h"
#include "frame_paint.h"
#include "menu_labels.h"
#include "menu_table.h"
#include "win_controls.h"
#include "win_gdi_windows.h"

namespace win::user {
namespace {

constexpr int kNone = -1;
constexpr int kSystemPlace = 0;

bool Selectable(const MenuEntry& e) { return !(e.flags & MF_SEPARATOR); }
bool Enabled(const MenuEntry& e) { return !(e.flags & (MF_GRAYED | MF_DISABLED)); }

const MenuEntry* EntryAt(HMENU menu, int index) {
  const Menu* m = MenuFromHandle(menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return nullptr;
  return &m->items[static_cast<size_t>(index)];
}

// The system menu offers what the window's state allows now.
void RefreshSystemMenu(HWND hwnd, HMENU m) {
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const bool min = style & WS_MINIMIZE, max = style & WS_MAXIMIZE;
  auto set = [m](UINT id, bool on) { EnableMenuItem(m, id, on ? MF_ENABLED : MF_GRAYED); };
  set(SC_RESTORE, min || max);
  set(SC_MOVE, !max);
  set(SC_SIZE, (style & WS_THICKFRAME) && !min && !max);
  set(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !min);
  set(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !max);
}

bool OnWindow(HWND h, POINT pt) {
  RECT r;
  GetWindowRect(h, &r);
  return PtInRect(&r, pt);
}

struct Spot {
  int level = kNone;  // the popup under the point
  int item = kNone;   // its item there
  int place = kNone;  // or the place on the bar
};

class Tracker {
 public:
  Tracker(HWND owner, HWND barWindow) : owner_(owner), barWindow_(barWindow) {
    if (barWindow_) {
      bar_ = MenuBarOf(barWindow_);
      hasSystem_ = (GetWindowLong(barWindow_, GWL_STYLE) & WS_SYSMENU) != 0;
    }
  }

  // TrackPopupMenu's popup at x, y.
  bool OpenFirst(HMENU menu, int x, int y, UINT flags) {
    flags_ = flags;
    const SIZE size = PopupSize(menu);
    if (flags & TPM_RIGHTALIGN) x -= size.cx;
    else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
    return Open(menu, x, y, 0, false);
  }

  void StartOnBar(UINT command, LPARAM lParam) {
    SendMessage(owner_, WM_INITMENU, bar_ ? bar_ : GetSystemMenu(barWindow_, FALSE), 0);
    if (!IsWindow(barWindow_)) return;
    if (command == SC_MOUSEMENU) {
      const Spot s = Where(POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      if (s.place == kNone) {
        done_ = true;
        return;
      }
      SelectPlace(s.place, true);
      OpenPlace(false);
      return;
    }
    char typed[2] = {static_cast<char>(lParam), 0};
    AnsiUpper(typed);
    const char key = typed[0];
    if (key == ' ' || (key == 0 && !bar_)) {
      if (!hasSystem_) {
        done_ = true;
        return;
      }
      SelectPlace(kSystemPlace, false);
      if (key == ' ') OpenPlace(true);
      return;
    }
    if (key == 0) {
      SelectPlace(FirstBarPlace(), false);
      return;
    }
    if (!BarMnemonic(key)) {
      MessageBeep(0);
      done_ = true;
    }
  }

  // The press of the click that opened an icon's menu, for the second press of a double click.
  void SetIconPress(LONG time, POINT pt) {
    iconPressTime_ = time;
    iconPress_ = pt;
    hasIconPress_ = true;
  }

  bool Done() const { return done_; }
  HWND InnermostWindow() const { return levels_.empty() ? 0 : levels_.back()->window; }
  HWND Owner() const { return owner_; }
  HWND BarWindow() const { return barWindow_; }

  void Mouse(UINT msg, POINT pt) {
    const bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
                      msg == WM_RBUTTONDBLCLK;
    const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP;
    const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK;
    const Spot s = Where(pt);
    if (msg == WM_MOUSEMOVE) {
      if (s.level != kNone) Point(static_cast<size_t>(s.level), s.item);
      else if (s.place != kNone && !levels_.empty() && s.place != place_) SwitchTo(s.place);
      return;
    }
    if (down) {
      // The second click of a double click on an icon whose menu the first one opened restores it.
      if ((msg == WM_LBUTTONDBLCLK || (msg == WM_LBUTTONDOWN && SecondPressOnIcon(pt))) && s.level == kNone &&
          barWindow_ && IsIconic(barWindow_) && OnWindow(barWindow_, pt)) {
        Finish(SC_RESTORE, true);
        return;
      }
      if (s.level != kNone) Point(static_cast<size_t>(s.level), s.item);
      else if (s.place != kNone && s.place == place_ && !levels_.empty()) done_ = true;  // the open item again
      else if (s.place != kNone) SwitchTo(s.place);
      else done_ = true;  // a press anywhere else ends the menu
      return;
    }
    if (!up || (right && !barWindow_ && !(flags_ & TPM_RIGHTBUTTON))) return;
    if (s.level != kNone && s.item != kNone) {
      Choose(static_cast<size_t>(s.level), s.item);
    } else if (s.place != kNone && s.place == place_ && s.place != kSystemPlace) {
      const MenuEntry* e = EntryAt(bar_, place_ - 1);
      if (e && !(e->flags & MF_POPUP) && Selectable(*e) && Enabled(*e)) Finish(e->id, false);
    }
  }

  // A press that the display could not report as a double click (the capture is the icon, whose class
  // may want none) is one all the same when it follows the opening press closely enough.
  bool SecondPressOnIcon(POINT pt) const {
    return hasIconPress_ && static_cast<DWORD>(GetMessageTime() - iconPressTime_) <= GetDoubleClickTime() &&
           std::abs(pt.x - iconPress_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(pt.y - iconPress_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  }

  // Answers false for keys the loop hands on.
  bool Key(int vk) {
    switch (vk) {
      case VK_ESCAPE:
        // One level at a time: the bar's first popup closes onto its bar item, then the menu ends.
        if (levels_.empty()) {
          done_ = true;
        } else {
          CloseFrom(levels_.size() - 1);
          if (levels_.empty() && !barWindow_) done_ = true;
        }
        return true;
      case VK_MENU:
      case VK_F10:
        done_ = true;
        return true;
      case VK_UP:
      case VK_DOWN:
        if (levels_.empty()) OpenPlace(true);
        else Step(levels_.size() - 1, vk == VK_DOWN ? 1 : -1);
        return true;
      case VK_RIGHT:
        if (!levels_.empty() && OpensCascade(levels_.size() - 1)) Cascade(levels_.size() - 1, true);
        else if (barWindow_) Along(1);
        return true;
      case VK_LEFT:
        if (levels_.size() > 1) CloseFrom(levels_.size() - 1);
        else if (barWindow_) Along(-1);
        return true;
      case VK_RETURN:
        if (levels_.empty()) {
          const MenuEntry* e = place_ > kSystemPlace ? EntryAt(bar_, place_ - 1) : nullptr;
          if (e && !(e->flags & MF_POPUP)) {
            if (Enabled(*e)) Finish(e->id, false);
          } else {
            OpenPlace(true);
          }
        } else if (OpensCascade(levels_.size() - 1)) {
          Cascade(levels_.size() - 1, true);
        } else {
          Choose(levels_.size() - 1, levels_.back()->selected);
        }
        return true;
      default:
        return false;
    }
  }

  void Char(char c) {
    char key[2] = {c, 0};
    AnsiUpper(key);
    if (levels_.empty()) {
      if (barWindow_ && BarMnemonic(key[0])) return;
      Unmatched(c, 0, bar_);
      return;
    }
    const size_t l = levels_.size() - 1;
    const Menu* m = MenuFromHandle(levels_[l]->menu);
    for (size_t i = 0; m && i < m->items.size(); ++i) {
      if (MnemonicOf(m->items[i].text) != key[0]) continue;
      PickByKey(l, static_cast<int>(i));
      return;
    }
    Unmatched(c, MF_POPUP | (fromSystem_ ? MF_SYSMENU : 0), levels_[l]->menu);
  }

  // Closes every popup, takes the highlight off the bar and tells the owner the menu ended.
  void End() {
    CloseFrom(0);
    SelectPlace(kNone, false);
    if (IsWindow(owner_)) {
      SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
      if (chosen_ && IsWindow(owner_)) PostMessage(owner_, chosenSystem_ ? WM_SYSCOMMAND : WM_COMMAND, chosen_, 0);
    }
  }

 private:
  void PickByKey(size_t l, int index) {
    Point(l, index);
    if (OpensCascade(l)) Cascade(l, true);
    else Choose(l, index);
  }

  // A letter no item marks: the owner may name an item (WM_MENUCHAR answering 2 and its position),
  // close the menu (1) or let it beep (0).
  void Unmatched(char c, UINT kind, HMENU menu) {
    const LRESULT r = SendMessage(owner_, WM_MENUCHAR, static_cast<BYTE>(c), MAKELPARAM(kind, menu));
    const int index = LOWORD(r);
    if (HIWORD(r) == 1) {
      done_ = true;
    } else if (HIWORD(r) == 2 && !levels_.empty() && EntryAt(levels_.back()->menu, index)) {
      PickByKey(levels_.size() - 1, index);
    } else if (HIWORD(r) == 2 && levels_.empty() && EntryAt(bar_, index)) {
      SelectPlace(index + 1, false);
      const MenuEntry* e = EntryAt(bar_, index);
      if (!(e->flags & MF_POPUP)) {
        if (Enabled(*e)) Finish(e->id, false);
      } else {
        OpenPlace(true);
      }
    } else {
      MessageBeep(0);
    }
  }

  int FirstBarPlace() const {
    const Menu* m = MenuFromHandle(bar_);
    return m && !m->items.empty() ? 1 : (hasSystem_ ? kSystemPlace : kNone);
  }

  bool BarMnemonic(char key) {
    const Menu* m = MenuFromHandle(bar_);
    for (size_t i = 0; m && i < m->items.size(); ++i) {
      if (MnemonicOf(m->items[i].text) != key) continue;
      const MenuEntry e = m->items[i];
      SelectPlace(static_cast<int>(i) + 1, false);
      if (!(e.flags & MF_POPUP)) {
        if (Enabled(e)) Finish(e.id, false);
      } else {
        OpenPlace(true);
      }
      return true;
    }
    return false;
  }

  Spot Where(POINT pt) const {
    Spot s;
    for (size_t l = levels_.size(); l-- > 0;) {
      RECT r;
      GetWindowRect(levels_[l]->window, &r);
      if (PtInRect(&r, pt)) {
        s.level = static_cast<int>(l);
        s.item = PopupItemAt(levels_[l]->window, pt);
        return s;
      }
    }
    if (!barWindow_ || !IsWindow(barWindow_)) return s;
    RECT w;
    GetWindowRect(barWindow_, &w);
    const POINT in{pt.x - w.left, pt.y - w.top};
    const FrameLayout layout = LayoutOf(barWindow_);
    if (hasSystem_ && PtInRect(&layout.sysBox, in)) s.place = kSystemPlace;
    for (const MenuBarItem& item : layout.items)
      if (PtInRect(&item.rect, in)) s.place = item.index + 1;
    return s;
  }

  HMENU PopupOf(int place) const {
    if (place == kSystemPlace) {
      HMENU m = GetSystemMenu(barWindow_, FALSE);
      RefreshSystemMenu(barWindow_, m);
      return m;
    }
    const MenuEntry* e = EntryAt(bar_, place - 1);
    return e && (e->flags & MF_POPUP) && Enabled(*e) ? e->popup : 0;
  }

  void InvertSystemBox() {
    const FrameLayout layout = LayoutOf(barWindow_);
    HDC hdc = GetWindowDC(barWindow_);
    const RECT& b = layout.sysBox;
    PatBlt(hdc, b.left, b.top, b.right - b.left, b.bottom - b.top, DSTINVERT);
    ReleaseDC(barWindow_, hdc);
  }

  void Highlight(int place, bool on) {
    if (place == kNone || !IsWindow(barWindow_)) return;
    if (place == kSystemPlace) {
      InvertSystemBox();
      return;
    }
    Menu* m = MenuFromHandle(bar_);
    if (!m || static_cast<size_t>(place - 1) >= m->items.size()) return;
    UINT& f = m->items[static_cast<size_t>(place - 1)].flags;
    f = on ? (f | MF_HILITE) : (f & ~MF_HILITE);
    PaintMenuBar(barWindow_);
  }

  void SelectPlace(int place, bool mouse) {
    if (place == place_) return;
    Highlight(place_, false);
    place_ = place;
    Highlight(place_, true);
    if (place_ == kNone) return;
    if (place_ == kSystemPlace) {
      SendMessage(owner_, WM_MENUSELECT, GetSystemMenu(barWindow_, FALSE),
                  MAKELPARAM(MF_POPUP | MF_HILITE | MF_SYSMENU | (mouse ? MF_MOUSESELECT : 0), GetSystemMenu(barWindow_, FALSE)));
    } else if (const MenuEntry* e = EntryAt(bar_, place_ - 1)) {
      const WPARAM id = (e->flags & MF_POPUP) ? e->popup : e->id;
      SendMessage(owner_, WM_MENUSELECT, id, MAKELPARAM(e->flags | MF_HILITE | (mouse ? MF_MOUSESELECT : 0), bar_));
    }
  }

  void SwitchTo(int place) {
    CloseFrom(0);
    SelectPlace(place, true);
    OpenPlace(false);
  }

  void Along(int step) {
    const Menu* m = MenuFromHandle(bar_);
    const int first = hasSystem_ ? kSystemPlace : 1;
    const int last = m ? static_cast<int>(m->items.size()) : 0;
    if (last < first) return;
    const int count = last - first + 1;
    const bool wasOpen = !levels_.empty();
    const int from = place_ == kNone ? first : place_;
    const int next = first + ((from - first + step) % count + count) % count;
    CloseFrom(0);
    SelectPlace(next, false);
    if (wasOpen) OpenPlace(true);
  }

  void OpenPlace(bool selectFirst) {
    if (place_ == kNone || !levels_.empty()) return;
    HMENU popup = PopupOf(place_);
    if (!popup) return;
    RECT w;
    GetWindowRect(barWindow_, &w);
    const FrameLayout layout = LayoutOf(barWindow_);
    // The popup hangs below what opened it (an icon's system menu below the icon), or stands above it
    // when the screen ends first.
    RECT from = IsIconic(barWindow_) ? RECT{0, 0, w.right - w.left, w.bottom - w.top} : layout.sysBox;
    if (!IsIconic(barWindow_)) from.bottom += 1;
    int index = 0;
    if (place_ != kSystemPlace) {
      index = place_ - 1;
      for (const MenuBarItem& item : layout.items)
        if (item.index == index) from = item.rect;
    }
    OffsetRect(&from, w.left, w.top);
    int y = from.bottom;
    if (y + PopupSize(popup).cy > GetSystemMetrics(SM_CYSCREEN)) y = from.top - PopupSize(popup).cy;
    if (Open(popup, from.left, y, index, place_ == kSystemPlace) && selectFirst) Step(0, 1);
  }

  bool Open(HMENU menu, int x, int y, int index, bool system) {
    SendMessage(owner_, WM_INITMENUPOPUP, menu, MAKELPARAM(index, system ? TRUE : FALSE));
    if (!IsMenu(menu) || !IsWindow(owner_)) return false;
    if (levels_.empty()) fromSystem_ = system;
    auto level = std::make_unique<PopupLevel>();
    level->menu = menu;
    if (!OpenPopupWindow(level.get(), owner_, x, y)) return false;
    levels_.push_back(std::move(level));
    return true;
  }

  void CloseFrom(size_t level) {
    while (levels_.size() > level) {
      if (IsWindow(levels_.back()->window)) DestroyWindow(levels_.back()->window);
      levels_.pop_back();
    }
  }

  bool OpensCascade(size_t l) const {
    const MenuEntry* e = EntryAt(levels_[l]->menu, levels_[l]->selected);
    return e && (e->flags & MF_POPUP) && Enabled(*e);
  }

  void Cascade(size_t l, bool selectFirst) {
    const int item = levels_[l]->selected;
    const MenuEntry* e = EntryAt(levels_[l]->menu, item);
    if (!e) return;
    const HMENU popup = e->popup;
    CloseFrom(l + 1);
    const RECT row = PopupItemRect(levels_[l]->window, item);
    RECT parent;
    GetWindowRect(levels_[l]->window, &parent);
    const SIZE size = PopupSize(popup);
    // To the right of the item, or to the left of its popup when the screen ends first.
    int x = parent.right - 3;
    if (x + size.cx > GetSystemMetrics(SM_CXSCREEN)) x = parent.left - size.cx + 3;
    if (Open(popup, x, row.top - 1, item, fromSystem_) && selectFirst) Step(l + 1, 1);
  }

  void Select(size_t l, int index, bool mouse) {
    PopupLevel& level = *levels_[l];
    if (level.selected == index) return;
    level.selected = index;
    InvalidateRect(level.window, nullptr, FALSE);
    const MenuEntry* e = EntryAt(level.menu, index);
    if (!e) return;
    const WPARAM id = (e->flags & MF_POPUP) ? e->popup : e->id;
    const UINT flags = e->flags | MF_HILITE | (mouse ? MF_MOUSESELECT : 0) | (fromSystem_ ? MF_SYSMENU : 0);
    SendMessage(owner_, WM_MENUSELECT, id, MAKELPARAM(flags, level.menu));
  }

  // The mouse over item of level l: closes deeper popups that item does not own, opens its cascade.
  void Point(size_t l, int item) {
    const MenuEntry* e = EntryAt(levels_[l]->menu, item);
    if (!e || !Selectable(*e) || levels_[l]->selected == item) return;
    CloseFrom(l + 1);
    Select(l, item, true);
    if (l < levels_.size() && OpensCascade(l)) Cascade(l, false);
  }

  void Step(size_t l, int step) {
    const Menu* m = MenuFromHandle(levels_[l]->menu);
    if (!m || m->items.empty()) return;
    const int n = static_cast<int>(m->items.size());
    int i = levels_[l]->selected < 0 ? (step > 0 ? -1 : n) : levels_[l]->selected;
    for (int k = 0; k < n; ++k) {
      i = ((i + step) % n + n) % n;
      if (Selectable(m->items[static_cast<size_t>(i)])) {
        CloseFrom(l + 1);
        Select(l, i, false);
        return;
      }
    }
  }

  void Choose(size_t l, int index) {
    const MenuEntry* e = EntryAt(levels_[l]->menu, index);
    if (!e || !Selectable(*e) || !Enabled(*e) || (e->flags & MF_POPUP)) return;
    Finish(e->id, fromSystem_);
  }

  void Finish(UINT id, bool system) {
    chosen_ = id;
    chosenSystem_ = system;
    done_ = true;
  }

  HWND owner_;
  HWND barWindow_;
  HMENU bar_ = 0;
  bool hasSystem_ = false;
  int place_ = kNone;
  std::vector<std::unique_ptr<PopupLevel>> levels_;
  bool fromSystem_ = false;  // the open popups hang from the system menu
  UINT flags_ = 0;
  bool done_ = false;
  bool hasIconPress_ = false;
  LONG iconPressTime_ = 0;
  POINT iconPress_{};
  UINT chosen_ = 0;
  bool chosenSystem_ = false;
};

bool IsMouseMessage(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// Mouse messages come in client coordinates of the capture or, when they were routed before the
// loop took the capture, as non-client messages in screen coordinates; both become a screen point
// and the client message number.
UINT ScreenMouse(const MSG& msg, POINT* pt) {
  *pt = POINT{static_cast<SHORT>(LOWORD(msg.lParam)), static_cast<SHORT>(HIWORD(msg.lParam))};
  if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) return msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
  ClientToScreen(msg.hwnd, pt);
  return msg.message;
}

void RunLoop(Tracker& t) {
  const HWND captured = t.BarWindow() ? t.BarWindow() : t.Owner();
  const HWND before = SetCapture(captured);
  MSG msg;
  while (!t.Done() && IsWindow(t.Owner()) && (!t.BarWindow() || IsWindow(t.BarWindow()))) {
    // The owner hears when the menu waits for input.
    if (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
      SendMessage(t.Owner(), WM_ENTERIDLE, MSGF_MENU, t.InnermostWindow());
      if (t.Done() || !IsWindow(t.Owner())) break;
    }
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (CallMsgFilter(&msg, MSGF_MENU)) continue;
    if (IsMouseMessage(msg.message)) {
      POINT pt;
      const UINT m = ScreenMouse(msg, &pt);
      t.Mouse(m, pt);
      continue;
    }
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (!t.Key(static_cast<int>(msg.wParam))) TranslateMessage(&msg);
        continue;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        continue;
      case WM_CHAR:
      case WM_SYSCHAR:
        t.Char(static_cast<char>(msg.wParam));
        continue;
      default:
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
  }
  if (GetCapture() == captured) {
    ReleaseCapture();
    if (before) SetCapture(before);
  }
  t.End();
}

}  // namespace

void TrackMenuBar(HWND hwnd, UINT command, LPARAM lParam) {
  if (!IsWindow(hwnd)) return;
  Tracker t(hwnd, hwnd);
  t.StartOnBar(command, lParam);
  if (!t.Done()) RunLoop(t);
  else t.End();
}

void TrackIconMenu(HWND hwnd, LONG pressTime, POINT press) {
  if (!IsWindow(hwnd)) return;
  Tracker t(hwnd, hwnd);
  t.SetIconPress(pressTime, press);
  t.StartOnBar(SC_KEYMENU, ' ');
  if (!t.Done()) RunLoop(t);
  else t.End();
}

}  // namespace win::user

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  using namespace win::user;
  if (!MenuFromHandle(menu) || !IsWindow(owner)) return FALSE;
  Tracker t(owner, 0);
  if (!t.OpenFirst(menu, x, y, flags)) return FALSE;
  RunLoop(t);
  return TRUE;
}
