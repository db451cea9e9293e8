// The one caret of the session: its owner, shape, position and hide level, blinking on a session timer.
#include "control_draw.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {
// An owner of 0 means there is no caret. hidden counts the outstanding hides and the caret shows
// only at 0; on tells whether its inverted rectangle is on the screen now.
struct Caret {
  HWND owner = 0;
  int width = 0, height = 0;
  POINT pos{0, 0};
  int hidden = 1;  // a new caret starts hidden
  bool on = false;
  UINT timer = 0;
  UINT blink = 500;
};
Caret& TheCaret() {
  static Caret caret;
  return caret;
}

RECT CaretRect(const Caret& c) { return RECT{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height}; }

// Inverting the same rectangle twice restores the pixels. Position, size and owner must therefore
// not change while on is set: call Off first, or a stale block stays behind.
void Toggle(Caret& c) {
  c.on = !c.on;
  if (IsWindow(c.owner)) InvertCaret(c.owner, CaretRect(c));
}

// Makes the caret invisible on the screen while keeping its hide level.
void Off(Caret& c) {
  if (c.on) Toggle(c);
}

void CALLBACK Blink(HWND, UINT, UINT, DWORD) {
  Caret& c = TheCaret();
  // The timer keeps running while the caret is hidden, so the hide level is tested at each tick.
  if (c.hidden == 0 && IsWindow(c.owner)) Toggle(c);
}

void StartBlink(Caret& c) {
  if (c.timer) KillTimer(0, c.timer);
  c.timer = SetTimer(0, 0, c.blink, Blink);
}
}  // namespace

bool CaretVisible(HWND* owner, RECT* rect) {
  const Caret& c = TheCaret();
  if (owner) *owner = c.owner;
  if (rect) *rect = CaretRect(c);
  return c.owner && c.hidden == 0;
}

}  // namespace win::user

using win::user::TheCaret;

void CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return;
  DestroyCaret();
  auto& c = TheCaret();
  c.owner = hwnd;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  c.pos = POINT{0, 0};
  c.hidden = 1;
  c.on = false;
}

void DestroyCaret() {
  auto& c = TheCaret();
  if (!c.owner) return;
  win::user::Off(c);
  if (c.timer) KillTimer(0, c.timer);
  // Everything returns to its initial value except the blink time, which belongs to the session
  // and not to one caret.
  c = win::user::Caret{0, 0, 0, {0, 0}, 1, false, 0, c.blink};
}

void SetCaretPos(int x, int y) {
  auto& c = TheCaret();
  if (!c.owner) return;
  win::user::Off(c);
  c.pos = POINT{x, y};
  // Draws at the new place at once, without waiting for the next tick.
  if (c.hidden == 0) win::user::Toggle(c);
}

void GetCaretPos(LPPOINT pt) {
  if (pt) *pt = TheCaret().pos;
}

void HideCaret(HWND hwnd) {
  auto& c = TheCaret();
  if (!c.owner || (hwnd && hwnd != c.owner)) return;
  win::user::Off(c);
  // Hides add up: after two calls on a visible caret the level is 2, and two ShowCaret calls are
  // needed to bring it back.
  ++c.hidden;
}

void ShowCaret(HWND hwnd) {
  auto& c = TheCaret();
  if (!c.owner || (hwnd && hwnd != c.owner) || c.hidden == 0) return;
  if (--c.hidden == 0) {
    win::user::Toggle(c);
    win::user::StartBlink(c);
  }
}

void SetCaretBlinkTime(UINT ms) {
  auto& c = TheCaret();
  c.blink = ms ? ms : 1;
  // Without a timer the new time is just stored, and the next StartBlink uses it.
  if (c.timer) win::user::StartBlink(c);
}

UINT GetCaretBlinkTime() { return TheCaret().blink; }
