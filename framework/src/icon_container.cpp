#include "icon_container.h"

#include <algorithm>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "message_box.h"
#include "object_directory.h"
#include "window_messages.h"

using namespace om::icon;

namespace {
constexpr char kHostClass[] = "Tolvex";
constexpr char kTrapManagerClass[] = "AlertVoyager";
constexpr WORD kGetSeverityColor = 33;  // the trap manager's OM_GET_SEVERITY_COLOR

// The warning box of a level-1 warning: no owner (task-modal), exclamation icon.
void Warn(LPCSTR text) {
  qv::ShowMessageBox(0, text ? text : "", "WARNING", MB_OK | MB_ICONEXCLAMATION | qv::kTaskModal);
}

template <typename T>
T* Far(LPARAM p) {
  auto* t = reinterpret_cast<T*>(p);
  return IsNullObjectId(t) ? nullptr : t;
}
}  // namespace

IconContainer::IconContainer(DWORD classId, HICON icon) : QVLeaf(classId, 0), icon_(icon) {
  hostId_ = GetInstanceOfClass(kHostClass, 0);
  if (hostId_) {
    host87_ = SendToHost(om::host::OM_HOST_ANSWER_87);
    mdiClient_ = static_cast<HWND>(SendToHost(om::host::OM_HOST_GET_MDI_CLIENT));
    frame_ = mdiClient_ ? GetParent(mdiClient_) : 0;
  }
}

bool IconContainer::Exists(DWORD id) {
  return IsValidObjectId(id) && static_cast<DWORD>(GSend(0, id, om::object::OM_GET_ID)) == id;
}

LRESULT IconContainer::SendToHost(WORD message, LPARAM p1, LPARAM p2) {
  if (!IsValidObjectId(hostId_) || !Exists(hostId_)) hostId_ = GetInstanceOfClass(kHostClass, 0);
  return hostId_ ? Send(hostId_, message, p1, p2) : 0;
}

void IconContainer::CalcIconSize() {
  LONG width = 32, height = 32;
  if (Send(objectId_, OM_GET_ICON_SIZE, reinterpret_cast<LPARAM>(&width), reinterpret_cast<LPARAM>(&height))) {
    iconSize_ = SIZE{std::max<LONG>(1, width), std::max<LONG>(1, height)};
  }
  // The name is written beneath the icon, one line of the system font, and the cell holds all of it:
  // repainting a cell must leave nothing of the name behind.
  HDC dc = GetDC(0);
  SIZE extent{0, 0};
  GetTextExtentPoint(dc, name_.c_str(), static_cast<int>(name_.size()), &extent);
  ReleaseDC(0, dc);
  cellSize_ = SIZE{std::max<LONG>(iconSize_.cx, extent.cx + 4), iconSize_.cy + 16};
  sizeKnown_ = true;
}

const IconContainer::Placement* IconContainer::PlacementIn(DWORD windowId) const {
  auto it =
      std::find_if(placements_.begin(), placements_.end(), [&](const Placement& p) { return p.windowId == windowId; });
  return it == placements_.end() ? nullptr : &*it;
}

IconContainer::Placement* IconContainer::FindPlacement(DWORD windowId) {
  return const_cast<Placement*>(PlacementIn(windowId));
}

RECT IconContainer::IconRectIn(DWORD windowId) {
  if (!sizeKnown_) CalcIconSize();
  const Placement* p = PlacementIn(windowId);
  const POINT at = p ? p->position : POINT{0, 0};
  return RECT{at.x, at.y, at.x + cellSize_.cx, at.y + cellSize_.cy};
}

void IconContainer::RepaintIconIn(DWORD windowId) {
  RECT r = IconRectIn(windowId);
  POINT scroll{0, 0};
  Send(windowId, om::window::OM_GET_SCROLL, reinterpret_cast<LPARAM>(&scroll));
  OffsetRect(&r, -scroll.x, -scroll.y);
  Send(windowId, om::window::OM_INVALIDATE, reinterpret_cast<LPARAM>(&r));
}

void IconContainer::RepaintEverywhere() {
  const std::vector<Placement> shown = placements_;
  for (const Placement& p : shown) RepaintIconIn(p.windowId);
}

