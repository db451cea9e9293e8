// Message numbers of the framework's timer classes.
#pragma once

#include "om_messages.h"

namespace om {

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
