// ControlPanel: its tool bar, the commands of the tool bar and the window menu on the selected
// threshold, the Navigator switch, and the command states that follow selection and alarms.
#include <iterator>

#include "control_panel.h"
#include "gsend.h"
#include "host_messages.h"
#include "module_state.h"
#include "object_directory.h"
#include "thresh_messages.h"

namespace thresh {

using namespace om::control_panel;

namespace {

// The owner tag of the module's tool-bar bitmaps at "Class BmpWrapper": the language library's module name.
constexpr char kBitmapOwner[10] = "THRESH_$";
constexpr WORD kHostOpenCommand = 607;

// The tool bar, left to right; a command 0 is a gap. `kept` is the button's index in `buttons_`.
struct ToolEntry {
  WORD command;
  WORD bitmap;
  bool toggle;
  int kept;
};
constexpr ToolEntry kToolBar[] = {
    {kCmdOpenAddress, 124, false, 0},
    {0, 0, false, -1},
    {kCmdCustomize, 110, false, 1},
    {kCmdNavigator, 123, true, 2},
    {0, 0, false, -1},
    {kCmdTrapHistory, 111, false, 4},
    {kCmdResetAlarm, 121, false, 3},
    {0, 0, false, -1},
    {om::threshold::kRaiseMinimum, 120, false, 5},
    {om::threshold::kLowerMinimum, 119, false, 6},
    {0, 0, false, -1},
    {om::threshold::kRaiseMaximum, 117, false, 7},
    {om::threshold::kLowerMaximum, 118, false, 8},
    {0, 0, false, -1},
    {kCmdNewThreshold, 122, false, -1},
    {kCmdOpenSelected, 116, false, 9},
};

// The window menu's commands are the tool bar's under other numbers.
WORD ToolCommand(WORD command) {
  switch (command) {
    case kMenuOpenAddress:
      return kCmdOpenAddress;
    case kMenuCustomize:
      return kCmdCustomize;
    case kMenuNavigator:
      return kCmdNavigator;
    case kMenuResetAlarm:
      return kCmdResetAlarm;
    case kMenuTrapHistory:
      return kCmdTrapHistory;
    default:
      return command;
  }
}

}  // namespace

void ControlPanel::MakeToolBar() {
  const DWORD bitmaps = FindClass("Class BmpWrapper"), button = FindClass("Tool Button"),
              toggle = FindClass("Tool Bar Switch");
  if (!bitmaps || !button || !toggle) return;
  for (const ToolEntry& e : kToolBar) {
    if (!e.command) {
      Send(objectId_, OM_TB_INSERT_GAP, -1);
      continue;
    }
    const std::string name = "#" + std::to_string(e.bitmap);
    const LRESULT bitmap =
        Send(bitmaps, 82, reinterpret_cast<LPARAM>(kBitmapOwner), reinterpret_cast<LPARAM>(name.c_str()));
    // A button the host could not make, or one without its picture (which could not be stored with
    // the desktop), keeps its place as a gap, so the kept positions still hold.
    auto made = IsValidObjectId(static_cast<DWORD>(bitmap))
                    ? static_cast<DWORD>(Send(e.toggle ? toggle : button, om::classobj::OM_CREATE, bitmap, e.command))
                    : 0;
    if (!IsValidObjectId(made)) made = 0;
    if (made) Send(objectId_, OM_TB_INSERT, made, -1);
    else Send(objectId_, OM_TB_INSERT_GAP, -1);
    if (e.kept >= 0) buttons_[static_cast<size_t>(e.kept)] = made;
  }
}

bool ControlPanel::NavigatorShown() {
  const DWORD navigator = GetInstanceOfClass("Navigator", 0);
  return IsValidObjectId(navigator) && Send(navigator, om::navigator::OM_NAV_IS_SHOWN, objectId_) == 1;
}

void ControlPanel::ToggleNavigator() { NotifyNavigator(4, NavigatorShown() ? FALSE : TRUE); }

LRESULT ControlPanel::CommandOnSelected(WORD command) {
  const DWORD selected = current_;
  if (!IsValidObjectId(selected)) return 1;
  switch (command) {
    case kCmdOpenAddress:
      Send(selected, om::threshold::OM_OPEN_ADDRESS);
      break;
    case kCmdCustomize:
      Send(selected, om::threshold::OM_CUSTOMIZE);
      break;
    case kCmdTrapHistory:
      Send(selected, om::threshold::OM_SHOW_TRAP_HISTORY);
      break;
    case kCmdResetAlarm:
      Send(selected, om::icon::OM_CLEAR_ALARMS);
      break;
    case kCmdOpenSelected:
      SendToHost(om::host::OM_HOST_COMMAND, kHostOpenCommand);
      break;
    default:
      Send(selected, om::threshold::OM_STEP_RANGE, command);
      break;
  }
  UpdateCommandStates();
  return 1;
}

LRESULT ControlPanel::Command(WORD command) {
  command = ToolCommand(command);
  switch (command) {
    case kCmdNavigator:
      ToggleNavigator();
      UpdateCommandStates();
      return 1;
    case kCmdNewThreshold: {
      const DWORD cls = FindClass("Threshold");
      if (IsValidObjectId(cls)) Post(cls, om::classobj::OM_CREATE, 0, 0);
      return 1;
    }
    case kCmdOpenAddress:
    case kCmdCustomize:
    case kCmdTrapHistory:
    case kCmdResetAlarm:
    case kCmdOpenSelected:
    case om::threshold::kRaiseMinimum:
    case om::threshold::kLowerMinimum:
    case om::threshold::kRaiseMaximum:
    case om::threshold::kLowerMaximum:
      return CommandOnSelected(command);
    default:
      return 0;
  }
}

void ControlPanel::UpdateCommandStates() {
  const DWORD selected = current_;
  const bool valid = IsValidObjectId(selected) && Exists(selected);
  const bool inAlarm = valid && Send(selected, om::threshold::OM_IN_ALARM) == 1;
  const bool hasAddress = valid && Send(selected, om::threshold::OM_HAS_ADDRESS) == 1;
  const bool navigator = NavigatorShown();
  // The class menu's popup is what the host frame shows while this window is the active one.
  if (popup_ && Send(objectId_, OM_IS_ACTIVE)) {
    auto enable = [&](WORD item, bool on) {
      EnableMenuItem(popup_, item, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(kMenuOpenAddress, hasAddress);
    enable(kMenuCustomize, valid);
    CheckMenuItem(popup_, kMenuNavigator, MF_BYCOMMAND | (navigator ? MF_CHECKED : MF_UNCHECKED));
    enable(kMenuResetAlarm, inAlarm);
    enable(kMenuTrapHistory, inAlarm);
  }
  if (!IsValidObjectId(objectId_)) return;
  const bool states[10] = {hasAddress, valid, navigator, inAlarm, inAlarm, valid, valid, valid, valid, valid};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (!IsValidObjectId(buttons_[i])) continue;
    if (i == 2) Send(buttons_[i], om::tool_button::OM_BUTTON_STATE, states[i] ? 1 : 0);
    else Send(buttons_[i], om::tool_button::OM_BUTTON_ENABLE, states[i] ? 1 : 0);
  }
  Send(objectId_, OM_TB_REDRAW_BUTTON, 0);
}

}  // namespace thresh
