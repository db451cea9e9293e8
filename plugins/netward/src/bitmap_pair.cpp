#include "bitmap_pair.h"

BOOL BitmapPair::LoadIds(UINT pictureId, UINT maskId) {
  picture.DeleteObject();
  mask.DeleteObject();
  if (!picture.LoadBitmap(pictureId)) return FALSE;
  if (!mask.LoadBitmap(maskId)) {
    picture.DeleteObject();
    return FALSE;
  }
  return TRUE;
}

BOOL BitmapPair::Draw(int x, int y, CDC* dc) {
  if (!picture.m_hObject || !mask.m_hObject || !dc) return FALSE;
  BITMAP bm{};
  mask.GetObject(sizeof bm, &bm);
  bm.bmBits = nullptr;
  const int w = bm.bmWidth, h = bm.bmHeight;
  CDC p, m, r, s;
  p.CreateCompatibleDC(dc);
  m.CreateCompatibleDC(dc);
  r.CreateCompatibleDC(dc);
  s.CreateCompatibleDC(dc);
  CBitmap work1, work2;
  if (!work1.CreateBitmapIndirect(&bm) || !work2.CreateBitmapIndirect(&bm)) return FALSE;
  CBitmap* oldP = p.SelectObject(&picture);
  CBitmap* oldM = m.SelectObject(&mask);
  CBitmap* oldR = r.SelectObject(&work1);
  CBitmap* oldS = s.SelectObject(&work2);
  r.BitBlt(0, 0, w, h, &m, 0, 0, SRCCOPY);
  r.BitBlt(0, 0, w, h, &p, 0, 0, SRCINVERT);
  s.BitBlt(0, 0, w, h, dc, x, y, SRCCOPY);
  s.BitBlt(0, 0, w, h, &p, 0, 0, SRCINVERT);
  s.BitBlt(0, 0, w, h, &r, 0, 0, SRCAND);
  s.BitBlt(0, 0, w, h, &p, 0, 0, SRCINVERT);
  dc->BitBlt(x, y, w, h, &s, 0, 0, SRCCOPY);
  p.SelectObject(oldP);
  m.SelectObject(oldM);
  r.SelectObject(oldR);
  s.SelectObject(oldS);
  return TRUE;
}

void LoadLineImages(CObList& pairs) {
  for (int i = 0; i < kLineImageCount; ++i) {
    auto* pair = new BitmapPair;
    pair->LoadIds(200 + i, 300 + i);
    pairs.AddTail(pair);
  }
}

void DeleteLineImages(CObList& pairs) {
  while (!pairs.IsEmpty()) delete pairs.RemoveHead();
}

BitmapPair* PairAt(const CObList* pairs, int index) {
  if (!pairs || index < 0 || index >= pairs->GetCount()) return nullptr;
  return static_cast<BitmapPair*>(pairs->GetAt(pairs->FindIndex(index)));
}
