/*
 * Maps a level type and a pair of values to an event text, keeping no state between calls.
 */
#include "crossing.h"

namespace thresh {

WORD CrossingText(WORD type, double level, double previous, double current) {
  if (!IsValue(current)) return 0;
  const bool first = !IsValue(previous);
  switch (type) {
    case kAbove:
      return current > level ? kTextAbove : 0;
    case kBelow:
      return current < level ? kTextBelow : 0;
    case kCrossUp:
      if (!(current > level)) return 0;
      if (first) return kTextUpFirst;
      // With level 10, 10 to 12 fires; 11 to 12 does not, as 11 was already above.
      return previous <= level ? kTextUp : 0;
    case kCrossDown:
      if (!(current < level)) return 0;
      if (first) return kTextDownFirst;
      return previous >= level ? kTextDown : 0;
    default:
      return 0;
  }
}

}  // namespace thresh
