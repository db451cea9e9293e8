// Scroll bar arithmetic shared by scroll bar controls, window scroll bars, list boxes and edits.
#pragma once

namespace win::user {

struct ScrollState {
  int min = 0;
  int max = 100;
  int pos = 0;
};

// Clamps pos into the range (a range whose max is below min is empty and holds min).
int ClampScroll(const ScrollState& s, int pos);

// The position an SB_ code asks for: line and page steps, the thumb position for SB_THUMBPOSITION
// and SB_THUMBTRACK, the ends for SB_TOP and SB_BOTTOM; SB_ENDSCROLL keeps pos.
int ScrollTarget(const ScrollState& s, int code, int line, int page, int thumb);

// Thumb geometry along a track of trackLength pixels with a thumb of thumbLength pixels.
int ThumbOffset(const ScrollState& s, int trackLength, int thumbLength);
int PositionFromThumb(const ScrollState& s, int trackLength, int thumbLength, int offset);

}  // namespace win::user
