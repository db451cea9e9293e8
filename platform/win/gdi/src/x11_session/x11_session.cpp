// Joins the X11 back end to the session. Window DCs given back show at once (the damage listener);
// a 40 ms tick recomposes the whole screen as well, which catches what changes without a DC (windows
// moved, shown, hidden or raised) at a cost of well under a millisecond, and sends the X server only
// the rows that changed.
#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "win_gdi_windows.h"
#include "win_gdi_x11_session.h"
#include "win_user.h"

namespace win::gdi {

namespace {
constexpr long kTickNs = 40'000'000;
// Another client's clipboard text: at most this much, in at most this time, so that a client that
// never answers cannot hang the session.
constexpr size_t kClipboardMaxBytes = 1 << 20;
constexpr int kClipboardTimeoutMs = 1000;

class XBellSound : public win::SoundBackend {
 public:
  explicit XBellSound(X11Display& display) : display_(display) {}
  void Beep(UINT) override { display_.Bell(); }

 private:
  X11Display& display_;
};

// The session's clipboard text as the X CLIPBOARD selection, converted at this edge. X replies read
// events into Xlib's queue, where the poll loop would not see them: each call hands them on after.
class XSelectionClipboard : public win::ClipboardBackend {
 public:
  XSelectionClipboard(X11Clipboard& clipboard, std::function<void()> drain)
      : clipboard_(clipboard), drain_(std::move(drain)) {}
  void Offer(const std::string& text) override {
    clipboard_.Offer(Cp1252ToUtf8(text));
    drain_();
  }
  void Withdraw() override {
    clipboard_.Withdraw();
    drain_();
  }
  bool OthersOwn() override {
    const bool others = clipboard_.OthersOwn();
    drain_();
    return others;
  }
  std::optional<std::string> Fetch() override {
    std::optional<std::string> text = clipboard_.Fetch(kClipboardTimeoutMs, kClipboardMaxBytes);
    drain_();
    if (!text) return std::nullopt;
    return Utf8ToCp1252(*text);
  }

 private:
  X11Clipboard& clipboard_;
  std::function<void()> drain_;
};
}  // namespace

X11Screen::X11Screen(win::Session& session, std::unique_ptr<X11Display> display)
    : session_(session), display_(std::move(display)) {}

std::unique_ptr<X11Screen> X11Screen::Attach(win::Session& session, const char* name, std::string* error) {
  auto d = X11Display::Open(name, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), error);
  if (!d) return nullptr;
  std::unique_ptr<X11Screen> s(new X11Screen(session, std::move(d)));
  X11Screen* self = s.get();
  self->watch_ = session.WatchFd(self->display_->Fd(), POLLIN, [self](int, short) { self->PumpEvents(); });
  self->tickFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (self->tickFd_ >= 0) {
    itimerspec period{{0, kTickNs}, {0, kTickNs}};
    timerfd_settime(self->tickFd_, 0, &period, nullptr);
    self->tickWatch_ = session.WatchFd(self->tickFd_, POLLIN, [self](int fd, short) {
      uint64_t ticks;
      while (read(fd, &ticks, sizeof ticks) > 0) {
      }
      self->Refresh();
      // Every flush of a drawing may read what the server sent meanwhile (a button's release right
      // after its press) into Xlib's queue, where the descriptor no longer shows it: the tick hands
      // it on, or it would wait for the next event the server sends.
      if (self->display_->HasQueuedEvents()) self->PumpEvents();
    });
  }
  SetDamageListener([self](const Region& damage) { self->Refresh(&damage); });
  SetScreenDrawListener([self] { self->display_->Present(TheScreen().Shown()); });
  // Whoever changes the shown screen (this tick, a headless picture), the X window follows.
  TheScreen().SetShowListener([self](const Region& area) { self->display_->Present(TheScreen().Shown(), &area); });
  self->clipboard_ = std::make_unique<X11Clipboard>(*self->display_);
  self->selection_ = std::make_shared<XSelectionClipboard>(*self->clipboard_, [self] {
    self->display_->Pump([self](const DisplayInput& in) { self->OnInput(in); });
  });
  self->previousClipboard_ = win::GetClipboardBackend();
  win::SetClipboardBackend(self->selection_);
  self->previousSound_ = win::GetSoundBackend();
  self->bell_ = std::make_shared<XBellSound>(*self->display_);
  win::SetSoundBackend(self->bell_);
  self->Refresh();
  self->display_->Present(TheScreen().Shown());
  return s;
}

X11Screen::~X11Screen() {
  if (win::GetSoundBackend() == bell_) win::SetSoundBackend(previousSound_);
  if (win::GetClipboardBackend() == selection_) win::SetClipboardBackend(previousClipboard_);
  SetDamageListener(nullptr);
  SetScreenDrawListener(nullptr);
  TheScreen().SetShowListener(nullptr);
  if (tickWatch_ >= 0) session_.UnwatchFd(tickWatch_);
  if (tickFd_ >= 0) close(tickFd_);
  if (watch_ >= 0) session_.UnwatchFd(watch_);
}

void X11Screen::PumpEvents() {
  // A resized window starts blank: it shows the whole screen again.
  display_->Pump([this](const DisplayInput& in) { OnInput(in); },
                 [this](int, int) { display_->Present(TheScreen().Shown()); });
}

void X11Screen::Refresh(const Region* damage) {
  ShownScreen& screen = TheScreen();
  if (damage) {
    // A window drew: its area shows the windows again, without the screen DC's drawing.
    screen.AddDamage(*damage);
    screen.ShowDamage();
  } else {
    screen.Recompose();
  }
}

// The session makes characters from key downs itself (TranslateMessage), so the back end's own
// character messages are not passed on.
void X11Screen::OnInput(const DisplayInput& in) {
  switch (in.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: session_.KeyDown(static_cast<int>(in.wParam)); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: session_.KeyUp(static_cast<int>(in.wParam)); break;
    case WM_MOUSEMOVE: session_.MouseMove(in.pt.x, in.pt.y); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
      session_.MouseButton(in.message, in.pt.x, in.pt.y);
      break;
    case WM_MOUSEWHEEL:
      session_.MouseWheel(static_cast<SHORT>(HIWORD(in.wParam)), in.pt.x, in.pt.y);
      break;
    case WM_CLOSE: session_.Stop(); break;
    default: break;
  }
}

}  // namespace win::gdi
