// QVWindow: construction, the broker messages, children, selection, layout and alarm recount.
#include "qvwindow.h"

#include <algorithm>

#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "message_box.h"
#include "object_directory.h"

using namespace om::window;

namespace {
constexpr int kGridColumns = 6, kGridWidth = 64, kGridHeight = 50;
constexpr DWORD kDefaultStyle = 0x54FF0000;  // the default style's high word is 0x54FF

template <typename T>
T* Far(LPARAM p) {
  auto* t = reinterpret_cast<T*>(p);
  return IsNullObjectId(t) ? nullptr : t;
}
}  // namespace

QVWindow::QVWindow(DWORD classId, HICON icon, HMENU menu, HACCEL accelerators, DWORD helpObjectId, DWORD helpId)
    : IconContainer(classId, icon),
      menu_(menu),
      accelerators_(accelerators),
      helpObjectId_(helpObjectId),
      helpId_(helpId) {
  RECT r{0, 0, 400, 300};
  if (SendToHost(om::host::OM_HOST_INITIAL_RECT, reinterpret_cast<LPARAM>(&r))) rect_ = r;
}

QVWindow::~QVWindow() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

RECT QVWindow::GridCell(int n) {
  const int column = n % kGridColumns, row = n / kGridColumns;
  return RECT{kGridWidth * column + 2, kGridHeight * row + 2, kGridWidth * column + 2 + 32, kGridHeight * row + 2 + 32};
}

DWORD QVWindow::SetHelpContext(DWORD context) { return std::exchange(helpContext_, context); }

int QVWindow::MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return MessageBoxWithHelp(helpObjectId_, helpId_, helpContext_, owner, text, caption, style);
}

void QVWindow::EnableHostCommands(BOOL flag) {
  for (WORD command = 256; command <= 263; ++command) SendToHost(om::host::OM_HOST_ENABLE_COMMAND, command, flag);
}

void QVWindow::NotifyNavigator(int kind, BOOL flag) {
  if (kind != 5 && !Send(objectId_, om::navigator::OM_NAV_SHOWN)) return;
  const DWORD navigator = GetInstanceOfClass("Navigator", 0);
  if (!navigator) return;
  using namespace om::navigator;
  switch (kind) {
    case 1:
      Send(navigator, OM_NAV_177, objectId_);
      break;
    case 2:
      Send(navigator, OM_NAV_181, objectId_);
      break;
    case 3:
      Send(navigator, OM_NAV_182, objectId_);
      break;
    case 4:
      Send(navigator, flag ? OM_NAV_175 : OM_NAV_178, objectId_);
      break;
    case 5:
      Send(navigator, OM_NAV_176, flag ? objectId_ : 0);
      break;
    case 6:
      Send(navigator, OM_NAV_180, objectId_);
      break;
    case 7:
      Send(navigator, OM_NAV_183, objectId_);
      break;
    default:
      break;
  }
}

// True for this window and every window that shows it, directly or further up: such a window
// cannot become its child without a cycle.
bool QVWindow::IsBelow(DWORD id) { return Send(objectId_, OM_IS_SHOWN_BELOW, id) == 1; }

bool QVWindow::CanHold(DWORD child) {
  if (!IsValidObjectId(child) || !Exists(child)) return false;
  if (child == objectId_ || IsBelow(child)) return false;
  return Send(child, OM_GET_ORDER_KEY) != -1;
}

LRESULT QVWindow::AddChild(DWORD child) {
  if (!CanHold(child)) return 0;
  if (std::any_of(children_.begin(), children_.end(), [&](const Child& c) { return c.id == child; })) return 0;
  const auto key = static_cast<LONG>(Send(child, OM_GET_ORDER_KEY));
  auto at = std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.key < key; });
  children_.insert(at, Child{child, key});
  ++nextCell_;
  return 1;
}

LRESULT QVWindow::RemoveChild(DWORD child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.id == child; });
  if (it == children_.end()) return 0;
  children_.erase(it);
  return 1;
}

LRESULT QVWindow::Drop(DWORD child, const RECT* rect) {
  if (!rect || !AddChild(child)) return 0;
  POINT at{rect->left + scroll_.x, rect->top + scroll_.y};
  Send(child, OM_SHOWN_IN, objectId_, reinterpret_cast<LPARAM>(&at));
  SelectChild(child);
  Recompute();
  Send(child, OM_REPORT_ALARMS, objectId_);
  return 1;
}

LRESULT QVWindow::TakeOut(DWORD child) {
  RECT r{};
  Send(child, OM_GET_ICON_RECT, objectId_, reinterpret_cast<LPARAM>(&r));
  if (!RemoveChild(child)) return 0;
  Send(child, OM_NOT_SHOWN_IN, objectId_);
  if (current_ == child) current_ = 0;
  Recompute();
  OffsetRect(&r, -scroll_.x, -scroll_.y);
  InvalidateWindowRect(&r);
  Send(child, OM_WITHDRAW_ALARMS, objectId_);
  return 1;
}

