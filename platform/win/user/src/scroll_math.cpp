/*
 * Turns scroll codes and thumb offsets into positions and positions into thumb offsets, with no
 * window involved. An empty range short-circuits to min, or to offset 0, before any division by
 * its length.
 */
#include "scroll_math.h"

#include <algorithm>

namespace win::user {

int ClampScroll(const ScrollState& s, int pos) {
  if (s.max <= s.min) return s.min;
  return std::clamp(pos, s.min, s.max);
}

int ScrollTarget(const ScrollState& s, int code, int line, int page, int thumb) {
  // Windows' SB_ codes: 0 line up, 1 line down, 2 page up, 3 page down, 4 and 5 thumb, 6 top, 7 bottom.
  switch (code) {
    case 0: return ClampScroll(s, s.pos - line);
    case 1: return ClampScroll(s, s.pos + line);
    case 2: return ClampScroll(s, s.pos - page);
    case 3: return ClampScroll(s, s.pos + page);
    case 4:
    case 5: return ClampScroll(s, thumb);
    case 6: return ClampScroll(s, s.min);
    case 7: return ClampScroll(s, s.max);
    default: return s.pos;
  }
}

int ThumbOffset(const ScrollState& s, int trackLength, int thumbLength) {
  const int room = trackLength - thumbLength;
  if (room <= 0 || s.max <= s.min) return 0;
  // The product is taken in 64 bits because range times pixels can exceed an int.
  const long long along = static_cast<long long>(ClampScroll(s, s.pos) - s.min) * room;
  return static_cast<int>(along / (s.max - s.min));
}

int PositionFromThumb(const ScrollState& s, int trackLength, int thumbLength, int offset) {
  const int room = trackLength - thumbLength;
  if (room <= 0 || s.max <= s.min) return s.min;
  offset = std::clamp(offset, 0, room);
  const long long span = static_cast<long long>(s.max - s.min) * offset;
  // Adding half of room rounds to the nearest position: range 0 to 100, track 60, thumb 10, offset
  // 33 gives (3300 + 25) / 50 = 66, which ThumbOffset maps back to 33.
  return s.min + static_cast<int>((span + room / 2) / room);
}

}  // namespace win::user
