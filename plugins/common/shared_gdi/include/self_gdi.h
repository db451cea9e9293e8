// GDI objects made at construction. Creation that GDI refuses leaves the object without a handle
// (m_hObject 0) instead of throwing: selecting it then changes nothing in a DC.
#pragma once

#include "afxwin.h"

class SelfFont : public CFont {
 public:
  SelfFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
           BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
           BYTE pitchAndFamily, LPCSTR faceName);
};

class SelfBrush : public CBrush {
 public:
  explicit SelfBrush(COLORREF colour);
};

class SelfPen : public CPen {
 public:
  SelfPen(int style, int width, COLORREF colour);
};
