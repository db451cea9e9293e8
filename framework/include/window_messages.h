// Message numbers of objects shown as icons (IconContainer) and of window objects (QVWindow,
// ToolBarFrame). p1 is a window object's id unless noted.
#pragma once

#include "host_messages.h"

namespace om::icon {
using namespace object;
inline constexpr Message OM_SHOWN_IN = 74;        // window, far POINT: now shown there
inline constexpr Message OM_NOT_SHOWN_IN = 75;    // window
inline constexpr Message OM_DRAW_ICON = 82;       // window
inline constexpr Message OM_GET_MARK = 84;        // window: 1 when its second word there is set
inline constexpr Message OM_HIT_TEST = 87;        // window, far POINT (client coordinates)
inline constexpr Message OM_MAY_SELECT = 88;      // window
inline constexpr Message OM_SELECTED = 89;        // window
inline constexpr Message OM_DESELECTED = 90;      // window
inline constexpr Message OM_MAY_OPEN = 93;        // window
inline constexpr Message OM_MOVE_ICON = 95;       // window, far POINT
inline constexpr Message OM_IS_SHOWN_BELOW = 96;  // id: 1 for itself or a window above it
inline constexpr Message OM_IS_SELF = 97;         // id
inline constexpr Message OM_COUNT_WINDOWS = 99;
inline constexpr Message OM_GET_ICON_RECT = 102;    // window, far RECT
inline constexpr Message OM_GET_ICON_SIZE = 105;    // far width, far height (32-bit each)
inline constexpr Message OM_GET_ORDER_KEY = 113;    // -1: cannot be shown
inline constexpr Message OM_SET_MARK = 116;         // window, value
inline constexpr Message OM_GET_WINDOW_AT = 117;    // index
inline constexpr Message OM_ADD_ALARM = 144;        // severity index, count (OM_SET_ALARM_SEVERITY)
inline constexpr Message OM_REMOVE_ALARM = 145;     // severity index, count
inline constexpr Message OM_REPORT_ALARMS = 146;    // window
inline constexpr Message OM_WITHDRAW_ALARMS = 147;  // window
inline constexpr Message OM_REPAINT_ICON = 148;     // window
inline constexpr Message OM_LIST_WINDOWS = 152;     // id list
inline constexpr Message OM_CLEAR_ALARMS = 153;     // (window object: p1 non-zero = children too)
inline constexpr Message OM_GET_HIGHEST_SEVERITY = 154;
inline constexpr Message OM_GET_SEVERITY_COUNT = 155;  // severity index
inline constexpr Message OM_GET_ICON_PALETTE = 157;
}  // namespace om::icon

