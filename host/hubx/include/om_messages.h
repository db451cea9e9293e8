// Broker message numbers as named constants, one namespace per family of receivers: a number
// means what the receiving family says (31 creates an instance at a class object, opens an
// archive for writing at an archive object, ...). A receiver's code takes the names of its own
// family; a sender qualifies them with the receiver's family.
#pragma once

#include <cstdint>

namespace om {

using Message = uint16_t;

// What every broker object answers.
namespace object {
inline constexpr Message OM_DESCRIBE = 1;
inline constexpr Message OM_GET_ID = 2;
inline constexpr Message OM_GET_NAME = 3;
inline constexpr Message OM_GET_CLASS = 4;
inline constexpr Message OM_DESTROY = 5;
inline constexpr Message OM_COMPARE_NAME = 6;
inline constexpr Message OM_SET_NAME = 7;
inline constexpr Message OM_SAVE = 8;
inline constexpr Message OM_LOAD = 9;
inline constexpr Message OM_IS_PERSISTENT = 10;
inline constexpr Message OM_QUERY_CLOSE = 12;
inline constexpr Message OM_GET_VERSION = 13;
inline constexpr Message OM_GET_SCHEMA = 14;
inline constexpr Message OM_RESERVED_15 = 15;  // answered 1; no further meaning
}  // namespace object

// What every class object answers, besides the object messages.
namespace classobj {
using namespace object;
inline constexpr Message OM_CREATE = 31;
inline constexpr Message OM_INSTANCE_DESTROYED = 32;
inline constexpr Message OM_COUNT_INSTANCES = 33;
inline constexpr Message OM_GET_BASE_CLASS = 34;
inline constexpr Message OM_IS_KIND_OF = 35;
inline constexpr Message OM_CLASS_36 = 36;  // answered 1 by the base (0 by classes that refuse)
inline constexpr Message OM_SHUT_DOWN_CLASS = 37;
inline constexpr Message OM_DESCRIBE_CLASS = 38;
inline constexpr Message OM_SAVE_INSTANCES = 39;
inline constexpr Message OM_CLASS_40 = 40;  // answered 1
inline constexpr Message OM_CLASS_41 = 41;  // answered 1
inline constexpr Message OM_CLASS_42 = 42;  // answered 1
inline constexpr Message OM_GET_MENU_TEXT = 44;
}  // namespace classobj

// The host registry, object 1.
namespace registry {
inline constexpr Message OM_REGISTER_CLASS = 10001;
inline constexpr Message OM_FIND_CLASS = 10002;
inline constexpr Message OM_REGISTER_OBJECT = 10003;
inline constexpr Message OM_UNREGISTER_OBJECT = 10004;
inline constexpr Message OM_LIST_OBJECTS = 10005;
inline constexpr Message OM_LIST_DERIVED_CLASSES = 10006;
inline constexpr Message OM_REGISTER_OBJECT_AS = 10010;
inline constexpr Message OM_GET_CURRENT_OBJECT = 10020;
inline constexpr Message OM_WATCH_OBJECT_STATE = 10023;
inline constexpr Message OM_LIST_OBJECTS_ALL_NODES = 10040;

// The state that a watch notification carries in param2.
inline constexpr uint32_t OBJECT_STATE_ACTIVE = 2;
inline constexpr uint32_t OBJECT_STATE_INACTIVE = 3;
}  // namespace registry

// Archive objects of the host class "QVArchive". A reply of 0 means success unless noted.
namespace archive {
using namespace object;
inline constexpr Message OM_ARC_OPEN_WRITE = 31;
inline constexpr Message OM_ARC_OPEN_READ = 32;
inline constexpr Message OM_ARC_CLOSE = 33;
inline constexpr Message OM_ARC_WRITE_BYTES = 34;      // far data, length
inline constexpr Message OM_ARC_WRITE_STRING = 35;     // far string
inline constexpr Message OM_ARC_WRITE_REFERENCE = 36;  // any 32-bit value
inline constexpr Message OM_ARC_WRITE_WORD = 37;       // 16 bits
inline constexpr Message OM_ARC_WRITE_BYTE = 38;       // 8 bits
inline constexpr Message OM_ARC_READ_BYTES = 39;       // far buffer, length
inline constexpr Message OM_ARC_READ_STRING = 40;      // far buffer, its size
inline constexpr Message OM_ARC_READ_REFERENCE = 41;   // far 32-bit variable
inline constexpr Message OM_ARC_READ_WORD = 42;        // far 16-bit variable
inline constexpr Message OM_ARC_READ_BYTE = 43;        // far 8-bit variable
inline constexpr Message OM_ARC_WRITE_OBJECT = 44;     // object id; reply 1 = ok
inline constexpr Message OM_ARC_READ_OBJECT = 45;      // reply: the re-created object's id
inline constexpr Message OM_ARC_AT_END = 47;           // reply non-zero: no object follows
}  // namespace archive

// The sheet object of a plug-in (made by CORE_CREATEDLLSHEETOBJECT).
namespace sheet {
using namespace object;
inline constexpr Message OM_ADD_CLASS = 32;  // class id
}  // namespace sheet

// The instance of the host class "Help Manager Class".
namespace help {
using namespace object;
inline constexpr Message OM_HELP_REGISTER = 32;     // title text, far help name: reply help id
inline constexpr Message OM_HELP_UNREGISTER = 33;   // help id
inline constexpr Message OM_HELP_GET_CONTEXT = 38;  // far 32-bit help id, far 32-bit context
inline constexpr Message OM_HELP_SET_CONTEXT = 39;  // help id, context
inline constexpr Message OM_HELP_SHOW = 40;         // help id, context
inline constexpr Message OM_HELP_COMMAND = 34;      // help for the current pair
inline constexpr Message OM_HELP_CURSOR_POS = 41;   // a valid answer only in help mode
inline constexpr Message OM_HELP_SET_CURSOR = 43;   // valid when the help object set the cursor
}  // namespace help

// An instance of the host class "Class ShutDown".
namespace shutdown {
using namespace object;
inline constexpr Message OM_SHUTDOWN_LATER = 32;  // id to shut down, 1
inline constexpr Message OM_SHUTDOWN_RETRY = 33;  // posted to itself until the target may close
}  // namespace shutdown

// The first instance of the host class "HWND Map".
namespace hwndmap {
using namespace object;
inline constexpr Message OM_HWNDMAP_ADD_ID = 32;       // window, object id
inline constexpr Message OM_HWNDMAP_ADD_POINTER = 33;  // window, object pointer
inline constexpr Message OM_HWNDMAP_REMOVE = 34;       // window
}  // namespace hwndmap

// The host object, instance 0 of the host class "Tolvex".
namespace host {
using namespace object;
inline constexpr Message OM_HOST_COMMAND = 11;          // host command: 1 when it is the host's
inline constexpr Message OM_HOST_WINDOW_GONE = 34;      // window: a window object's window is destroyed
inline constexpr Message OM_HOST_ANSWER_73 = 73;        // host drawing state; 0
inline constexpr Message OM_HOST_CLICK_OUTSIDE = 74;    // 1: a click in a window fell on no icon
inline constexpr Message OM_HOST_GET_MDI_CLIENT = 77;   // the MDI client window
inline constexpr Message OM_HOST_GET_CHILD_CLASS = 78;  // far name of the MDI child class
inline constexpr Message OM_HOST_INITIAL_RECT = 80;     // far RECT: where a new window opens
inline constexpr Message OM_HOST_CURRENT_OBJECT = 81;   // the container the user works in
inline constexpr Message OM_HOST_MERGE_MENU = 82;       // menu: shown in the frame's bar
inline constexpr Message OM_HOST_UNMERGE_MENU = 83;     // menu: taken out of the frame's bar
inline constexpr Message OM_HOST_DRAW_MENU_BAR = 84;
inline constexpr Message OM_HOST_GET_WINDOW = 86;       // the main (frame) window
inline constexpr Message OM_HOST_ANSWER_87 = 87;        // kept by icon containers; 0
inline constexpr Message OM_HOST_GET_PALETTE = 89;      // the host palette
inline constexpr Message OM_HOST_BEGIN_BUSY = 91;
inline constexpr Message OM_HOST_END_BUSY = 92;
inline constexpr Message OM_HOST_PROGRESS_TEXT = 93;    // far text
inline constexpr Message OM_HOST_ENABLE_COMMAND = 98;   // command, flag
inline constexpr Message OM_HOST_ADD_ENTRY = 99;        // far record, far help: handle (low word)
inline constexpr Message OM_HOST_REMOVE_ENTRY = 100;    // handle
inline constexpr Message OM_HOST_DIALOG = 101;          // window, 1 opened / 0 closed
inline constexpr Message OM_HOST_MENU_SELECT = 104;     // a window's WM_MENUSELECT: item, flags
inline constexpr Message OM_HOST_MAY_CLOSE = 106;       // window object id: 1 when it may close
inline constexpr Message OM_HOST_STATUS_TEXT = 107;     // far text
inline constexpr Message OM_HOST_RESTORE_STATUS = 108;
inline constexpr Message OM_HOST_ANSWER_115 = 115;      // 1
inline constexpr Message OM_HOST_TRAP_LINE = 120;       // far text: a line of the trap window
inline constexpr Message OM_HOST_GET_FONT = 121;        // the host font for drawn texts
}  // namespace host

// The timer object of the class "QV Timer Class" and the "QV Timer Use" objects.
namespace timer {
using namespace object;
inline constexpr Message OM_TIMER_ADD_ONCE = 32;
inline constexpr Message OM_TIMER_ADD_PERIODIC = 33;
inline constexpr Message OM_TIMER_REMOVE = 34;
inline constexpr Message OM_TIMER_REMOVE_ALL = 35;
inline constexpr Message OM_TIMER_GET_ERROR = 36;
inline constexpr Message OM_TIMER_REPORT_ERROR = 37;
inline constexpr Message OM_TIMER_SET_REPORT = 38;
inline constexpr Message OM_TIMER_START_ONCE = 39;
inline constexpr Message OM_TIMER_START_PERIODIC = 40;
inline constexpr Message OM_TIMER_BUSY = 41;
inline constexpr Message OM_TIMER_ADD_ONCE_B = 42;
inline constexpr Message OM_TIMER_ADD_PERIODIC_B = 43;
inline constexpr Message OM_TIMER_REMOVE_B = 44;
inline constexpr Message OM_TIMER_START_ONCE_B = 45;
inline constexpr Message OM_TIMER_START_PERIODIC_B = 46;
inline constexpr Message OM_TIMER_USER_TICK = 48;  // the tick a "QV Timer Use" object asks for
}  // namespace timer

// The "SNMP Server" object.
namespace snmp_server {
using namespace object;
inline constexpr Message OM_SNMP_SUBMIT = 276;               // cookie, far block {size; ComUnit}
inline constexpr Message OM_SNMP_CONNECT = 277;
inline constexpr Message OM_SNMP_DISCONNECT = 278;
inline constexpr Message OM_SNMP_PING = 280;
inline constexpr Message OM_SNMP_GET_LOCAL_ADDRESS = 281;
inline constexpr Message OM_SNMP_GET_DEFAULT_ADDRESS = 282;
inline constexpr Message OM_TRAP_SUBSCRIBE = 283;
inline constexpr Message OM_TRAP_UNSUBSCRIBE = 284;
}  // namespace snmp_server

// What the SNMP server sends its clients (agent windows, "SNMP GETS", "SNMP TAB") and its trap
// subscribers ("SNMP Trap Maintainer").
namespace snmp_client {
using namespace object;
inline constexpr Message OM_SNMP_REPLY = 174;           // cookie, far reply block
inline constexpr Message OM_SNMP_FAILED = 175;          // cookie, status
inline constexpr Message OM_SNMP_REPLY_LOST = 176;      // cookie, requester id
inline constexpr Message OM_SNMP_SERVER_CLOSING = 279;
inline constexpr Message OM_TRAP = 377;                 // far block {size; ComUnit} of a trap
}  // namespace snmp_client

// The "SNMP Trap Maintainer" object and its class.
namespace trap_maintainer {
using namespace snmp_client;
inline constexpr Message OM_MAINTAINER_RESYNC = 41;     // to the class
inline constexpr Message OM_MAINTAINER_SUBSCRIBE = 378;
inline constexpr Message OM_MAINTAINER_UNSUBSCRIBE = 379;
}  // namespace trap_maintainer

// The state notifications that watchers ask object 1 for (OM_WATCH_OBJECT_STATE's reply).
namespace state {
inline constexpr Message OM_OBJECT_STATE_CHANGED = 179;  // agent windows, "SNMP TAB"
inline constexpr Message OM_VAR_STATE_CHANGED = 42;      // "Snmp Var"
}  // namespace state

// Agent windows of the SNMP manager, and the manager's class.
namespace agent_window {
using namespace snmp_client;
inline constexpr Message OM_AW_DISCARD_OBJECT = 36;
inline constexpr Message OM_AW_DISCARD_RESULT = 37;
inline constexpr Message OM_AW_REQUEST_VARIABLES = 38;
inline constexpr Message OM_AW_HAS_ADDRESS = 178;
inline constexpr Message OM_OBJECT_STATE_CHANGED = state::OM_OBJECT_STATE_CHANGED;
inline constexpr Message OM_TAB_CREATED = 184;          // from the "SNMP TAB" it opened
inline constexpr Message OM_AW_REPORT_START = 377;
inline constexpr Message OM_AW_REPORT_LINE = 378;
inline constexpr Message OM_AW_GET_ADDRESS = 381;
inline constexpr Message OM_AW_CHECK_ORIGIN = 382;
inline constexpr Message OM_AW_WATCHDOG = 383;
inline constexpr Message OM_AW_SET_USER_WORD = 384;
}  // namespace agent_window
namespace agent_manager {
using namespace classobj;
inline constexpr Message OM_FIND_AGENT_WINDOWS = 82;    // far TypedAddress
inline constexpr Message OM_OPEN_AGENT = 380;           // IPv4 address, flags
}  // namespace agent_manager

// The view messages of the host's grid viewer, answered by the objects it shows.
namespace view {
using namespace object;
inline constexpr Message OM_VIEW_GET_CELL_TEXT = 82;
inline constexpr Message OM_VIEW_GET_ROW_NUMBER = 84;
inline constexpr Message OM_VIEW_GET_COLUMN_COUNT = 85;
inline constexpr Message OM_VIEW_GET_COLUMN_TITLE = 86;
inline constexpr Message OM_VIEW_GET_ROW_COUNT = 88;
inline constexpr Message OM_VIEW_FIRST_ROW = 89;
inline constexpr Message OM_VIEW_LAST_ROW = 90;
inline constexpr Message OM_VIEW_NEXT_ROW = 91;
inline constexpr Message OM_VIEW_PREV_ROW = 92;
inline constexpr Message OM_VIEW_GOTO_ROW = 93;
inline constexpr Message OM_VIEW_IS_IDLE = 94;
inline constexpr Message OM_VIEW_BEGIN_EDIT = 95;
inline constexpr Message OM_VIEW_CANCEL_EDIT = 96;
inline constexpr Message OM_VIEW_START = 97;
inline constexpr Message OM_VIEW_GET_COLOR = 102;
inline constexpr Message OM_VIEW_GET_TITLE = 103;
}  // namespace view

// The trap manager, the first instance of "AlertVoyager".
namespace trap_manager {
using namespace object;
inline constexpr Message OM_TRAP_EVENT = 32;         // far TrapEvent
inline constexpr Message OM_GET_SEVERITY_COLOR = 33;
inline constexpr Message OM_OPEN_TRAP_DIALOG = 34;
inline constexpr Message OM_GET_SEVERITY_NAME = 35;
inline constexpr Message OM_SHOW_TRAP_BROWSER = 37;
}  // namespace trap_manager

// "Trap Agent" objects and their class.
namespace trap_agent {
using namespace object;
inline constexpr Message OM_AGENT_LIST_TRAPS = 32;
inline constexpr Message OM_AGENT_GET_TRAP = 33;
inline constexpr Message OM_AGENT_GET_SEVERITY = 34;
inline constexpr Message OM_AGENT_SET_SEVERITY = 35;
inline constexpr Message OM_AGENT_GET_ACTIONS = 36;
inline constexpr Message OM_AGENT_SET_ACTIONS = 37;
inline constexpr Message OM_AGENT_GET_DESCRIPTION = 38;
inline constexpr Message OM_AGENT_DELETE_TRAP = 39;
inline constexpr Message OM_AGENT_ADD_TRAP = 40;
inline constexpr Message OM_AGENT_IS_ENABLED = 41;
inline constexpr Message OM_AGENT_SET_ENABLED = 42;
inline constexpr Message OM_AGENT_SET_TRAP_NAME = 43;
inline constexpr Message OM_AGENT_SET_NAME = 44;
inline constexpr Message OM_AGENT_GET_NAME = 45;
}  // namespace trap_agent
namespace trap_agent_class {
using namespace classobj;
inline constexpr Message OM_CREATE_FROM_BLOCK = 82;  // far TrapTableBlock
}  // namespace trap_agent_class

// "Severity" objects.
namespace severity {
using namespace object;
inline constexpr Message OM_SEVERITY_SET_RECORD = 32;
inline constexpr Message OM_SEVERITY_GET_RECORD = 33;
inline constexpr Message OM_SEVERITY_SET_ACTIONS = 34;
inline constexpr Message OM_SEVERITY_GET_ACTIONS = 35;
}  // namespace severity

// Actions ("Warning Sounds", "Trap Window", "Trap Database", "Run External Program", "Send an MHS
// message") and their classes.
namespace action {
using namespace object;
inline constexpr Message OM_ACTION_EXECUTE = 32;     // far TrapEvent
inline constexpr Message OM_ACTION_GET_USE_COUNT = 33;
inline constexpr Message OM_ACTION_ADD_USE = 34;
inline constexpr Message OM_ACTION_CONFIGURE = 35;   // parent window
}  // namespace action
namespace action_class {
using namespace classobj;
inline constexpr Message OM_ACTION_CLASS_USER_MADE = 82;
inline constexpr Message OM_ACTION_CREATE_DEFAULTS = 83;
}  // namespace action_class

// Host address classes ("IP Address", "OBJECT_ID Address").
namespace address_class {
using namespace classobj;
inline constexpr Message OM_ADDRESS_ADD_FINDER = 83;   // class id, message: that class names objects
inline constexpr Message OM_ADDRESS_GET_OBJECTS = 85;  // far TypedAddress: id list
inline constexpr Message OM_ADDRESS_GET_NAME = 86;     // far TypedAddress: far name
}  // namespace address_class

// Objects shown with an alarm state (thresholds, windows of an address).
namespace alarm {
inline constexpr Message OM_SET_ALARM_SEVERITY = 144;  // severity, flag
}  // namespace alarm

// The "Trap Browser" object of the trap database browser.
namespace trap_browser {
using namespace object;
inline constexpr Message OM_BROWSER_CREATE = 174;
inline constexpr Message OM_BROWSER_OPEN = 175;
inline constexpr Message OM_BROWSER_APPEND_TRAP = 176;
inline constexpr Message OM_BROWSER_SELECT = 177;
inline constexpr Message OM_BROWSER_QUERY_WINDOW = 178;
}  // namespace trap_browser

}  // namespace om
