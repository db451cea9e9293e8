// Broker message numbers as named constants, one namespace per family of receivers: a number
// means what the receiving family says (31 creates an instance at a class object, opens an
// archive for writing at an archive object, ...). A receiver's code takes the names of its own
// family; a sender qualifies them with the receiver's family. This header holds what every object
// and class object answers and the registry's own; each other family keeps its numbers in a header
// beside its code (host_messages.h and timer_messages.h in framework/, the plug-ins' in their include/).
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

// The state notifications that watchers ask object 1 for (OM_WATCH_OBJECT_STATE's reply).
namespace state {
inline constexpr Message OM_OBJECT_STATE_CHANGED = 179;  // agent windows, "SNMP TAB"
inline constexpr Message OM_VAR_STATE_CHANGED = 42;      // "Snmp Var"
}  // namespace state

// Objects shown with an alarm state (thresholds, windows of an address).
namespace alarm {
inline constexpr Message OM_SET_ALARM_SEVERITY = 144;  // severity, flag
}  // namespace alarm

}  // namespace om
