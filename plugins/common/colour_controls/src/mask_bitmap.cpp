/*
 * Draws a picture through its mask by combining both with the target's present content in memory,
 * then copying the result over in one step, so no half-finished stage shows. Load replaces the
 * bitmap and forgets the old size; the size is measured on first need by the getters, through
 * which Draw gets it too.
 */
#include "mask_bitmap.h"

BOOL CMaskBitmap::Load(LPCSTR name) {
  // Comes before the null check, so a null name also leaves the object empty.
  Free();
  if (name == NULL) return FALSE;
  // A bitmap of another size is measured anew, so the halves are never cut at the old width.
  height_ = halfWidth_ = 0;
  return bitmap_.LoadBitmap(name);
}

void CMaskBitmap::Free() {
  if (bitmap_.m_hObject != 0) bitmap_.DeleteObject();
}

void CMaskBitmap::Measure() {
  // Zero in both fields means not yet measured.
  if (height_ != 0 || halfWidth_ != 0) return;
  BITMAP info{};
  if (bitmap_.GetObject(sizeof info, &info) == 0) return;
  height_ = static_cast<WORD>(info.bmHeight);
  halfWidth_ = static_cast<WORD>(info.bmWidth / 2);
}

WORD CMaskBitmap::GetHeight() {
  if (bitmap_.m_hObject == 0) return 0;
  Measure();
  return height_;
}

WORD CMaskBitmap::GetWidth() {
  if (bitmap_.m_hObject == 0) return 0;
  Measure();
  return halfWidth_;
}

BOOL CMaskBitmap::Draw(int x, int y, CDC* target) {
  if (bitmap_.m_hObject == 0 || target == NULL) return FALSE;
  const int w = GetWidth(), h = GetHeight();
  CDC source, work1, work2;
  CBitmap bits1, bits2;
  if (!source.CreateCompatibleDC(target) || !work1.CreateCompatibleDC(target) || !work2.CreateCompatibleDC(target) ||
      !bits1.CreateCompatibleBitmap(target, w, h) || !bits2.CreateCompatibleBitmap(target, w, h))
    return FALSE;
  CBitmap* oldSource = source.SelectObject(&bitmap_);
  CBitmap* old1 = work1.SelectObject(&bits1);
  CBitmap* old2 = work2.SelectObject(&bits2);
  work1.BitBlt(0, 0, w, h, &source, w, 0, SRCCOPY);     // the mask
  work1.BitBlt(0, 0, w, h, &source, 0, 0, SRCINVERT);   // mask XOR picture
  work2.BitBlt(0, 0, w, h, target, x, y, SRCCOPY);      // what is on the target
  // The result is ((target XOR picture) AND (mask XOR picture)) XOR picture. Mask FF, picture 00,
  // target C0: C0, C0, C0, so the background stays. Mask 00, picture 40, target FF: BF, 00, 40, so
  // the picture shows.
  work2.BitBlt(0, 0, w, h, &source, 0, 0, SRCINVERT);
  work2.BitBlt(0, 0, w, h, &work1, 0, 0, SRCAND);
  work2.BitBlt(0, 0, w, h, &source, 0, 0, SRCINVERT);
  target->BitBlt(x, y, w, h, &work2, 0, 0, SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a DC, so the old ones go back before
  // the locals are destroyed.
  source.SelectObject(oldSource);
  work1.SelectObject(old1);
  work2.SelectObject(old2);
  return TRUE;
}
