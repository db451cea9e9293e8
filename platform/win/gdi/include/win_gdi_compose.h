// Composition of windows onto the desktop, shared by the headless and the X11 back ends. Every
// window draws into a backing store of its own; the desktop is painted from the stores, bottom of
// the z-order first, each child inside its parent's client area.
#pragma once

#include <memory>
#include <vector>

#include "win_gdi_region.h"
#include "win_gdi_surface.h"

namespace win::gdi {

// Style bits the clip of a window DC depends on (the values of the window styles).
constexpr DWORD kClipSiblings = 0x04000000;
constexpr DWORD kClipChildren = 0x02000000;

struct WindowPicture {
  RECT rect{};    // the whole window, in its parent's client coordinates (the screen's for top level)
  RECT client{};  // the client area, relative to the window's top-left corner
  bool visible = true;
  DWORD style = 0;
  std::shared_ptr<Surface> store;        // the size of rect; without one only the children are drawn
  // Where the window shows and hides what lies beneath, in its own coordinates (its top-left is
  // (0, 0)); null: all of it. A group box shows only its frame and caption.
  std::shared_ptr<const Region> shape;
  std::vector<WindowPicture> children;   // bottom of the z-order first
};

// Paints the background and every visible window; with damage (screen coordinates) only there.
void ComposeDesktop(Surface& desktop, COLORREF background, const std::vector<WindowPicture>& topLevels,
                    const Region* damage = nullptr);

// One window and its children, into a surface the size of its rect.
void ComposeWindow(const WindowPicture& window, Surface& out);

// What a DC on window `index` of `siblings` may draw on, in that window's own coordinates (its
// top-left is (0, 0)): the client area (or the whole window), less its visible children when it
// has WS_CLIPCHILDREN, less the visible siblings above it when it has WS_CLIPSIBLINGS, as Windows
// clips window DCs.
Region WindowDCRegion(const std::vector<WindowPicture>& siblings, size_t index, bool wholeWindow);

// The screen region where the window at path (indexes from the top level down) can be seen.
Region ScreenRegion(const std::vector<WindowPicture>& topLevels, const std::vector<size_t>& path);

}  // namespace win::gdi
