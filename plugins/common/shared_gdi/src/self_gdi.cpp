/*
 * Each constructor makes its GDI object at once by passing its arguments straight to the base
 * class's create call, whose result is dropped, so callers see a failure only in the handle.
 */
#include "self_gdi.h"

SelfFont::SelfFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                   BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                   BYTE pitchAndFamily, LPCSTR faceName) {
  CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet, outputPrecision,
             clipPrecision, quality, pitchAndFamily, faceName);
}

SelfBrush::SelfBrush(COLORREF colour) { CreateSolidBrush(colour); }

SelfPen::SelfPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