bool IconContainer::LocateTrapManager() {
  if (trapManagerId_ && Exists(trapManagerId_)) return true;
  // Looked up again whenever the one known is gone: the trap manager may have been re-created.
  trapManagerId_ = GetInstanceOfClass(kTrapManagerClass, 0);
  if (trapManagerId_ && static_cast<DWORD>(Send(trapManagerId_, om::object::OM_GET_ID)) != trapManagerId_)
    trapManagerId_ = 0;
  return trapManagerId_ != 0;
}

bool IconContainer::SeverityColor(SHORT severity, COLORREF* color) {
  if (severity < 0 || !LocateTrapManager()) return false;
  DWORD value = 0;
  if (Send(trapManagerId_, kGetSeverityColor, static_cast<WORD>(severity), reinterpret_cast<LPARAM>(&value)) != 1) {
    if (Exists(trapManagerId_) || !LocateTrapManager() ||
        Send(trapManagerId_, kGetSeverityColor, static_cast<WORD>(severity), reinterpret_cast<LPARAM>(&value)) != 1)
      return false;
  }
  *color = value & 0xFFFFFF;
  return true;
}

LRESULT IconContainer::ChangeAlarm(WORD message, LPARAM severityParam, LPARAM countParam) {
  if (!LocateTrapManager()) {
    Warn(GetLibText(0));
    return 0;
  }
  const auto severity = static_cast<SHORT>(LOWORD(severityParam));
  const auto count = static_cast<WORD>(countParam);
  COLORREF color;
  if (severity != -1 && !SeverityColor(severity, &color)) {
    Warn(GetLibText(1));
    return 0;
  }
  if (severity == -1 || count == 0) return 1;
  const SHORT before = highest_;
  const auto index = static_cast<size_t>(static_cast<WORD>(severity));
  if (message == OM_ADD_ALARM) {
    if (alarms_.size() <= index) alarms_.resize(index + 1, 0);
    alarms_[index] = static_cast<WORD>(std::min<unsigned>(0xFFFF, alarms_[index] + count));
    if (severity > highest_) highest_ = severity;
  } else if (index < alarms_.size()) {
    if (count < alarms_[index]) {
      alarms_[index] = static_cast<WORD>(alarms_[index] - count);
    } else {
      alarms_[index] = 0;
      if (severity == highest_) {
        highest_ = -1;
        for (size_t i = index; i-- > 0;)
          if (alarms_[i]) {
            highest_ = static_cast<SHORT>(i);
            break;
          }
      }
    }
  }
  // Renaming itself repaints its title and every icon of it.
  if (highest_ != before) Send(objectId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(name_.c_str()));
  const std::vector<Placement> shown = placements_;
  for (const Placement& p : shown) Post(p.windowId, message, severityParam, countParam);
  return 1;
}