LRESULT QVWindow::SelectChild(DWORD child) {
  if (child && Send(child, OM_MAY_SELECT, objectId_) != 1) return 0;
  const DWORD old = current_;
  if (old && old != child && Exists(old)) {
    Send(old, OM_DESELECTED, objectId_);
    Send(old, OM_REPAINT_ICON, objectId_);
  }
  current_ = 0;
  if (child) SetCurrent(child);
  return 1;
}

// The current child moves behind the others of its order key, so it is drawn last, and is told so.
LRESULT QVWindow::SetCurrent(DWORD child) {
  if (!child) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
      if (Send(it->id, OM_MAY_SELECT, objectId_) == 1) {
        child = it->id;
        break;
      }
    if (!child) return 0;
  }
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.id == child; });
  if (it == children_.end()) return 0;
  const Child moved = *it;
  children_.erase(it);
  auto last = std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.key < moved.key; });
  children_.insert(last, moved);
  current_ = child;
  Send(child, OM_SELECTED, objectId_);
  Post(child, OM_DRAW_ICON, objectId_);
  Post(objectId_, OM_REDRAW_BELOW, moved.key);
  NotifyNavigator(1, TRUE);
  return 1;
}

// Children with order key 0 go left to right from (2, 2), 8 pixels apart; a row that would pass
// the client width ends, and the next starts 4 pixels below the tallest icon of the row.
LRESULT QVWindow::Arrange() {
  if (!hwnd_) {
    arrangePending_ = true;
    return 1;
  }
  arrangePending_ = false;
  RECT client;
  GetClientRect(hwnd_, &client);
  int x = 2, y = 2, rowHeight = 0;
  bool moved = false;
  const std::vector<Child> children = children_;
  for (const Child& c : children) {
    if (c.key != 0) continue;
    RECT r{};
    Send(c.id, OM_GET_ICON_RECT, objectId_, reinterpret_cast<LPARAM>(&r));
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (x > 2 && x + width > client.right) {
      x = 2;
      y += rowHeight + 4;
      rowHeight = 0;
    }
    if (r.left != x || r.top != y) {
      POINT at{x, y};
      Send(c.id, OM_MOVE_ICON, objectId_, reinterpret_cast<LPARAM>(&at));
      moved = true;
    }
    x += width + 8;
    rowHeight = std::max(rowHeight, height);
  }
  if (moved) {
    Recompute();
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  return 1;
}

void QVWindow::Recompute() {
  RECT content{0, 0, 1, 1};
  for (const Child& c : children_) {
    RECT r{};
    Send(c.id, OM_GET_ICON_RECT, objectId_, reinterpret_cast<LPARAM>(&r));
    UnionRect(&content, &content, &r);
  }
  content_ = content;
  SetScrollRanges();
  NotifyNavigator(1, TRUE);
}

LRESULT QVWindow::DrawChildren(HDC dc, int mode) {
  const HDC savedDc = dc_;
  const int savedMode = drawMode_;
  dc_ = dc;
  drawMode_ = mode;
  const std::vector<Child> children = children_;
  for (const Child& c : children) Send(c.id, OM_DRAW_ICON, objectId_);
  dc_ = savedDc;
  drawMode_ = savedMode;
  return 1;
}

LRESULT QVWindow::QueryClose(LPARAM p2) {
  if (busy_ > selfQueries_) return 0;
  if (p2 == 7) return 1;
  const std::vector<Child> children = children_;
  for (const Child& c : children)
    if (Send(c.id, OM_COUNT_WINDOWS) == 1 && Send(c.id, om::object::OM_QUERY_CLOSE, 0, 7) == 0) return 0;
  return 1;
}

// Everything shown only below this window goes with it; what is shown elsewhere too stays.
LRESULT QVWindow::DestroyWindowObject() {
  closing_ = true;
  SendToHost(om::host::OM_HOST_BEGIN_BUSY);
  SendToHost(om::host::OM_HOST_STATUS_TEXT, reinterpret_cast<LPARAM>(GetLibText(2)));
  const std::vector<Child> children = children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!Exists(it->id)) continue;
    bool elsewhere = false;
    const auto windows = static_cast<size_t>(Send(it->id, OM_COUNT_WINDOWS));
    for (size_t i = 0; i < windows && !elsewhere; ++i) {
      const auto w = static_cast<DWORD>(Send(it->id, OM_GET_WINDOW_AT, static_cast<LPARAM>(i)));
      elsewhere = w != objectId_ && Send(objectId_, OM_CONTAINS, w) != 1;
    }
    // What stays must forget this window, or it would keep a place in a window that is gone.
    if (elsewhere) TakeOut(it->id);
    else Send(it->id, om::object::OM_DESTROY);
  }
  if (IsWindow(hwnd_) && mdiClient_) SendMessage(mdiClient_, WM_MDIDESTROY, hwnd_, 0);
  else if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  SendToHost(om::host::OM_HOST_RESTORE_STATUS);
  SendToHost(om::host::OM_HOST_END_BUSY);
  return DestroyIcon();
}

