/*
 * Draws and runs a button bar in a strip that the window cuts off the top of its client area.
 * WM_NCCALCSIZE reserves the strip and records it in bar_, WM_NCPAINT draws it, and WM_NCHITTEST
 * claims it so that a press arrives as a non-client click. Press, Track and Release then follow
 * the mouse under capture and tell the button what happened. The buttons are objects of their own
 * that are asked for their size and told to draw; entries_ holds their ids in order, with 0 for a
 * gap. Positions are in window coordinates, not client coordinates.
 */
#include "toolbar_frame.h"

#include <algorithm>

#include "host_messages.h"
#include "ini_access.h"

using namespace om::window;
using namespace om::tool_button;

namespace {
constexpr int kGap = 5;
constexpr WORD kBarHelpContext = 0x8000;

// The frame's width on each side: dialog frame, sizing frame or border, whichever the window has.
int FrameWidth(HWND window) {
  // WS_CAPTION contains both WS_DLGFRAME and WS_BORDER, so the plain border has to be tested last,
  // or a captioned window would get the thin width.
  const auto style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if (style & WS_DLGFRAME) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

POINT WindowPointOfScreen(HWND window, POINT screen) {
  RECT w;
  GetWindowRect(window, &w);
  return POINT{screen.x - w.left, screen.y - w.top};
}
}  // namespace

ToolBarFrame::ToolBarFrame(DWORD classId, HICON icon, HMENU menu, HACCEL accelerators, DWORD helpObjectId, DWORD helpId)
    : QVWindow(classId, icon, menu, accelerators, helpObjectId, helpId) {}

bool ToolBarFrame::BarVisible() { return shown_ && !entries_.empty() && !(hwnd_ && IsIconic(hwnd_)); }

// The right edge is worked out from the window's present width: a window 400 wide with a frame of
// 4 and the bar's left at 4 gives 400 - 8 + 4 = 396.
RECT ToolBarFrame::BarRect() {
  RECT r = bar_;
  if (hwnd_) {
    RECT w;
    GetWindowRect(hwnd_, &w);
    r.right = (w.right - w.left) - 2 * FrameWidth(hwnd_) + r.left;
  }
  return r;
}

// Positions are computed afresh on each call by asking every button for its size. With the bar's
// left at 0 and buttons 24 wide, the first covers x 3 to 27 and the second starts at 3 + 24 - 1 =
// 26; a gap after the first would move that to 31.
std::vector<ToolBarFrame::Slot> ToolBarFrame::Layout() {
  std::vector<Slot> slots;
  const RECT bar = BarRect();
  int x = bar.left + 3;
  const int y = bar.top + 3;
  for (DWORD id : entries_) {
    if (!id) {
      slots.push_back(Slot{0, RECT{x, y, x, y}});
      x += kGap;
      continue;
    }
    const auto size = static_cast<DWORD>(Send(id, OM_BUTTON_SIZE));
    const int width = LOWORD(size), height = HIWORD(size);
    slots.push_back(Slot{id, RECT{x, y, x + width, y + height}});
    x += width - 1;  // neighbouring buttons share their edge
  }
  return slots;
}

// With `only` set, the background and the bottom line are left alone and just that button is
// drawn; 0 draws the whole bar.
void ToolBarFrame::DrawBar(HDC dc, DWORD only) {
  const RECT bar = BarRect();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  if (!only) {
    FillRect(dc, &bar, brush);
    MoveTo(dc, bar.left, bar.bottom - 1);
    LineTo(dc, bar.right, bar.bottom - 1);
  }
  for (const Slot& slot : Layout())
    if (slot.id && (!only || slot.id == only))
      Send(slot.id, OM_BUTTON_DRAW, dc, MAKELONG(slot.rect.left, slot.rect.top));
  // The old pen and brush go back into the device context first, because GDI objects must not be
  // deleted while they are selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void ToolBarFrame::RedrawButton(DWORD button) {
  if (!hwnd_ || !BarVisible()) return;
  HDC dc = GetWindowDC(hwnd_);
  DrawBar(dc, button);
  ReleaseDC(hwnd_, dc);
  redrawOnly_ = 0;
}

void ToolBarFrame::LayOutAgain() {
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
  // Nothing moves or changes size. SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which
  // is where the strip is added or given back.
  SetWindowPos(hwnd_, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT ToolBarFrame::Insert(DWORD button, LPARAM index) {
  if (!LOWORD(button) && !button) return 0;
  const auto at = static_cast<size_t>(index);
  // A negative index or one at or past the end appends, so -1 means last.
  if (index < 0 || at >= entries_.size()) entries_.push_back(button);
  else entries_.insert(entries_.begin() + static_cast<long>(at), button);
  Send(button, OM_BUTTON_OWNER, objectId_);
  if (entries_.size() == 1) LayOutAgain();
  return 1;
}

LRESULT ToolBarFrame::InsertGap(LPARAM index) {
  const auto at = static_cast<size_t>(index);
  if (index < 0 || at >= entries_.size()) entries_.push_back(0);
  else entries_.insert(entries_.begin() + static_cast<long>(at), 0);
  return 1;
}

// The first matching slot wins on a shared edge: with buttons at 3 to 27 and 26 to 50, x = 26
// presses the first. The slot's rectangle is kept, so tracking needs no new layout. A press beside
// the buttons may show help for the bar instead.
void ToolBarFrame::Press(POINT at) {
  for (const Slot& slot : Layout()) {
    if (!slot.id || !PtInRect(&slot.rect, at)) continue;
    pressedRect_ = slot.rect;
    pressed_ = slot.id;
    inside_ = true;
    Send(pressed_, OM_BUTTON_PRESSED);
    RedrawButton(pressed_);
    SetCapture(hwnd_);
    return;
  }
  if (helpObjectId_ && Send(helpObjectId_, 41) == 1)
    Send(helpObjectId_, om::help::OM_HELP_SHOW, helpId_, kBarHelpContext);
}

void ToolBarFrame::Track(POINT at, bool released) {
  const bool inside = PtInRect(&pressedRect_, at) != 0;
  if (released) {
    Release(inside);
    return;
  }
  // The button hears only of changes between inside and outside, not of each mouse move.
  if (inside == inside_) return;
  inside_ = inside;
  Send(pressed_, inside ? OM_BUTTON_BACK : OM_BUTTON_LEFT);
  RedrawButton(pressed_);
}

// Released inside, the command happens (38); outside, or when the capture is lost, nothing (39).
void ToolBarFrame::Release(bool inside) {
  // pressed_ is cleared before anything is sent, so a command that removes its own button or
  // cancels the mode meanwhile finds nothing pressed, and the button is not told twice.
  const DWORD button = std::exchange(pressed_, 0);
  inside_ = false;
  if (!button) return;
  Send(button, inside ? OM_BUTTON_RELEASED : OM_BUTTON_CANCELLED);
  RedrawButton(button);
  if (hwnd_ && GetCapture() == hwnd_) ReleaseCapture();
}

LRESULT ToolBarFrame::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      // The window's rectangle is saved before the base class shrinks it to the client area, since
      // bar_ is relative to it. Outer (100,100,500,400), client (104,123,496,396) and height 30
      // give bar_ (4,23,396,53) and a client top of 153.
      const RECT outer = r ? *r : RECT{};
      const LRESULT result = QVWindow::WindowProc(window, msg, wParam, lParam);
      if (r && BarVisible()) {
        bar_ = RECT{r->left - outer.left, r->top - outer.top, r->right - outer.left, r->top - outer.top + height_};
        // In a window lower than the bar the client area becomes empty rather than negative.
        r->top = std::min<LONG>(r->bottom, r->top + height_);
      }
      return result;
    }
    case WM_NCPAINT:
      if (BarVisible()) {
        HDC dc = GetWindowDC(window);
        DrawBar(dc, redrawOnly_);
        ReleaseDC(window, dc);
        redrawOnly_ = 0;
      }
      break;
    case WM_NCHITTEST: {
      hit_ = false;
      const LRESULT hit = QVWindow::WindowProc(window, msg, wParam, lParam);
      // The strip is neither client area nor standard frame, so only points the base class cannot
      // place are checked against the bar. Answering HTMENU makes the press arrive as
      // WM_NCLBUTTONDOWN, and hit_ tells it from a press on the real menu.
      if (hit != HTNOWHERE || !BarVisible()) return hit;
      const POINT at =
          WindowPointOfScreen(window, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
      const RECT bar = BarRect();
      if (!PtInRect(&bar, at)) return hit;
      hit_ = true;
      return HTMENU;
    }
    case WM_NCLBUTTONDOWN:
      if (wParam == HTMENU && std::exchange(hit_, false)) {
        Press(
            WindowPointOfScreen(window, POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}));
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (pressed_) {
        if (GetCapture() != window) {
          Release(false);
        } else {
          // The words are signed: above the client area, where the bar lies, y is negative, and
          // 0xFFFE must be read as -2.
          POINT screen{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
          ClientToScreen(window, &screen);
          Track(WindowPointOfScreen(window, screen), msg == WM_LBUTTONUP);
        }
        return 0;
      }
      break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
      // The session tells no window that it lost the capture: a pressed button learns it here.
      if (pressed_ && GetCapture() != window) Release(false);
      break;
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
      if (pressed_) Release(false);
      break;
    default:
      break;
  }
  return QVWindow::WindowProc(window, msg, wParam, lParam);
}

LRESULT ToolBarFrame::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_TB_INSERT:
      return LOWORD(p1) ? Insert(static_cast<DWORD>(p1), p2) : 0;
    case OM_TB_INSERT_GAP:
      return InsertGap(p1);
    case OM_TB_REMOVE: {
      // Searched from the end, so of a button inserted twice the later one goes. An unknown button
      // still replies 1.
      auto it = std::find(entries_.rbegin(), entries_.rend(), static_cast<DWORD>(p1));
      if (it == entries_.rend() || !p1) return 1;
      entries_.erase(std::next(it).base());
      if (pressed_ == static_cast<DWORD>(p1)) Release(false);
      if (entries_.empty()) LayOutAgain();
      return 1;
    }
    case OM_TB_REMOVE_AT: {
      const auto at = static_cast<size_t>(p1);
      // -1 marks a bad index, since 0 is the reply for a gap.
      if (p1 < 0 || at >= entries_.size()) return -1;
      const DWORD removed = entries_[at];
      entries_.erase(entries_.begin() + static_cast<long>(at));
      if (entries_.empty()) LayOutAgain();
      return removed;
    }
    case OM_TB_GET_AT:
      return p1 >= 0 && static_cast<size_t>(p1) < entries_.size()
                 ? static_cast<LRESULT>(entries_[static_cast<size_t>(p1)])
                 : -1;
    case OM_TB_COUNT:
      return static_cast<LRESULT>(entries_.size());
    case OM_TB_REDRAW_BUTTON:
      if (!shown_ || entries_.empty()) return 0;
      redrawOnly_ = static_cast<DWORD>(p1);
      RedrawButton(redrawOnly_);
      return 1;
    case OM_TB_LAY_OUT:
      LayOutAgain();
      return 1;
    case OM_TB_SHOW:
      shown_ = p1 != 0;
      LayOutAgain();
      return 1;
    case OM_TB_HELP_CONTEXT:
      return kBarHelpContext;
    case OM_TB_GET_HEIGHT:
      return height_;
    case OM_TB_SET_HEIGHT:
      // The limit keeps the height within the signed word that Load reads back: 40000 becomes
      // 32767.
      height_ = static_cast<int>(std::clamp<LPARAM>(p1, 0, 0x7FFF));
      bar_.bottom = bar_.top + height_;
      return 1;
    case om::object::OM_DESTROY: {
      // The list is copied and emptied first, so a button that sends a message back while it dies
      // finds no entries. Exists is asked just before each send, because destroying one button may
      // have taken another along.
      const std::vector<DWORD> entries = entries_;
      entries_.clear();
      pressed_ = 0;
      for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (*it && Exists(*it)) Send(*it, om::object::OM_DESTROY);
      return QVWindow::OnMessage(senderId, message, p1, p2);
    }
    default:
      return QVWindow::OnMessage(senderId, message, p1, p2);
  }
}

