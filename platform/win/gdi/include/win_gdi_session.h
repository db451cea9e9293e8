// What the desktop session asks of GDI beyond the Windows interface: device contexts over window
// backing stores, the colour-change notice, the screen size, and PNG output.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "win_gdi_compose.h"
#include "win_gdi_region.h"
#include "win_gdi_surface.h"
#include "wintypes.h"

namespace win::gdi {

// A DC over a surface the caller owns (a window's backing store, the desktop): device (0, 0) is
// the surface's pixel at origin, and drawing stays inside visible (in surface coordinates).
// DeleteDC ends it.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const Region& visible);
// Changes what a surface DC may draw on (the session does this when windows move or are covered).
bool SetSurfaceDCVisible(HDC hdc, POINT origin, const Region& visible);

// The composed desktop: CreateDC("DISPLAY") draws straight on it (what the session's tracking
// rectangles and the like use); without one such a DC only answers questions.
void SetDesktopSurface(std::shared_ptr<Surface> desktop);

// The shape of a region object, and setting it (what USER's region calls work on); false for a
// handle that is no region.
bool GetRegionShape(HRGN rgn, Region* out);
bool SetRegionShape(HRGN rgn, const Region& shape);

// Objects in the GDI table that are not stock objects (DCs, icons and regions included): lets a
// test see that a component gave back everything it made.
size_t GdiObjectCount();
// The debug report of the GDI table: objects alive other than stock ones and handles deleted while
// not allocated, as one line ("GDI objects: leaked 40 (brush); deleted twice 12"); "" when clean.
std::string GdiHandleReport();
// Forgets the handles deleted twice so far (a test that deletes twice on purpose calls it).
void ForgetGdiDoubleDeletes();
// GDI's share of free system resources (GetFreeSystemResources(GFSR_GDIRESOURCES)): the free
// percentage of a 64 KB heap in which each live object but the stock ones takes 32 bytes.
UINT GdiFreeResourcesPercent();

// The surface a DC draws on (a memory DC's selected bitmap, a printer's current page), or null.
std::shared_ptr<Surface> DCSurface(HDC hdc);
std::shared_ptr<Surface> BitmapSurface(HBITMAP bitmap);

// Called after SetSysColors has changed the colours: the session broadcasts WM_SYSCOLORCHANGE.
void SetSysColorChangeHook(std::function<void()> hook);

// The screen size behind the display's device caps (1024 x 768 by default; the window library
// takes it from USER's GetSystemMetrics).
void SetScreenSize(int width, int height);

// An icon or cursor as the display back ends need it: the monochrome AND mask, the image (XOR)
// and the hot spot; false for a handle that is neither.
struct IconImage {
  std::shared_ptr<Surface> mask;
  std::shared_ptr<Surface> image;
  POINT hotSpot{0, 0};
  bool cursor = false;
};
bool GetIconImage(HICON icon, IconImage* out);
// An icon (or cursor, with its hot spot) from a picture: pixels of the transparent colour show the
// screen, all others the picture.
HICON CreateIconFromSurface(const Surface& picture, COLORREF transparent, bool cursor, POINT hotSpot);

// Images of a module's resources by name (high word 0: by number). The resource manager installs
// a loader; without one, LoadBitmap/LoadIcon/LoadCursor with a module answer 0.
enum class ImageKind { Bitmap, Icon, Cursor };
using ImageResourceLoader = std::function<HANDLE(HINSTANCE inst, LPCSTR name, ImageKind kind)>;
void SetImageResourceLoader(ImageResourceLoader loader);

// Writes the surface as an 8-bit RGB PNG; false with a reason when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path, std::string* error);

}  // namespace win::gdi
