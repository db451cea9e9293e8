// Which event a threshold level raises in a sampling round: the rule alone, without the trap agent.
#pragma once

#include <cfloat>

#include "wintypes.h"

namespace thresh {

// Every value field of a threshold uses it for "no value".
inline constexpr double NO_VALUE = -DBL_MAX;
inline bool IsValue(double v) { return v != NO_VALUE; }

enum LevelType : WORD { kAbove = 1, kBelow = 2, kCrossUp = 4, kCrossDown = 8 };

// Language texts of the event formats.
inline constexpr WORD kTextAbove = 16, kTextBelow = 17, kTextUpFirst = 18, kTextUp = 19, kTextDownFirst = 20,
                      kTextDown = 21;

// The event text of a level of `type` at `level` when the displayed value went from `previous` to
// `current`, 0 when the level does not fire. Comparisons are strict; a missing current never fires.
WORD CrossingText(WORD type, double level, double previous, double current);

}  // namespace thresh
