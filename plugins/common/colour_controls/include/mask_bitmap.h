// A bitmap whose left half is a picture and whose right half is its mask, drawn over whatever the
// target already shows: where the mask is white the background stays (background OR picture for a
// black picture pixel), where it is black the picture covers it (background AND picture).
#pragma once

#include "afxwin.h"

class CMaskBitmap : public CObject {
 public:
  CMaskBitmap() = default;
  ~CMaskBitmap() override { Free(); }
  CMaskBitmap(const CMaskBitmap&) = delete;
  CMaskBitmap& operator=(const CMaskBitmap&) = delete;

  // Frees the current bitmap and loads the named one (or a MAKEINTRESOURCE id) from the resource
  // module, the language library; 0 for a null name or a failed load.
  BOOL Load(LPCSTR name);
  void Free();
  // 0 without a bitmap; measured once per loaded bitmap.
  WORD GetHeight();
  WORD GetWidth();  // the width of one half
  // 0 without a bitmap (nothing drawn); else draws at (x, y) and answers 1.
  BOOL Draw(int x, int y, CDC* target);

 private:
  void Measure();

  CBitmap bitmap_;
  WORD height_ = 0;
  WORD halfWidth_ = 0;
};
