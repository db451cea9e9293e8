// ControlPanel: construction, the broker messages, the window procedure and the archive.
#include "control_panel.h"

#include "gsend.h"
#include "host_messages.h"
#include "language_texts.h"
#include "module_state.h"
#include "object_directory.h"
#include "report_manager.h"
#include "thresh_messages.h"

namespace thresh {

using namespace om::control_panel;

namespace {
constexpr WORD kNameText = 22, kPopupStatusText = 26;
constexpr DWORD kHelpContext = 99, kPopupHelpContext = 110;
constexpr int kCell = 200;
// Positions of the kept buttons in a loaded tool bar, in the order of `buttons_`.
constexpr int kButtonPositions[10] = {0, 2, 3, 6, 5, 8, 9, 11, 12, 15};
}  // namespace

// The popup is the first submenu of the class menu. Without a menu it stays 0, and every use of
// popup_ tests for that first.
ControlPanel::ControlPanel(DWORD classId, HICON icon, HMENU menu, DWORD helpObjectId, DWORD helpId)
    : ToolBarFrame(classId, icon, menu, 0, helpObjectId, helpId), popup_(menu ? GetSubMenu(menu, 0) : 0) {
  name_ = Text(kNameText);
  SetHelpContext(kHelpContext);
}

LRESULT ControlPanel::OnDraw(HDC) { return 0; }

// Turns the running cell number into a rectangle, four cells to a row: cell 5 is column 1, row 1,
// so {200, 200, 400, 400} before scrolling. It does not advance nextCell_. A null rect is answered
// with 0.
LRESULT ControlPanel::NextFreeCell(RECT* rect) {
  if (!rect) return 0;
  const int n = nextCell_;
  *rect = {(n & 3) * kCell, (n / 4) * kCell, (n & 3) * kCell + kCell, (n / 4) * kCell + kCell};
  // The grid is counted from the unscrolled origin, so the scroll position comes off to give
  // client coordinates.
  OffsetRect(rect, -scroll_.x, -scroll_.y);
  return 1;
}

LRESULT ControlPanel::ContextHelp(LPARAM packed) {
  if (!IsValidObjectId(helpObjectId_)) return 1;
  // The halves are read as signed shorts, so a point left of or above the origin stays negative
  // instead of becoming a large positive number.
  POINT point{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))};
  DWORD context = helpContext_;
  // The loop walks a copy because each hit test sends a message, and a handler that changed
  // children_ would invalidate the iterators.
  const std::vector<Child> children = children_;
  for (const Child& c : children)
    if (Send(c.id, om::icon::OM_HIT_TEST, objectId_, reinterpret_cast<LPARAM>(&point))) {
      context = 100;
      break;
    }
  Send(helpObjectId_, om::help::OM_HELP_SHOW, helpId_, context);
  return 1;
}

