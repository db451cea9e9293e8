// Device contexts: the drawing state, its save stack, the logical-to-device mapping and the clip.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "objects.h"
#include "printer.h"

namespace win::gdi {


enum class DcKind { Memory, Surface, Printer, Info };

struct DcState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;  // memory DCs
  HPALETTE palette = 0;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = TA_LEFT | TA_TOP;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  POINT pos{0, 0};       // current position, logical
  POINT brushOrg{0, 0};  // device
  int styleStep = 0;     // where a styled pen's dash pattern stands between LineTo calls
  std::optional<Region> clip;  // device coordinates; none = no clip region selected
};

struct DcObj : GdiObject {
  DcObj() : GdiObject(ObjType::Dc) {}
  DcKind kind = DcKind::Memory;
  std::shared_ptr<Surface> surface;  // a memory DC's selected bitmap, a page, a backing store
  POINT origin{0, 0};                // device (0, 0) in surface coordinates
  std::optional<Region> visible;     // surface coordinates; none = the whole surface
  bool colorDevice = true;           // what CreateCompatibleBitmap gives on a DC without a bitmap
  DcState st;
  std::vector<DcState> saved;
  std::unique_ptr<PrintJob> job;

  // Device-space width and height of the device (screen, page, or bitmap).
  int DeviceWidth() const;
  int DeviceHeight() const;
  int LogPixels() const;

  // The clip in surface coordinates, recomputed when the state changed.
  const Region& Clip();
  void ClipChanged() { clipValid_ = false; }

 private:
  Region clipCache_;
  bool clipValid_ = false;
};

DcObj* DcObject(HDC h);

// Keeps the objects of a state selected (counted) while the state lives in a DC or its stack.
void RetainState(const DcState& s);
void ReleaseState(const DcState& s);

// Mapping between logical and device coordinates.
POINT ToDevice(const DcState& s, POINT p);
POINT ToLogical(const DcState& s, POINT p);
int ToDeviceX(const DcState& s, int dx);  // a length
int ToDeviceY(const DcState& s, int dy);
int ToLogicalX(const DcState& s, int dx);
int ToLogicalY(const DcState& s, int dy);
RECT ToDeviceRect(const DcState& s, const RECT& r);  // normalised

// A COLORREF with palette forms resolved through the DC's palette.
COLORREF ResolveColor(const DcObj& dc, COLORREF c);
// The nearest pixel value of a colour on the DC's surface (monochrome: brightness from half up is white).
uint32_t PixelOf(const DcObj& dc, COLORREF c);
uint32_t MonoOf(COLORREF c);

HDC NewDc(std::unique_ptr<DcObj> dc);
std::shared_ptr<Surface>& DesktopSurface();

}  // namespace win::gdi

namespace win::gdi {
// The desktop size (GetSystemMetrics, the display's device caps).
int ScreenWidth();
int ScreenHeight();
constexpr int kScreenDpi = 96;
}  // namespace win::gdi