// After the window's record: the buttons (count and objects), the gaps (count and indexes), the
// format version, the shown flag and the bar height.
SHORT ToolBarFrame::Store(DWORD archiveId) {
  using namespace om::archive;
  if (!QVWindow::Store(archiveId)) return 0;
  auto word = [&](LONG v) { return Send(archiveId, OM_ARC_WRITE_WORD, static_cast<WORD>(v)) == 0; };
  std::vector<DWORD> buttons;
  std::vector<LONG> gaps;
  // Gap indexes count positions in the full list: button, gap, button, gap stores two buttons and
  // the gaps 1 and 3. Load puts the gaps back in this rising order, which each index relies on.
  for (size_t i = 0; i < entries_.size(); ++i)
    entries_[i] ? buttons.push_back(entries_[i]) : gaps.push_back(static_cast<LONG>(i));
  if (!word(static_cast<LONG>(buttons.size()))) return 0;
  for (DWORD b : buttons)
    if (Send(archiveId, OM_ARC_WRITE_OBJECT, b) != 1) return 0;
  if (!word(static_cast<LONG>(gaps.size()))) return 0;
  for (LONG g : gaps)
    if (!word(g)) return 0;
  return word(kArchiveVersion) && word(shown_) && word(height_) ? 1 : 0;
}

