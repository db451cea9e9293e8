// A picture and its mask from the language library, drawn transparently: where the mask is white
// the picture is ORed onto the background (black stays the background), where it is black ANDed
// (so black is drawn black, and other colours exactly on a white background).
#pragma once

#include "afxwin.h"

class BitmapPair : public CObject {
 public:
  // Loads both (replacing what was loaded); 1 when both loaded, else 0 and neither is kept.
  BOOL LoadIds(UINT pictureId, UINT maskId);
  // 1, or 0 (nothing drawn) when a bitmap is missing.
  BOOL Draw(int x, int y, CDC* dc);

  CBitmap picture;
  CBitmap mask;
};

// The pairs of the agent windows' line images: pair i is picture 200 + i and mask 300 + i (0 to 14:
// the six hourglass frames, then the tree glyphs 6 to 14). Missing ones stay empty pairs.
inline constexpr int kLineImageCount = 15;
void LoadLineImages(CObList& pairs);
// Deletes every pair and empties the list.
void DeleteLineImages(CObList& pairs);
// The pair at a position of the list, or null.
BitmapPair* PairAt(const CObList* pairs, int index);