namespace om::window {
using namespace icon;
inline constexpr Message OM_WINDOW_COMMAND = 11;  // command
inline constexpr Message OM_MENU_ITEM = 62;       // item (0: the menu closed), popup flag
inline constexpr Message OM_ADD_CHILD = 76;       // child
inline constexpr Message OM_REMOVE_CHILD = 77;    // child
inline constexpr Message OM_NEXT_CELL = 79;       // far RECT
inline constexpr Message OM_GET_DC = 80;
inline constexpr Message OM_RELEASE_DC = 81;  // the DC
inline constexpr Message OM_INVALIDATE = 83;  // far RECT or null
inline constexpr Message OM_GET_CURRENT = 91;
inline constexpr Message OM_SET_CURRENT = 92;  // child, 0: the first that may be selected
inline constexpr Message OM_OPEN = 94;         // use the saved style
inline constexpr Message OM_CONTAINS = 97;     // id: itself or an object below it
inline constexpr Message OM_IS_CHILD = 98;     // id
inline constexpr Message OM_IS_ACTIVE = 100;
inline constexpr Message OM_DROP = 103;      // child, far RECT (window coordinates)
inline constexpr Message OM_TAKE_OUT = 104;  // child
inline constexpr Message OM_RECOMPUTE = 111;
inline constexpr Message OM_GET_SCROLL = 112;    // far POINT
inline constexpr Message OM_REDRAW_BELOW = 115;  // order key
inline constexpr Message OM_COUNT_CHILDREN = 118;
inline constexpr Message OM_GET_CHILD_AT = 119;   // index
inline constexpr Message OM_TELL_CHILDREN = 122;  // child left out, message
inline constexpr Message OM_GET_WINDOW_HANDLE = 123;
inline constexpr Message OM_SELECT = 124;  // child or 0
inline constexpr Message OM_SHOW_HELP = 127;
inline constexpr Message OM_SHOW_HELP_128 = 128;
inline constexpr Message OM_SHOW_HELP_CONTEXT = 129;  // context
inline constexpr Message OM_DRAW_CHILDREN = 134;      // DC
inline constexpr Message OM_GET_CONTENT = 136;        // far RECT
inline constexpr Message OM_SCROLL_TO = 137;          // far POINT, bars in the low word, mode in the high
inline constexpr Message OM_GET_DRAW_MODE = 138;
inline constexpr Message OM_ARRANGE = 141;
inline constexpr Message OM_GET_DISPLAY_MODE = 142;
inline constexpr Message OM_SET_DISPLAY_MODE = 143;   // mode, repaint
inline constexpr Message OM_DRAW_CHILDREN_150 = 150;  // DC
inline constexpr Message OM_LIST_CHILDREN = 151;

// The tool-bar frame.
inline constexpr Message OM_TB_INSERT = 53;      // button, index (-1: at the end)
inline constexpr Message OM_TB_INSERT_GAP = 54;  // index
inline constexpr Message OM_TB_REMOVE = 55;      // button
inline constexpr Message OM_TB_REMOVE_AT = 56;   // index
inline constexpr Message OM_TB_GET_AT = 57;      // index
inline constexpr Message OM_TB_COUNT = 58;
inline constexpr Message OM_TB_REDRAW_BUTTON = 59;  // button
inline constexpr Message OM_TB_LAY_OUT = 60;
inline constexpr Message OM_TB_SHOW = 61;  // flag
inline constexpr Message OM_TB_HELP_CONTEXT = 63;
inline constexpr Message OM_TB_GET_HEIGHT = 64;
inline constexpr Message OM_TB_SET_HEIGHT = 65;  // height
}  // namespace om::window

// What a tool-bar frame sends its buttons ("Tool Button").
namespace om::tool_button {
using namespace object;
inline constexpr Message OM_BUTTON_SIZE = 32;   // width in the low word, height in the high
inline constexpr Message OM_BUTTON_DRAW = 33;   // DC, position (x low, y high)
inline constexpr Message OM_BUTTON_OWNER = 34;  // frame id
inline constexpr Message OM_BUTTON_PRESSED = 35;
inline constexpr Message OM_BUTTON_LEFT = 36;       // the mouse left it while pressed
inline constexpr Message OM_BUTTON_BACK = 37;       // the mouse came back
inline constexpr Message OM_BUTTON_RELEASED = 38;   // released inside: the command
inline constexpr Message OM_BUTTON_CANCELLED = 39;  // released outside
inline constexpr Message OM_BUTTON_ENABLE = 41;     // flag
inline constexpr Message OM_BUTTON_STATE = 42;      // state (a switch)
}  // namespace om::tool_button

// What a window object sends the first "Navigator" instance.
namespace om::navigator {
inline constexpr Message OM_NAV_175 = 175, OM_NAV_176 = 176, OM_NAV_177 = 177, OM_NAV_178 = 178, OM_NAV_180 = 180,
                         OM_NAV_181 = 181, OM_NAV_182 = 182, OM_NAV_183 = 183;
inline constexpr Message OM_NAV_SHOWN = 133;  // a window object's answer: the navigator follows it
inline constexpr Message OM_NAV_IS_SHOWN = 179;  // window object: 1 while the navigator shows it
// What the navigator tells the window object it starts or stops showing.
inline constexpr Message OM_NAV_STATE_CHANGED = 140;
}  // namespace om::navigator