// The earlier form ends with the shown flag (0 or 1) where version 2 writes its number; a load
// that fails leaves no button behind.
SHORT ToolBarFrame::Load(DWORD archiveId) {
  using namespace om::archive;
  if (!QVWindow::Load(archiveId)) return 0;
  auto word = [&](WORD* v) { return Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(v)) == 0; };
  auto fail = [&]() -> SHORT {
    const std::vector<DWORD> made = entries_;
    entries_.clear();
    for (DWORD b : made)
      if (b && Exists(b)) Send(b, om::object::OM_DESTROY);
    return 0;
  };
  entries_.clear();
  WORD buttons = 0;
  // No button has been read yet, so there is nothing for fail to destroy.
  if (!word(&buttons)) return 0;
  for (WORD i = 0; i < buttons; ++i) {
    const auto id = static_cast<DWORD>(Send(archiveId, OM_ARC_READ_OBJECT));
    if (!IsValidObjectId(id)) return fail();
    entries_.push_back(id);
    Send(id, OM_BUTTON_OWNER, objectId_);
  }
  WORD gaps = 0;
  if (!word(&gaps)) return fail();
  for (WORD i = 0; i < gaps; ++i) {
    WORD index = 0;
    if (!word(&index)) return fail();
    InsertGap(static_cast<SHORT>(index));
  }
  WORD version = 0;
  if (!word(&version)) return fail();
  // A value of 0 or 1 is the shown flag itself, and no height follows it, so the default is taken.
  if (version <= 1) {
    shown_ = version != 0;
    height_ = kDefaultHeight;
  } else if (version == kArchiveVersion) {
    WORD shown = 0, height = 0;
    if (!word(&shown) || !word(&height)) return fail();
    shown_ = shown != 0;
    height_ = static_cast<SHORT>(height);
  } else {
    DebugOut("ToolBarFrame: this archive was stored with a newer version of Tolvex or is corrupted", TRUE);
    return fail();
  }
  // Only the height is known here; the next WM_NCCALCSIZE with a visible bar fills in the real
  // place.
  bar_ = RECT{0, 0, 0, height_};
  LayOutAgain();
  return 1;
}
