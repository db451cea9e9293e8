/*
 * Keeps one static struct of GDI objects and a count of its holders. AcquireSharedGdi fills the
 * struct through MakeSet and ReleaseSharedGdi empties it through DeleteSet, each only when the
 * count leaves or reaches 0. TheSharedGdi returns the same struct every time, so the reference
 * stays valid, but a pointer copied out of it dies with the set.
 */
#include "shared_gdi.h"

#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"

namespace {

SharedGdi theSet{};
int holders = 0;

SelfFont* PlainFont(LPCSTR face, int height, int width, int weight) {
  // Default character set, character clipping, everything else 0.
  return new SelfFont(height, width, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, CLIP_CHARACTER_PRECIS, 0, 0, face);
}
SelfBrush* SystemBrush(int index) { return new SelfBrush(GetSysColor(index)); }
SelfPen* Solid(int width, COLORREF colour) { return new SelfPen(PS_SOLID, width, colour); }

HPALETTE HostPalette() {
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  if (!host) return 0;
  const LRESULT palette = GSend(0, host, om::host::OM_HOST_GET_PALETTE);
  // Both -1 and 0 become 0, so users of the set test for one value only.
  return palette == -1 ? 0 : static_cast<HPALETTE>(palette);
}

void MakeSet() {
  SharedGdi& s = theSet;
  s.fixedFont = PlainFont("Courier New", 14, 0, 200);
  s.smallFont = PlainFont("Helv", -10, 4, 100);
  s.tinyFixedFont = PlainFont("Courier", 12, 8, 20);
  s.hostPalette = HostPalette();
  s.panelFont = PlainFont("MS Sans Serif", -10, 4, 100);
  s.faceBrush = SystemBrush(COLOR_BTNFACE);
  s.highlightBrush = SystemBrush(COLOR_HIGHLIGHT);
  s.windowBrush = SystemBrush(COLOR_WINDOW);
  s.workspaceBrush = SystemBrush(COLOR_APPWORKSPACE);
  s.darkGreyPen2 = Solid(2, RGB(0x41, 0x41, 0x41));
  s.blackPen2 = Solid(2, RGB(0, 0, 0));
  s.whitePen2 = Solid(2, RGB(255, 255, 255));
  s.secondWhitePen2 = Solid(2, RGB(255, 255, 255));
  s.shadowPen2 = Solid(2, GetSysColor(COLOR_BTNSHADOW));
  s.windowTextPen2 = Solid(2, GetSysColor(COLOR_WINDOWTEXT));
  s.lightGreyPen = Solid(1, RGB(0xC0, 0xC0, 0xC0));
  s.blackPen = Solid(1, RGB(0, 0, 0));
  s.whitePen = Solid(1, RGB(255, 255, 255));
  s.frameLightPen = Solid(1, RGB(255, 255, 255));
  s.frameDarkPen = Solid(1, GetSysColor(COLOR_BTNSHADOW));
  s.windowTextPen = Solid(1, GetSysColor(COLOR_WINDOWTEXT));
  s.windowPen = Solid(1, GetSysColor(COLOR_WINDOW));
  s.highlightTextPen = Solid(1, GetSysColor(COLOR_HIGHLIGHTTEXT));
  s.highlightPen = Solid(1, GetSysColor(COLOR_HIGHLIGHT));
  s.nullPen = new SelfPen(PS_NULL, 0, RGB(0, 0, 0));
  s.dottedPen = new SelfPen(PS_DOT, 1, GetSysColor(COLOR_WINDOWTEXT));
  s.emptyString = new CString;
}

// A font, brush or pen added to MakeSet must be listed here too. hostPalette is only forgotten, by
// the final reset.
void DeleteSet() {
  SharedGdi& s = theSet;
  for (SelfFont* f : {s.fixedFont, s.smallFont, s.tinyFixedFont, s.panelFont}) delete f;
  for (SelfBrush* b : {s.faceBrush, s.highlightBrush, s.windowBrush, s.workspaceBrush}) delete b;
  for (SelfPen* p : {s.darkGreyPen2, s.blackPen2, s.whitePen2, s.secondWhitePen2, s.shadowPen2, s.windowTextPen2,
                     s.lightGreyPen, s.blackPen, s.whitePen, s.frameLightPen, s.frameDarkPen, s.windowTextPen,
                     s.windowPen, s.highlightTextPen, s.highlightPen, s.nullPen, s.dottedPen})
    delete p;
  delete s.emptyString;
  s = SharedGdi{};
}

}  // namespace

void AcquireSharedGdi() {
  // The count is already 1 while MakeSet runs, so an acquire made during it would only count.
  if (holders++ == 0) MakeSet();
}

void ReleaseSharedGdi() {
  // Without this test a surplus release would take the count to -1, and the next acquire would not
  // make a set.
  if (holders == 0) return;
  if (--holders == 0) DeleteSet();
}

void RebuildSharedGdi() {
  // Releasing first matters: a single holder goes 1, 0, 1 and gets a new set, while 1, 2, 1 would
  // keep the old one.
  ReleaseSharedGdi();
  AcquireSharedGdi();
}

const SharedGdi& TheSharedGdi() { return theSet; }

int SharedGdiHolders() { return holders; }
