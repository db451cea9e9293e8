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
inline constexpr Message OM_HOST_ANSWER_73 = 73;       // host drawing state; 0
inline constexpr Message OM_HOST_GET_MDI_CLIENT = 77;  // the MDI client window
inline constexpr Message OM_HOST_CURRENT_OBJECT = 81;  // the container the user works in
inline constexpr Message OM_HOST_GET_WINDOW = 86;      // the main (frame) window
inline constexpr Message OM_HOST_ANSWER_87 = 87;       // kept by icon containers; 0
inline constexpr Message OM_HOST_GET_PALETTE = 89;     // the host palette
inline constexpr Message OM_HOST_BEGIN_BUSY = 91;
inline constexpr Message OM_HOST_END_BUSY = 92;
inline constexpr Message OM_HOST_PROGRESS_TEXT = 93;   // far text
inline constexpr Message OM_HOST_ENABLE_COMMAND = 98;  // command, flag
inline constexpr Message OM_HOST_ADD_ENTRY = 99;       // far record, far help: handle (low word)
inline constexpr Message OM_HOST_REMOVE_ENTRY = 100;   // handle
inline constexpr Message OM_HOST_DIALOG = 101;         // window, 1 opened / 0 closed
inline constexpr Message OM_HOST_STATUS_TEXT = 107;    // far text
inline constexpr Message OM_HOST_RESTORE_STATUS = 108;
inline constexpr Message OM_HOST_TRAP_LINE = 120;      // far text: a line of the trap window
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

}  // namespace om
