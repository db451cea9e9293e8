// The CLIPBOARD selection of the display's window (ICCCM): SelectionRequest answered from the
// offered text, SelectionClear when another client takes it, XConvertSelection with a bounded wait.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>

#include "win_gdi_x11.h"

namespace win::gdi {
namespace {

// Serves this window's text to other X clients and fetches theirs, through one Impl that holds the
// atoms, the offered text and the ownership flag. Offer stores the text and claims the selection;
// after that the display's Pump passes SelectionRequest and SelectionClear events to Handle, which
// answers or gives up the text. Fetch goes the other way: Convert asks the owner to write into a
// property on our window and waits for the notification. Fetch does not run Pump, so a request
// that comes back to this window is not answered while it waits.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Runs f with X errors ignored: a requestor may be gone by the time its answer is written.
template <typename F>
void IgnoringErrors(Display* dpy, F f) {
  // X errors arrive asynchronously. This first sync leaves errors from earlier requests to the old
  // handler, and the one after f collects f's own before that handler returns.
  XSync(dpy, False);
  auto* previous = XSetErrorHandler(IgnoreXError);
  f();
  XSync(dpy, False);
  XSetErrorHandler(previous);
}

// Utf8ToCp1252 puts '\r' before '\n', so dropping '\r' restores bare line feeds. For example, a
// euro sign followed by a newline becomes 80 0D 0A and leaves here as "?\n".
std::string Utf8ToLatin1(const std::string& utf8) {
  // Through CP1252, which agrees with Latin-1 from 0xA0 up; its 0x80-0x9F letters are not Latin-1.
  std::string out;
  for (char c : Utf8ToCp1252(utf8)) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\r') continue;
    out += b >= 0x80 && b < 0xA0 ? '?' : c;
  }
  return out;
}

// Latin-1 bytes equal their code points, so two UTF-8 bytes are enough: 0xE9 gives 0xC0|3 = 0xC3
// and 0x80|0x29 = 0xA9.
std::string Latin1ToUtf8(const std::string& latin1) {
  std::string out;
  for (char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

}  // namespace

struct X11Clipboard::Impl {
  X11Display& display;
  Display* dpy;
  ::Window win;
  Atom clipboard, targets, utf8, text, incr, property;
  bool owned = false;
  std::string offered;

  explicit Impl(X11Display& d)
      : display(d),
        dpy(d.Connection()),
        win(static_cast<::Window>(d.WindowId())),
        clipboard(XInternAtom(dpy, "CLIPBOARD", False)),
        targets(XInternAtom(dpy, "TARGETS", False)),
        utf8(XInternAtom(dpy, "UTF8_STRING", False)),
        text(XInternAtom(dpy, "TEXT", False)),
        incr(XInternAtom(dpy, "INCR", False)),
        property(XInternAtom(dpy, "TOLVEX_SELECTION", False)) {}

  // Property data a single request can carry, with room for the request's own header.
  size_t MaxReply() const {
    // Zero means the server lacks big requests. Both calls count 4-byte units, so a limit of 65535
    // gives 65535 * 4 - 256 = 261884 bytes.
    long units = XExtendedMaxRequestSize(dpy);
    if (units == 0) units = XMaxRequestSize(dpy);
    return static_cast<size_t>(units) * 4 - 256;
  }

  void Handle(const XEvent& ev) {
    if (ev.type == SelectionClear) {
      if (ev.xselectionclear.selection == clipboard) {
        owned = false;
        offered.clear();
      }
      return;
    }
    const XSelectionRequestEvent& req = ev.xselectionrequest;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = dpy;
    reply.requestor = req.requestor;
    reply.selection = req.selection;
    reply.target = req.target;
    reply.time = req.time;
    // None means refusal, and it stands unless a branch below has written the property. The reply
    // is sent either way, so the requestor is not left waiting.
    reply.property = None;
    const Atom into = req.property != None ? req.property : req.target;  // obsolete clients name none
    IgnoringErrors(dpy, [&] {
      if (owned && req.selection == clipboard) {
        if (req.target == targets) {
          const Atom list[] = {targets, utf8, XA_STRING, text};
          XChangeProperty(dpy, req.requestor, into, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(list), 4);
          reply.property = into;
        } else if (req.target == utf8 || req.target == XA_STRING || req.target == text) {
          // TEXT is answered as Latin-1 with type STRING; the UTF8_STRING target alone gets the
          // offered bytes unchanged.
          const std::string data = req.target == utf8 ? offered : Utf8ToLatin1(offered);
          if (data.size() <= MaxReply()) {
            XChangeProperty(dpy, req.requestor, into, req.target == utf8 ? utf8 : XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
            reply.property = into;
          }
        }
      }
      // Sent after the property is written, so the data is there when the requestor hears of it.
      XSendEvent(dpy, req.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    });
  }

  // The owner's answer to one conversion: the property's bytes, none when refused, too large or late.
  std::optional<std::string> Convert(Atom target, std::chrono::steady_clock::time_point deadline, size_t maxBytes,
                                     bool* refused) {
    *refused = false;
    XEvent ev;
    while (XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev)) {
    }  // answers to earlier requests that came too late
    XDeleteProperty(dpy, win, property);
    XConvertSelection(dpy, clipboard, target, property, win, CurrentTime);
    XFlush(dpy);
    for (;;) {
      // This takes just our SelectionNotify; other events stay queued for Pump, though they may
      // wake the poll early.
      if (XCheckTypedWindowEvent(dpy, win, SelectionNotify, &ev) && ev.xselection.selection == clipboard &&
          ev.xselection.target == target)
        break;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // A timeout leaves refused false, which keeps Fetch from trying a second target.
      if (left.count() <= 0) return std::nullopt;
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      poll(&p, 1, static_cast<int>(left.count()));
    }
    if (ev.xselection.property == None) {
      *refused = true;
      return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is in 4-byte units, rounded up past the limit: maxBytes 10 reads 3 units, 12
    // bytes. A longer property shows in after, and 11 or 12 bytes fail the count test.
    const long words = static_cast<long>(maxBytes / 4 + 1);
    if (XGetWindowProperty(dpy, win, property, 0, words, True, AnyPropertyType, &type, &format, &count, &after, &data) !=
        Success)
      return std::nullopt;
    std::optional<std::string> out;
    if (type != incr && format == 8 && after == 0 && count <= maxBytes)
      out = std::string(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    // XGetWindowProperty deletes the property only when it was read to the end, so a rejected one
    // may still be there.
    if (!out) XDeleteProperty(dpy, win, property);
    return out;
  }
};

X11Clipboard::X11Clipboard(X11Display& display) : impl_(std::make_unique<Impl>(display)) {
  Impl* im = impl_.get();
  // The handler keeps a raw pointer to Impl, so the destructor has to unhook it before Impl goes.
  // The display must outlive this object.
  display.SetSelectionHandler([im](const XEvent& ev) { im->Handle(ev); });
}

X11Clipboard::~X11Clipboard() {
  impl_->display.SetSelectionHandler(nullptr);
  Withdraw();
}

void X11Clipboard::Offer(const std::string& utf8) {
  Impl& im = *impl_;
  im.offered = utf8;
  XSetSelectionOwner(im.dpy, im.clipboard, im.win, CurrentTime);
  // XSetSelectionOwner reports no result; asking the server is how a failed claim is noticed.
  im.owned = XGetSelectionOwner(im.dpy, im.clipboard) == im.win;
  if (!im.owned) im.offered.clear();
}

void X11Clipboard::Withdraw() {
  Impl& im = *impl_;
  // Another client may have taken the selection while its SelectionClear is still queued; the
  // check keeps us from clearing that client's ownership.
  if (im.owned && XGetSelectionOwner(im.dpy, im.clipboard) == im.win) XSetSelectionOwner(im.dpy, im.clipboard, None, CurrentTime);
  im.owned = false;
  im.offered.clear();
  XFlush(im.dpy);
}

// The local flag, which changes on SelectionClear only once Pump delivers it; OthersOwn asks the
// server instead.
bool X11Clipboard::Owns() const { return impl_->owned; }

bool X11Clipboard::OthersOwn() const {
  const ::Window owner = XGetSelectionOwner(impl_->dpy, impl_->clipboard);
  return owner != None && owner != impl_->win;
}

std::optional<std::string> X11Clipboard::Fetch(int timeoutMs, size_t maxBytes) {
  Impl& im = *impl_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool refused = false;
  std::optional<std::string> got = im.Convert(im.utf8, deadline, maxBytes, &refused);
  // Only a refusal leads to the second request. Success, a timeout or an unusable answer ends
  // here, and both requests share one deadline.
  if (got || !refused) return got;
  // An owner without UTF-8 may still have Latin-1.
  got = im.Convert(XA_STRING, deadline, maxBytes, &refused);
  if (got) return Latin1ToUtf8(*got);
  return std::nullopt;
}

}  // namespace win::gdi