LRESULT QVWindow::RecountAlarms(LPARAM withChildren) {
  if (highest_ < 0) return 1;
  {
    for (size_t severity = 0; severity < alarms_.size(); ++severity) {
      LONG accounted = 0;
      for (const Child& c : children_) {
        const auto highest = static_cast<SHORT>(Send(c.id, OM_GET_HIGHEST_SEVERITY));
        if (highest < static_cast<SHORT>(severity)) continue;
        const LRESULT n = Send(c.id, OM_GET_SEVERITY_COUNT, static_cast<LPARAM>(severity));
        if (n > 0) accounted += static_cast<LONG>(n);
      }
      const LONG rest = static_cast<LONG>(alarms_[severity]) - accounted;
      if (rest > 0) Send(objectId_, OM_REMOVE_ALARM, static_cast<LPARAM>(severity), rest);
    }
  }
  if (withChildren) {
    const std::vector<Child> children = children_;
    for (const Child& c : children) Send(c.id, OM_CLEAR_ALARMS, 1);
  }
  return 1;
}

void QVWindow::InvalidateWindowRect(const RECT* rect) {
  if (!hwnd_ || SendToHost(om::host::OM_HOST_ANSWER_73) == 2) return;
  InvalidateRect(hwnd_, rect, TRUE);
}

bool QVWindow::InHelpMode() { return helpObjectId_ && Send(helpObjectId_, 41) == 1; }

void QVWindow::ShowHelp(DWORD context) {
  if (helpObjectId_) Send(helpObjectId_, om::help::OM_HELP_SHOW, helpId_, context);
}

void QVWindow::HandleCommand(WORD command) {
  if (InHelpMode() && command < 0xF000) {
    ShowHelp(command);
    return;
  }
  if (command == 9) ShowHelp(helpContext_);
  if (command == 10 && helpObjectId_) Send(helpObjectId_, 36);
}

