// The module's one set of fonts, brushes and pens for its windows. Every window that draws with it
// acquires it and releases it again; the set exists while anyone holds it and takes the system
// colours of the moment it is made. A module that links this library has a set of its own.
#pragma once

#include "self_gdi.h"

struct SharedGdi {
  SelfFont* fixedFont;      // "Courier New", height 14
  SelfFont* smallFont;      // "Helv", 10 pixels
  SelfFont* tinyFixedFont;  // "Courier", height 12, width 8
  HPALETTE hostPalette;     // the host's, not owned; 0 when it has none
  SelfFont* panelFont;      // "MS Sans Serif", 10 pixels: panels, the alarm bar

  SelfBrush* faceBrush;       // system colours
  SelfBrush* highlightBrush;
  SelfBrush* windowBrush;
  SelfBrush* workspaceBrush;

  // Width 2, solid.
  SelfPen* darkGreyPen2;
  SelfPen* blackPen2;
  SelfPen* whitePen2;
  SelfPen* secondWhitePen2;
  SelfPen* shadowPen2;
  SelfPen* windowTextPen2;
  // Width 1, solid.
  SelfPen* lightGreyPen;
  SelfPen* blackPen;
  SelfPen* whitePen;
  SelfPen* frameLightPen;  // white: bottom and right edges of a sunken frame
  SelfPen* frameDarkPen;   // button shadow: its top and left edges
  SelfPen* windowTextPen;
  SelfPen* windowPen;
  SelfPen* highlightTextPen;
  SelfPen* highlightPen;
  // Others.
  SelfPen* nullPen;
  SelfPen* dottedPen;  // window-text colour

  CString* emptyString;
};

// Raises the count; the first holder makes the whole set.
void AcquireSharedGdi();
// Lowers the count; the last holder deletes the set (the host palette is the host's).
void ReleaseSharedGdi();
// On WM_SYSCOLORCHANGE: release and acquire again, so the set is made anew with the new colours
// when the caller held the last reference (other holders keep the old colours until then).
void RebuildSharedGdi();

// The set; every pointer is null while nobody holds it.
const SharedGdi& TheSharedGdi();
// How many hold it.
int SharedGdiHolders();