LRESULT IconContainer::DrawIconIn(DWORD windowId) {
  const Placement* p = PlacementIn(windowId);
  if (!p) return 0;
  auto mode = static_cast<int>(Send(windowId, om::window::OM_GET_DISPLAY_MODE));
  if (mode < 0 || mode > 2) mode = 0;
  const auto dc = static_cast<HDC>(Send(windowId, om::window::OM_GET_DC));
  if (!dc) return 0;
  POINT scroll{0, 0};
  Send(windowId, om::window::OM_GET_SCROLL, reinterpret_cast<LPARAM>(&scroll));
  RECT cell = IconRectIn(windowId);
  OffsetRect(&cell, -scroll.x, -scroll.y);
  const int iconX = cell.left + (cellSize_.cx - iconSize_.cx) / 2;
  RECT iconRect{iconX, cell.top, iconX + iconSize_.cx, cell.top + iconSize_.cy};
  COLORREF color;
  if (mode != 1 && highest_ >= 0 && SeverityColor(highest_, &color)) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &iconRect, brush);
    DeleteObject(brush);
  }
  if (mode == 0 && icon_) DrawIcon(dc, iconRect.left, iconRect.top, icon_);
  if (mode != 2) {
    const bool highlighted = p->selected && Send(windowId, om::window::OM_IS_ACTIVE);
    // The name stays inside the cell, so repainting the cell takes all of it away.
    RECT text{cell.left, iconRect.bottom, cell.right, cell.bottom};
    if (highlighted) {
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    DrawText(dc, name_.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  Send(windowId, om::window::OM_RELEASE_DC, dc);
  return 1;
}

LRESULT IconContainer::DestroyIcon() {
  closing_ = true;
  const std::vector<Placement> shown = placements_;
  for (const Placement& p : shown) Send(p.windowId, om::window::OM_TAKE_OUT, objectId_);
  placements_.clear();
  return Destroy();
}

LRESULT IconContainer::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  const auto window = static_cast<DWORD>(p1);
  switch (message) {
    case 11:
    case 73:
    case om::window::OM_OPEN:
    case om::window::OM_IS_CHILD:
    case 106:
      return 0;
    case OM_SHOWN_IN: {
      const auto* at = Far<POINT>(p2);
      if (!IsValidObjectId(window)) return 0;
      Placement* p = FindPlacement(window);
      if (!p) {
        placements_.push_back(Placement{window});
        p = &placements_.back();
      }
      p->position = at ? *at : POINT{0, 0};
      p->selected = 0;
      return 1;
    }
    case OM_NOT_SHOWN_IN: {
      auto it = std::find_if(placements_.begin(), placements_.end(),
                             [&](const Placement& p) { return p.windowId == window; });
      if (it == placements_.end()) return 0;
      placements_.erase(it);
      return 1;
    }
    case OM_DRAW_ICON:
      return DrawIconIn(window);
    case OM_GET_MARK: {
      const Placement* p = PlacementIn(window);
      return p && p->mark ? 1 : 0;
    }
    case OM_HIT_TEST: {
      const auto* at = Far<POINT>(p2);
      if (!at || !PlacementIn(window)) return 0;
      RECT r = IconRectIn(window);
      POINT scroll{0, 0};
      Send(window, om::window::OM_GET_SCROLL, reinterpret_cast<LPARAM>(&scroll));
      OffsetRect(&r, -scroll.x, -scroll.y);
      return PtInRect(&r, *at) ? 1 : 0;
    }
    case OM_MAY_SELECT:
    case OM_MAY_OPEN: {
      const Placement* p = PlacementIn(window);
      return p && !p->mark ? 1 : 0;
    }
    case OM_SELECTED:
    case OM_DESELECTED:
      if (Placement* p = FindPlacement(window)) p->selected = message == OM_SELECTED;
      return 1;
    case OM_MOVE_ICON: {
      const auto* at = Far<POINT>(p2);
      Placement* p = FindPlacement(window);
      if (!at || !p) return 0;
      RepaintIconIn(window);
      p->position = *at;
      RepaintIconIn(window);
      return 1;
    }
    case OM_IS_SHOWN_BELOW: {
      if (window == objectId_) return 1;
      const std::vector<Placement> shown = placements_;
      for (const Placement& p : shown)
        if (p.windowId == window || Send(p.windowId, OM_IS_SHOWN_BELOW, p1) == 1) return 1;
      return 0;
    }
    case OM_IS_SELF:
      return window == objectId_ ? 1 : 0;
    case OM_COUNT_WINDOWS:
      return static_cast<LRESULT>(placements_.size());
    case OM_GET_ICON_RECT: {
      auto* r = Far<RECT>(p2);
      if (!r) return 0;
      *r = IconRectIn(window);
      return 1;
    }
    case OM_GET_ICON_SIZE: {
      auto* w = Far<LONG>(p1);
      auto* h = Far<LONG>(p2);
      if (!w || !h) return 0;
      *w = 32;
      *h = 32;
      return 1;
    }
    case OM_GET_ORDER_KEY:
      return 0;
    case 114:
    case 120:
    case 121:
      return 1;
    case OM_SET_MARK: {
      if (!IsValidObjectId(window)) return 0;
      if (Placement* p = FindPlacement(window)) p->mark = static_cast<WORD>(p2);
      return 1;
    }
    case OM_GET_WINDOW_AT:
      return static_cast<size_t>(p1) < placements_.size() ? placements_[static_cast<size_t>(p1)].windowId : 0;
    case OM_ADD_ALARM:
    case OM_REMOVE_ALARM:
      return ChangeAlarm(message, p1, p2);
    case OM_REPORT_ALARMS:
    case OM_WITHDRAW_ALARMS:
      for (size_t i = 0; i < alarms_.size(); ++i)
        if (alarms_[i])
          Send(window, message == OM_REPORT_ALARMS ? OM_ADD_ALARM : OM_REMOVE_ALARM, static_cast<LPARAM>(i),
               alarms_[i]);
      return 1;
    case OM_REPAINT_ICON:
      RepaintIconIn(window);
      return 1;
    case OM_LIST_WINDOWS: {
      IdArray ids;
      for (const Placement& p : placements_) ids.push_back(p.windowId);
      return reinterpret_cast<LRESULT>(MakeIdList(ids));
    }
    case OM_CLEAR_ALARMS: {
      const std::vector<WORD> counts = alarms_;
      for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i]) Send(objectId_, OM_REMOVE_ALARM, static_cast<LPARAM>(i), counts[i]);
      return 1;
    }
    case OM_GET_HIGHEST_SEVERITY:
      return static_cast<WORD>(highest_);
    case OM_GET_SEVERITY_COUNT: {
      const auto index = static_cast<size_t>(p1);
      if (highest_ < 0 || index > static_cast<size_t>(highest_) || index >= alarms_.size()) return -1;
      return alarms_[index];
    }
    case OM_GET_ICON_PALETTE:
      return 0;
    case om::object::OM_DESTROY:
      return DestroyIcon();
    case om::object::OM_SET_NAME: {
      const LRESULT r = QVLeaf::OnMessage(senderId, message, p1, p2);
      if (r) {
        sizeKnown_ = false;
        RepaintEverywhere();
      }
      return r;
    }
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// After the QVLeaf part: the cell and icon sizes, the persistent windows showing the object (last
// first) with the place and words in each, the alarm counters and the highest severity.
SHORT IconContainer::Store(DWORD archiveId) {
  using namespace om::archive;
  if (!QVLeaf::Store(archiveId)) return 0;
  auto word = [&](LONG v) { return Send(archiveId, OM_ARC_WRITE_WORD, static_cast<WORD>(v)) == 0; };
  std::vector<Placement> persistent;
  for (const Placement& p : placements_)
    if (Send(p.windowId, OM_IS_PERSISTENT)) persistent.push_back(p);
  if (!word(cellSize_.cx) || !word(cellSize_.cy) || !word(sizeKnown_) || !word(iconSize_.cx) || !word(iconSize_.cy) ||
      !word(static_cast<LONG>(persistent.size())))
    return 0;
  for (auto it = persistent.rbegin(); it != persistent.rend(); ++it) {
    if (Send(archiveId, OM_ARC_WRITE_OBJECT, it->windowId) != 1) return 0;
    if (!word(it->position.x) || !word(it->position.y) || !word(it->selected) || !word(it->mark)) return 0;
  }
  if (!word(static_cast<LONG>(alarms_.size()))) return 0;
  for (WORD count : alarms_)
    if (!word(count)) return 0;
  return word(highest_) ? 1 : 0;
}

SHORT IconContainer::Load(DWORD archiveId) {
  using namespace om::archive;
  if (!QVLeaf::Load(archiveId)) return 0;
  auto word = [&](WORD* v) { return Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(v)) == 0; };
  WORD cw, ch, known, iw, ih, windows;
  if (!word(&cw) || !word(&ch) || !word(&known) || !word(&iw) || !word(&ih) || !word(&windows)) return 0;
  cellSize_ = SIZE{static_cast<SHORT>(cw), static_cast<SHORT>(ch)};
  iconSize_ = SIZE{static_cast<SHORT>(iw), static_cast<SHORT>(ih)};
  sizeKnown_ = known != 0;
  placements_.clear();
  for (WORD i = 0; i < windows; ++i) {
    const auto window = static_cast<DWORD>(Send(archiveId, OM_ARC_READ_OBJECT));
    WORD x, y, selected, mark;
    if (!word(&x) || !word(&y) || !word(&selected) || !word(&mark)) return 0;
    if (!IsValidObjectId(window)) return 0;
    // Stored last first: each goes to the front, so the list comes back in its order.
    Placement p{window, POINT{static_cast<SHORT>(x), static_cast<SHORT>(y)}, selected, mark};
    if (Placement* known = FindPlacement(window)) *known = p;
    else placements_.insert(placements_.begin(), p);
  }
  WORD counters;
  if (!word(&counters)) return 0;
  alarms_.assign(counters, 0);
  for (WORD& count : alarms_)
    if (!word(&count)) return 0;
  WORD highest;
  if (!word(&highest)) return 0;
  highest_ = static_cast<SHORT>(highest);
  return 1;
}