LRESULT QVWindow::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  const auto id = static_cast<DWORD>(p1);
  switch (message) {
    case OM_WINDOW_COMMAND: {
      const auto command = static_cast<WORD>(p1);
      if (InHelpMode() && command < 0xF000) {
        ShowHelp(command);
        return 1;
      }
      if (command == 9 || command == 10) {
        HandleCommand(command);
        return 1;
      }
      return 0;
    }
    case om::object::OM_QUERY_CLOSE:
      return QueryClose(p2);
    case OM_MENU_ITEM:
      if (!p1) {
        SendToHost(om::host::OM_HOST_RESTORE_STATUS);
      } else if (InHelpMode() && p2 == 0) {
        ShowHelp(static_cast<DWORD>(p1));
      } else if (LPCSTR text = GetLanguageText(static_cast<WORD>(p1))) {
        SendToHost(om::host::OM_HOST_STATUS_TEXT, reinterpret_cast<LPARAM>(text));
      }
      return 1;
    case 73:
    case OM_MAY_SELECT:
    case OM_MAY_OPEN:
    case 120:
    case 121:
    case 140:
      return 1;
    case OM_GET_ORDER_KEY:
    case 131:
    case 132:
    case om::navigator::OM_NAV_SHOWN:
      return 0;
    case OM_ADD_CHILD:
      return AddChild(id);
    case OM_REMOVE_CHILD:
      return RemoveChild(id);
    case OM_NEXT_CELL: {
      auto* r = Far<RECT>(p1);
      if (!r) return 0;
      *r = GridCell(nextCell_);
      OffsetRect(r, -scroll_.x, -scroll_.y);
      return 1;
    }
    case OM_GET_DC:
      if (dc_) return dc_;
      if (!hwnd_) return 0;
      if (!dcUsers_++) {
        ownDc_ = GetDC(hwnd_);
        PrepareDC(ownDc_);
      }
      return ownDc_;
    case OM_RELEASE_DC:
      if (dc_ || !dcUsers_ || static_cast<HDC>(p1) != ownDc_) return 1;
      if (!--dcUsers_) {
        RestoreDC(ownDc_);
        ReleaseDC(hwnd_, ownDc_);
        ownDc_ = 0;
      }
      return 1;
    case OM_INVALIDATE:
      InvalidateWindowRect(Far<RECT>(p1));
      return 1;
    case OM_GET_CURRENT:
      return current_;
    case OM_SET_CURRENT:
      return SetCurrent(id);
    case OM_OPEN:
      return OpenWindow(p1 != 0, kDefaultStyle, nullptr) != 0;
    case OM_CONTAINS: {
      if (id == objectId_) return 1;
      const std::vector<Child> children = children_;
      for (const Child& c : children)
        if (c.id == id || Send(c.id, OM_CONTAINS, p1) == 1) return 1;
      return 0;
    }
    case OM_IS_CHILD:
      return std::any_of(children_.begin(), children_.end(), [&](const Child& c) { return c.id == id; }) ? 1 : 0;
    case OM_IS_ACTIVE:
      return hwnd_ && mdiClient_ && static_cast<HWND>(SendMessage(mdiClient_, WM_MDIGETACTIVE, 0, 0)) == hwnd_;
    case OM_DROP:
      return Drop(id, Far<RECT>(p2));
    case OM_TAKE_OUT:
      return TakeOut(id);
    case OM_RECOMPUTE:
      Recompute();
      return 1;
    case OM_GET_SCROLL: {
      auto* at = Far<POINT>(p1);
      if (!at) return 0;
      *at = scroll_;
      return 1;
    }
    case OM_REDRAW_BELOW: {
      const std::vector<Child> children = children_;
      for (const Child& c : children)
        if (c.key < static_cast<LONG>(p1)) Send(c.id, OM_DRAW_ICON, objectId_);
      return 1;
    }
    case OM_COUNT_CHILDREN:
      return static_cast<LRESULT>(children_.size());
    case OM_GET_CHILD_AT:
      return static_cast<size_t>(p1) < children_.size() ? children_[static_cast<size_t>(p1)].id : 0;
    case OM_TELL_CHILDREN: {
      const std::vector<Child> children = children_;
      for (const Child& c : children)
        if (c.id != id) Send(c.id, static_cast<WORD>(p2), p1);
      return 1;
    }
    case OM_GET_WINDOW_HANDLE:
      return hwnd_;
    case OM_SELECT:
      return SelectChild(id);
    case OM_SHOW_HELP:
    case OM_SHOW_HELP_128:
      ShowHelp(helpContext_);
      return 1;
    case OM_SHOW_HELP_CONTEXT:
      ShowHelp(static_cast<DWORD>(p1));
      return 1;
    case OM_DRAW_CHILDREN:
    case OM_DRAW_CHILDREN_150:
      return DrawChildren(static_cast<HDC>(p1), message == OM_DRAW_CHILDREN ? 2 : 3);
    case OM_GET_CONTENT: {
      auto* r = Far<RECT>(p1);
      if (!r) return 0;
      *r = content_;
      return 1;
    }
    case OM_SCROLL_TO: {
      const auto* at = Far<POINT>(p1);
      if (!at) return 0;
      POINT to = *at;
      if (HIWORD(p2)) {
        const WORD bars = LOWORD(p2);
        if (bars == 0) to.x = scroll_.x;
        if (bars == 1) to.y = scroll_.y;
      }
      ScrollTo(to);
      return 1;
    }
    case OM_GET_DRAW_MODE:
      return drawMode_;
    case OM_GET_DISPLAY_MODE:
      return displayMode_;
    case OM_SET_DISPLAY_MODE:
      displayMode_ = p1 >= 0 && p1 <= 2 ? static_cast<int>(p1) : 0;
      if (p2 && hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
      return 1;
    case OM_ARRANGE:
      return Arrange();
    case OM_LIST_CHILDREN: {
      IdArray ids;
      for (const Child& c : children_) ids.push_back(c.id);
      return reinterpret_cast<LRESULT>(MakeIdList(ids));
    }
    case OM_CLEAR_ALARMS:
      return RecountAlarms(p1);
    case om::object::OM_DESTROY:
      return DestroyWindowObject();
    case om::object::OM_SET_NAME: {
      const LRESULT r = IconContainer::OnMessage(senderId, message, p1, p2);
      if (r && hwnd_) {
        SetWindowText(hwnd_, name_.c_str());
        if (IsIconic(hwnd_) && IsWindowVisible(hwnd_)) {
          InvalidateRect(hwnd_, nullptr, TRUE);
          UpdateWindow(hwnd_);
        }
      }
      return r;
    }
    default:
      return IconContainer::OnMessage(senderId, message, p1, p2);
  }
}

QVWindowClass::QVWindowClass() : QVClassObject(FindClass("QVLeaf"), "QVWindow") {}

DWORD REGISTERCLASSQVWINDOW() {
  if (DWORD id = FindClass("QVWindow")) return id;
  RegisterClassQVLeaf();
  auto* cls = new (std::nothrow) QVWindowClass;
  if (!cls) return 0;
  const DWORD id = cls->Register(&QVWINDOWGATE);
  if (!IsValidObjectId(id)) {
    delete cls;
    return 0;
  }
  return id;
}

LRESULT QVWINDOWGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
