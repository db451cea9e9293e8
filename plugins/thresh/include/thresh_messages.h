// Message numbers of THRESH's objects: the thresholds and the control room.
#pragma once

#include "window_messages.h"

namespace om {

// "Threshold" instances (window objects shown as icons and, in the control room, as instruments).
namespace threshold {
using namespace window;
inline constexpr Message OM_CUSTOMIZE = 94;
inline constexpr Message OM_TIMER_TICK = 174;        // the timer service's periodic tick
inline constexpr Message OM_ATTACH_VARIABLE = 175;   // variable id: 1 taken, 0 refused
inline constexpr Message OM_RESTART = 176;
inline constexpr Message OM_SHOW_TRAP_HISTORY = 177;
inline constexpr Message OM_OPEN_ADDRESS = 178;
inline constexpr Message OM_STEP_RANGE = 179;        // command 0x8014 to 0x8017
inline constexpr Message OM_HAS_ADDRESS = 180;
inline constexpr Message OM_IN_ALARM = 181;
inline constexpr Message OM_REPORT_LINES = 182;      // far line array, options

// OM_STEP_RANGE's commands (also the control room's).
inline constexpr WORD kRaiseMaximum = 0x8014, kLowerMaximum = 0x8015, kRaiseMinimum = 0x8016, kLowerMinimum = 0x8017;
}  // namespace threshold

// The "Threshold" class.
namespace threshold_class {
using namespace classobj;
inline constexpr Message OM_LOCATE_SERVICES = 41;    // finds the trap manager again, restarts every threshold
}  // namespace threshold_class

// The control room, "ControlPanel" (a tool-bar frame).
namespace control_panel {
using namespace window;
inline constexpr Message OM_TAKES_CLASS = 73;         // far class name: 1 for "Threshold"
inline constexpr Message OM_CONTEXT_HELP = 128;       // point (x low, y high)
inline constexpr Message OM_POPUP_STATUS = 131;       // menu: far status text of its popup
inline constexpr Message OM_POPUP_HELP = 132;         // menu
inline constexpr Message OM_NAVIGATOR_CHANGED = 140;  // the Navigator's state event
inline constexpr Message OM_ALARM_CHANGED = 174;      // a threshold's alarm changed
inline constexpr Message OM_REPORT_LINES = 175;       // far line array, options

// Commands of its tool bar and window menu.
inline constexpr WORD kCmdOpenAddress = 0x8019, kCmdCustomize = 0x8011, kCmdNavigator = 0x8018,
                      kCmdTrapHistory = 0x801A, kCmdResetAlarm = 0x8010, kCmdNewThreshold = 0x8013,
                      kCmdOpenSelected = 0x8012;
inline constexpr WORD kMenuOpenAddress = 0x8001, kMenuCustomize = 0x8002, kMenuNavigator = 0x8003,
                      kMenuResetAlarm = 0x8004, kMenuTrapHistory = 0x8005;
}  // namespace control_panel

}  // namespace om
