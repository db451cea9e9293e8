// The X11 back end over Xlib: one window, a client-side copy of the desktop for exposes, input
// turned into Windows messages.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <vector>

#include "win_gdi_x11.h"

namespace win::gdi {

namespace {

// Shows the composed desktop in a single X window and turns that window's events into DisplayInput
// messages. Open connects, picks a 24-bit visual and returns once the window is mapped. Present
// converts the damaged pixels into the client-side copy and sends them; Pump repaints exposed
// parts from that same copy without composing again, and replaces it when the window changes size.
// Mouse and Key build the messages, using the remembered click and key states to recognise double
// clicks and repeats. Selection events go to whatever handler SetSelectionHandler installed.
constexpr DWORD kDoubleClickMs = 500;  // GetDoubleClickTime
// The full width of the box: a second click may lie at most 4 / 2 = 2 pixels from the first in
// each direction.
constexpr int kDoubleClickBox = 4;  // SM_CXDOUBLECLK and SM_CYDOUBLECLK

// Position of the mask's lowest set bit, e.g. 16 for 0xFF0000. The test for zero keeps an empty
// mask from looping for ever.
int ShiftOf(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

// The keys whose messages carry the extended flag, bit 24 of lParam: 0x21 to 0x28 are paging, End,
// Home and the arrows, then Insert, Delete and the keypad's divide.
bool Extended(UINT vk) { return (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E || vk == 0x6F; }

}  // namespace

struct X11Display::Impl {
  ::Display* dpy = nullptr;
  ::Window win = 0;
  ::Visual* visual = nullptr;
  ::GC gc = nullptr;
  ::Atom wmDelete = 0;
  int width = 0, height = 0;
  int rShift = 16, gShift = 8, bShift = 0;
  std::vector<uint32_t> pixels;  // the desktop as last presented, in the server's pixel format
  // Borrows the storage of pixels, so it must be dropped before that vector is reallocated or
  // destroyed.
  XImage* image = nullptr;
  // Server cursors already made, by handle; they are freed with the connection's other resources
  // in the destructor.
  std::map<HCURSOR, ::Cursor> cursors;
  ::Cursor hidden = 0;
  // Indexed by X keycode, not by virtual key; Key uses it to tell a repeat from a first press.
  bool keyDown[256] = {};
  // The last button press, for double clicks.
  unsigned lastButton = 0;
  DWORD lastTime = 0;
  POINT lastPt{0, 0};
  std::function<void(const XEvent&)> selection;

  ~Impl() {
    // Open can fail before there is a connection, and then there is nothing to free. Otherwise the
    // server resources go first, since freeing them needs the connection.
    if (!dpy) return;
    DropImage();
    for (auto& [h, c] : cursors) XFreeCursor(dpy, c);
    if (hidden) XFreeCursor(dpy, hidden);
    if (gc) XFreeGC(dpy, gc);
    if (win) XDestroyWindow(dpy, win);
    XCloseDisplay(dpy);
  }

  void DropImage() {
    if (!image) return;
    // XDestroyImage would otherwise free this memory itself, and the vector would free it again.
    image->data = nullptr;  // the pixels belong to the vector
    XDestroyImage(image);
    image = nullptr;
  }

  void Resize(int w, int h) {
    DropImage();
    width = w;
    height = h;
    // The new copy is all zero, so the old picture is gone until the next Present.
    pixels.assign(static_cast<size_t>(w) * h, 0);
    image = XCreateImage(dpy, visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(w),
                         static_cast<unsigned>(h), 32, w * 4);
  }

  void Put(const RECT& r) {
    // An empty or inverted rectangle has to stop here: a negative size cast to unsigned would
    // become huge.
    if (r.left < r.right && r.top < r.bottom)
      XPutImage(dpy, win, gc, image, r.left, r.top, r.left, r.top, static_cast<unsigned>(r.right - r.left),
                static_cast<unsigned>(r.bottom - r.top));
  }

  WPARAM Buttons(unsigned state) const {
    WPARAM w = 0;
    if (state & Button1Mask) w |= MK_LBUTTON;
    if (state & Button2Mask) w |= MK_MBUTTON;
    if (state & Button3Mask) w |= MK_RBUTTON;
    if (state & ShiftMask) w |= MK_SHIFT;
    if (state & ControlMask) w |= MK_CONTROL;
    return w;
  }

  ::Cursor MakeCursor(HCURSOR h) {
    IconImage img;
    if (!GetIconImage(h, &img)) return 0;
    int w = img.mask->Width(), ht = img.mask->Height();
    // X bitmaps pad each row to whole bytes: a width of 32 takes 4 bytes, 33 takes 5.
    int rowBytes = (w + 7) / 8;
    std::vector<char> src(static_cast<size_t>(rowBytes) * ht, 0), msk(src.size(), 0);
    for (int y = 0; y < ht; ++y)
      for (int x = 0; x < w; ++x) {
        // A set mask bit keeps the screen: with a black image pixel it is transparent, with any
        // other colour it inverts. X cursors cannot invert.
        bool screen = img.mask->At(x, y);
        COLORREF c = img.image->ColorAt(x, y);
        bool shown = !screen || c != 0;  // an inverting pixel shows as black
        // Opaque colours are reduced to two by their channel sum: RGB(127,127,127) gives 381 and
        // is black, RGB(128,128,128) gives 384 and is white.
        bool black = screen ? true : (GetRValue(c) + GetGValue(c) + GetBValue(c)) < 384;
        // XCreateBitmapFromData expects the leftmost pixel in the lowest bit of each byte.
        char bit = static_cast<char>(1 << (x & 7));
        if (shown) msk[static_cast<size_t>(y * rowBytes + x / 8)] |= bit;
        if (shown && black) src[static_cast<size_t>(y * rowBytes + x / 8)] |= bit;
      }
    Pixmap ps = XCreateBitmapFromData(dpy, win, src.data(), static_cast<unsigned>(w), static_cast<unsigned>(ht));
    Pixmap pm = XCreateBitmapFromData(dpy, win, msk.data(), static_cast<unsigned>(w), static_cast<unsigned>(ht));
    // Set source bits take fg, which stays zero and so black; clear ones take the white bg.
    XColor fg{}, bg{};
    bg.red = bg.green = bg.blue = 0xFFFF;
    fg.flags = bg.flags = DoRed | DoGreen | DoBlue;
    ::Cursor c = XCreatePixmapCursor(dpy, ps, pm, &fg, &bg, static_cast<unsigned>(img.hotSpot.x),
                                     static_cast<unsigned>(img.hotSpot.y));
    XFreePixmap(dpy, ps);
    XFreePixmap(dpy, pm);
    return c;
  }

  void Mouse(const XEvent& ev, const std::function<void(const DisplayInput&)>& out) {
    DisplayInput in;
    if (ev.type == MotionNotify) {
      in.message = WM_MOUSEMOVE;
      in.pt = POINT{ev.xmotion.x, ev.xmotion.y};
      in.wParam = Buttons(ev.xmotion.state);
      in.time = static_cast<DWORD>(ev.xmotion.time);
    } else {
      const XButtonEvent& b = ev.xbutton;
      in.pt = POINT{b.x, b.y};
      in.time = static_cast<DWORD>(b.time);
      // X reports the state before the event, so the button that changed is not yet counted here.
      WPARAM held = Buttons(b.state);
      bool press = ev.type == ButtonPress;
      if (b.button == 4 || b.button == 5) {
        // X sends a press and a release for each wheel step; dropping the release leaves one
        // message per step.
        if (!press) return;
        in.message = WM_MOUSEWHEEL;
        in.wParam = static_cast<WPARAM>(MAKELONG(static_cast<WORD>(held), static_cast<WORD>(b.button == 4 ? 120 : -120)));
      } else {
        static const UINT base[4] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
        static const WPARAM flag[4] = {0, MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
        if (b.button < 1 || b.button > 3) return;
        // Windows' wParam names the buttons down after the event.
        in.wParam = press ? (held | flag[b.button]) : (held & ~flag[b.button]);
        // The Windows codes for a button run down, up, double click: WM_LBUTTONDOWN is 0x201, so
        // +1 gives 0x202 and the +2 below gives 0x203.
        in.message = press ? base[b.button] : base[b.button] + 1;
        if (press) {
          // The subtraction is unsigned, so it stays right when the server's millisecond clock
          // wraps.
          bool dbl = b.button == lastButton && in.time - lastTime <= kDoubleClickMs &&
                     std::abs(in.pt.x - lastPt.x) <= kDoubleClickBox / 2 &&
                     std::abs(in.pt.y - lastPt.y) <= kDoubleClickBox / 2;
          if (dbl) in.message = base[b.button] + 2;
          lastButton = dbl ? 0 : b.button;  // a third click starts a new pair
          lastTime = in.time;
          lastPt = in.pt;
        }
      }
    }
    in.lParam = MAKELPARAM(in.pt.x, in.pt.y);
    out(in);
  }

  void Key(XEvent& ev, const std::function<void(const DisplayInput&)>& out) {
    XKeyEvent& k = ev.xkey;
    bool press = ev.type == KeyPress;
    // Index 0 ignores Shift, so the virtual key names the key while XLookupString gives the
    // character: on a US layout Shift+1 yields key 0x31 and text "!".
    KeySym plain = XLookupKeysym(&k, 0);
    UINT vk = VirtualKeyOfKeysym(plain);
    char text[8] = {};
    KeySym sym = 0;
    int n = XLookupString(&k, text, sizeof text, &sym, nullptr);
    if (!vk && !n) return;
    bool alt = (k.state & Mod1Mask) || vk == 0x12;
    unsigned code = k.keycode & 0xFF;
    bool wasDown = keyDown[code];
    keyDown[code] = press;
    DisplayInput in;
    in.time = static_cast<DWORD>(k.time);
    in.pt = POINT{k.x_root, k.y_root};
    in.wParam = vk;
    // Repeat count 1, with the scan code in bits 16 to 23. X keycodes are 8 higher than the scan
    // code: keycode 38 gives 30, so lParam starts as 0x001E0001.
    DWORD lp = 1 | ((code >= 8 ? code - 8 : 0) & 0xFF) << 16;
    if (Extended(vk)) lp |= 1u << 24;
    if (alt) lp |= 1u << 29;
    // Bit 30 says the key was down before: true for every release, and for presses that repeat.
    // With bit 31, releasing keycode 38 gives 0xC01E0001.
    if (!press || wasDown) lp |= 1u << 30;
    if (!press) lp |= 1u << 31;
    in.lParam = static_cast<LPARAM>(lp);
    // Alt combinations and F10 go to the system (menus); Windows does the same.
    bool sys = alt || vk == 0x79;
    if (vk) {
      in.message = press ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
      out(in);
    }
    if (!press) return;
    int ch = -1;
    // The euro sign is not in Latin-1, so it is matched by keysym and given its CP1252 byte.
    if (sym == XK_EuroSign) ch = 0x80;
    else if (n == 1) ch = static_cast<unsigned char>(text[0]);  // Latin-1: the same bytes in CP1252
    if (ch < 0) return;
    in.message = alt ? WM_SYSCHAR : WM_CHAR;
    in.wParam = static_cast<WPARAM>(ch);
    out(in);
  }
};

X11Display::X11Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Display::~X11Display() = default;

std::unique_ptr<X11Display> X11Display::Open(const char* display, int width, int height, std::string* error) {
  // Returning through fail destroys im, whose destructor releases whatever was created so far.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (width <= 0 || height <= 0) return fail("bad desktop size");
  auto im = std::make_unique<Impl>();
  im->dpy = XOpenDisplay(display);
  if (!im->dpy) return fail(std::string("cannot open display ") + (display ? display : getenv("DISPLAY") ? getenv("DISPLAY") : "(unset)"));
  int screen = DefaultScreen(im->dpy);
  XVisualInfo info;
  if (!XMatchVisualInfo(im->dpy, screen, 24, TrueColor, &info)) return fail("the display has no 24-bit true-colour visual");
  im->visual = info.visual;
  im->rShift = ShiftOf(info.red_mask);
  im->gShift = ShiftOf(info.green_mask);
  im->bShift = ShiftOf(info.blue_mask);
  XSetWindowAttributes attrs{};
  attrs.background_pixel = BlackPixel(im->dpy, screen);
  // The border pixel and colormap must be given: the visual may differ from the root's, and
  // inheriting the root's values would then be a BadMatch error.
  attrs.border_pixel = 0;
  attrs.colormap = XCreateColormap(im->dpy, RootWindow(im->dpy, screen), im->visual, AllocNone);
  // StructureNotifyMask brings both the MapNotify awaited below and the ConfigureNotify that Pump
  // uses for resizing.
  attrs.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                     ButtonReleaseMask | PointerMotionMask;
  im->win = XCreateWindow(im->dpy, RootWindow(im->dpy, screen), 0, 0, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, 24, InputOutput, im->visual,
                          CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &attrs);
  XStoreName(im->dpy, im->win, "Tolvex");
  im->wmDelete = XInternAtom(im->dpy, "WM_DELETE_WINDOW", False);
  // With this the window manager's close button sends a ClientMessage, which Pump turns into
  // WM_CLOSE, instead of cutting the connection.
  XSetWMProtocols(im->dpy, im->win, &im->wmDelete, 1);
  // Key relies on this: without it a held key would also send releases, and wasDown would not show
  // the repeat.
  XkbSetDetectableAutoRepeat(im->dpy, True, nullptr);  // held keys repeat presses only
  im->gc = XCreateGC(im->dpy, im->win, 0, nullptr);
  im->Resize(width, height);
  XMapWindow(im->dpy, im->win);
  // Wait (a bounded time) for the window to be on the screen, so input and drawing reach it.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (bool mapped = false; !mapped;) {
    while (XPending(im->dpy)) {
      XEvent ev;
      XNextEvent(im->dpy, &ev);
      if (ev.type == MapNotify) mapped = true;
    }
    if (mapped) break;
    if (std::chrono::steady_clock::now() > until) return fail("the window was not mapped");
    pollfd p{ConnectionNumber(im->dpy), POLLIN, 0};
    // Short waits let the deadline be checked even when no event arrives.
    poll(&p, 1, 50);
  }
  return std::unique_ptr<X11Display>(new X11Display(std::move(im)));
}

int X11Display::Fd() const { return ConnectionNumber(impl_->dpy); }
// Events Xlib has already read no longer make Fd() readable, so a caller that sleeps on the
// descriptor should check this first.
bool X11Display::HasQueuedEvents() const { return XEventsQueued(impl_->dpy, QueuedAlready) > 0; }
_XDisplay* X11Display::Connection() const { return impl_->dpy; }
void X11Display::SetSelectionHandler(std::function<void(const XEvent&)> handler) { impl_->selection = std::move(handler); }
int X11Display::Width() const { return impl_->width; }
int X11Display::Height() const { return impl_->height; }
unsigned long X11Display::WindowId() const { return impl_->win; }

void X11Display::Present(const Surface& desktop, const Region* damage) {
  Impl& im = *impl_;
  // Clipped to both sizes, since the window and the desktop surface can differ for a while after a
  // resize.
  Region all(RECT{0, 0, std::min(im.width, desktop.Width()), std::min(im.height, desktop.Height())});
  Region area = damage ? Region::Combine(all, *damage, Region::Op::And) : all;
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* dst = &im.pixels[static_cast<size_t>(y) * im.width];
      for (int x = r.left; x < r.right; ++x) {
        COLORREF c = desktop.ColorAt(x, y);
        // The shifts come from the visual's masks: with 16, 8 and 0, RGB(255,128,0) is stored as
        // 0xFF8000.
        dst[x] = static_cast<uint32_t>(GetRValue(c)) << im.rShift | static_cast<uint32_t>(GetGValue(c)) << im.gShift |
                 static_cast<uint32_t>(GetBValue(c)) << im.bShift;
      }
    }
    im.Put(r);
  }
  XFlush(im.dpy);
}

void X11Display::Pump(const std::function<void(const DisplayInput&)>& onInput,
                      const std::function<void(int, int)>& onResize) {
  Impl& im = *impl_;
  while (XPending(im.dpy)) {
    XEvent ev;
    XNextEvent(im.dpy, &ev);
    switch (ev.type) {
      case Expose:
        im.Put(RECT{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height});
        break;
      case ConfigureNotify:
        // ConfigureNotify also comes for moves, which must not clear the copy. Resize runs before
        // the callback, so a Present from there already uses the new size.
        if (ev.xconfigure.width != im.width || ev.xconfigure.height != im.height) {
          im.Resize(ev.xconfigure.width, ev.xconfigure.height);
          if (onResize) onResize(im.width, im.height);
        }
        break;
      case MotionNotify:
      case ButtonPress:
      case ButtonRelease:
        if (onInput) im.Mouse(ev, onInput);
        break;
      case KeyPress:
      case KeyRelease:
        if (onInput) im.Key(ev, onInput);
        break;
      case SelectionRequest:
      case SelectionClear:
        if (im.selection) im.selection(ev);
        break;
      case ClientMessage:
        if (static_cast<::Atom>(ev.xclient.data.l[0]) == im.wmDelete && onInput) {
          DisplayInput in;
          in.message = WM_CLOSE;
          onInput(in);
        }
        break;
      default: break;
    }
  }
  XFlush(im.dpy);
}

void X11Display::SetCursor(HCURSOR cursor) {
  Impl& im = *impl_;
  ::Cursor c = 0;
  // A null handle hides the pointer: X has no such state, so a 1 by 1 cursor with an empty mask is
  // made once and kept.
  if (!cursor) {
    if (!im.hidden) {
      char none[1] = {0};
      Pixmap p = XCreateBitmapFromData(im.dpy, im.win, none, 1, 1);
      XColor black{};
      im.hidden = XCreatePixmapCursor(im.dpy, p, p, &black, &black, 0, 0);
      XFreePixmap(im.dpy, p);
    }
    c = im.hidden;
  } else if (auto it = im.cursors.find(cursor); it != im.cursors.end()) {
    c = it->second;
  } else if ((c = im.MakeCursor(cursor))) {
    im.cursors[cursor] = c;
  }
  // If the cursor could not be made, c is 0 and the window keeps the one it had.
  if (c) XDefineCursor(im.dpy, im.win, c);
  XFlush(im.dpy);
}

void X11Display::Bell() {
  XBell(impl_->dpy, 0);
  XFlush(impl_->dpy);
}

bool X11Display::Capture(Surface& out) {
  Impl& im = *impl_;
  // Waits until the server has carried out earlier drawing, so the picture read back from the
  // window includes it.
  XSync(im.dpy, False);
  XImage* shot = XGetImage(im.dpy, im.win, 0, 0, static_cast<unsigned>(im.width), static_cast<unsigned>(im.height),
                           AllPlanes, ZPixmap);
  if (!shot) return false;
  out = Surface(im.width, im.height, false);
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) {
      unsigned long p = XGetPixel(shot, x, y);
      out.Set(x, y, RGB(p >> im.rShift & 0xFF, p >> im.gShift & 0xFF, p >> im.bShift & 0xFF));
    }
  XDestroyImage(shot);
  return true;
}

}  // namespace win::gdi