LRESULT ControlPanel::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::object::OM_DESTROY:
      // The module's id is cleared only when it names this object, so destroying a room that was
      // never recorded, such as one whose load failed, leaves the recorded one alone.
      if (Module().controlRoomId == objectId_) Module().controlRoomId = 0;
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
    case OM_WINDOW_COMMAND:
      // The base class gets the command first; Command sees only what the base answers with 0.
      if (ToolBarFrame::OnMessage(senderId, message, p1, p2)) return 1;
      return Command(LOWORD(p1));
    case om::object::OM_QUERY_CLOSE:
      // Nobody closes the control room but itself (the class's shut-down destroys it).
      if (senderId != objectId_) return 0;
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
    case om::drop_target::OM_DRAG_TEST:
      return DragTest(static_cast<DWORD>(p1));
    case om::drop_target::OM_DRAG_CANCELLED:
    case om::drop_target::OM_DRAG_OVER:
    case om::drop_target::OM_DRAG_LEAVE:
      return 0;
    case om::drop_target::OM_DROP:
      return Drop(static_cast<DWORD>(p1), static_cast<DWORD>(p2));
    case om::object::OM_IS_PERSISTENT:
    case 106:
    case om::navigator::OM_NAV_SHOWN:
      return 1;
    case OM_TAKES_CLASS: {
      const auto* name = reinterpret_cast<const char*>(p1);
      return !IsNullObjectId(name) && std::string(name) == "Threshold" ? 1 : 0;
    }
    case OM_NEXT_CELL:
      // A pointer that counts as a null object id is passed on as 0, which NextFreeCell refuses.
      return NextFreeCell(reinterpret_cast<RECT*>(IsNullObjectId(reinterpret_cast<void*>(p1)) ? 0 : p1));
    case OM_OPEN:
      return OpenWindow(p1 != 0, 0x74FF0000, nullptr) != 0;
    case OM_DROP:
    case OM_SELECT: {
      // The base handles the message before the states are worked out, because UpdateCommandStates
      // reads the current selection.
      const LRESULT r = ToolBarFrame::OnMessage(senderId, message, p1, p2);
      UpdateCommandStates();
      return r;
    }
    case OM_TAKE_OUT: {
      const LRESULT r = ToolBarFrame::OnMessage(senderId, message, p1, p2);
      // Rearrange renumbers the cells from children_, so it has to follow the base's handling of
      // the removal; the command states come last.
      Rearrange();
      UpdateCommandStates();
      return r;
    }
    case om::report_window::OM_REPORT_MAKE:
      return Report();
    case om::report_window::OM_REPORT_LAYOUT:
      // Layout and page requests go on to the report that Report made last; with no report the
      // answer is 0.
      return IsValidObjectId(reportId_) ? Send(reportId_, 84, p1, p2) : 0;
    case om::report_window::OM_REPORT_PAGE:
      return IsValidObjectId(reportId_) ? Send(reportId_, 85, p1, p2) : 0;
    case OM_CONTEXT_HELP:
      return ContextHelp(p1);
    case OM_POPUP_STATUS:
      return popup_ && static_cast<HMENU>(p1) == popup_ ? reinterpret_cast<LRESULT>(GetLanguageText(kPopupStatusText))
                                                        : 0;
    case OM_POPUP_HELP:
      if (!popup_ || static_cast<HMENU>(p1) != popup_) return 0;
      if (IsValidObjectId(helpObjectId_)) Send(helpObjectId_, om::help::OM_HELP_SHOW, helpId_, kPopupHelpContext);
      return 1;
    case OM_NAVIGATOR_CHANGED:
      UpdateCommandStates();
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
    case OM_ALARM_CHANGED:
      UpdateCommandStates();
      return 1;
    case OM_REPORT_LINES:
      if (auto* lines = reinterpret_cast<std::vector<std::string>*>(p1); !IsNullObjectId(lines))
        ReportLines(*lines, static_cast<DWORD>(p2));
      return 1;
    default:
      return ToolBarFrame::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT ControlPanel::WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      // Closing is turned into a posted minimise, and returning here keeps WM_CLOSE from the base
      // window procedure.
      PostMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return 0;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command internally, so they are masked off
      // before the comparison. The changed wParam then reaches the base as a minimise.
      if ((wParam & 0xFFF0) == SC_CLOSE) wParam = SC_MINIMIZE;
      break;
    case WM_COMMAND:
      // Menu items and tool buttons (lParam 0), not controls: the window's own commands.
      if (LOWORD(lParam) == 0 && Send(objectId_, OM_WINDOW_COMMAND, LOWORD(wParam))) return 0;
      break;
    case WM_MDIACTIVATE: {
      // The flag is true only while the base handles the activation, so code running inside that
      // call can tell that the control room is the cause. It must be cleared before the return.
      Module().controlRoomActivating = true;
      const LRESULT r = ToolBarFrame::WindowProc(window, msg, wParam, lParam);
      Module().controlRoomActivating = false;
      if (wParam) UpdateCommandStates();
      return r;
    }
    default:
      break;
  }
  return ToolBarFrame::WindowProc(window, msg, wParam, lParam);
}

SHORT ControlPanel::Store(DWORD archiveId) { return ToolBarFrame::Store(archiveId); }

// The base restores the frame first; the name is then taken from the language texts again, and the
// button ids are read back from the loaded tool bar. MakeToolBar is not needed on this path.
SHORT ControlPanel::Load(DWORD archiveId) {
  if (!ToolBarFrame::Load(archiveId)) return 0;
  name_ = Text(kNameText);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    // The positions count gaps too and must match the order in which MakeToolBar fills the bar:
    // buttons_[3], reset alarm, sits at position 6 and buttons_[4], trap history, at 5. An answer
    // of -1 becomes 0, which UpdateCommandStates skips.
    const LRESULT id = Send(objectId_, OM_TB_GET_AT, kButtonPositions[i]);
    buttons_[i] = id == -1 ? 0 : static_cast<DWORD>(id);
  }
  return 1;
}

}  // namespace thresh
