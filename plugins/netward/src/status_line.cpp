/*
 * Draws a status line with an alarm bar and a rotating busy picture at its right end. SetBusy
 * counts nested calls: the first one on starts the periodic timer, the last one off stops it and
 * clears the picture. RotationGlass is the timer's callback and leads back to NextFrame through
 * the pointer given at construction.
 */
#include "status_line.h"

#include "alarm_bar.h"
#include "bitmap_pair.h"
#include "timer_service.h"

namespace {
constexpr COLORREF kBackground = RGB(0xC0, 0xC0, 0xC0);
constexpr DWORD kFrameTicks = 5;
constexpr UINT kAlarmBarId = 10;
}  // namespace

BEGIN_MESSAGE_MAP(StatusLine, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

StatusLine::StatusLine(CObList* bitmaps) : bitmaps_(bitmaps) {
  timerUserClass_ = CreateTimerUser(timerUser_, &StatusLine::RotationGlass, reinterpret_cast<LPARAM>(this));
}

StatusLine::~StatusLine() {
  // The timer stops first, since its callback draws through this object.
  if (timer_) StopTimer(timerUser_, timer_);
  delete alarmBar_;
  DestroyWindow();
  // The class names this line's brush: it goes with the brush.
  if (!className_.IsEmpty()) ::UnregisterClass(className_, AfxGetInstanceHandle());
  delete background_;
  DestroyTimerUser(timerUser_, timerUserClass_);
}

BOOL StatusLine::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent) {
  if (!background_) background_ = new CBrush(kBackground);
  className_ = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, 0, static_cast<HBRUSH>(background_->m_hObject), 0);
  return CWnd::Create(className_, text, style, rect, parent, 0);
}

int StatusLine::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  BOOL created = FALSE;
  alarmBar_ = new AlarmBar("text", this, kAlarmBarId, created);
  if (!created) {
    delete alarmBar_;
    alarmBar_ = nullptr;
    return -1;
  }
  alarmBar_->ShowWindow(SW_SHOW);
  return 0;
}

void StatusLine::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The bar leaves 20 pixels on the left and 40 on the right. At a width of 300 it ends at 260,
  // and the busy picture starts at 274.
  if (alarmBar_) alarmBar_->MoveWindow(20, 2, cx - 60, cy - 3);
}

void StatusLine::SetBusy(BOOL on) {
  if (on) {
    NextFrame();
    if (busyCount_++ == 0) timer_ = StartPeriodicTimer(timerUser_, kFrameTicks);
    running_ = 1;
    return;
  }
  // An extra call to switch off is ignored, so the count cannot wrap below zero.
  if (busyCount_ == 0) return;
  if (--busyCount_ != 0) return;
  if (timer_) StopTimer(timerUser_, timer_);
  timer_ = 0;
  CRect client;
  GetClientRect(&client);
  const CRect cell(client.right - 26, 0, client.right - 9, 20);
  CClientDC dc(this);
  dc.FillRect(&cell, background_);
  frame_ = 0;
  running_ = 0;
}

void StatusLine::RotationGlass(LPARAM line) { reinterpret_cast<StatusLine*>(line)->NextFrame(); }

void StatusLine::NextFrame() {
  // Runs 0 to 5 and back to 0. Since SetBusy resets it to 0, a new busy period begins with picture
  // 1.
  frame_ = static_cast<WORD>((frame_ + 1) % 6);
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  const CRect cell(client.right - 26, 2, client.right - 9, 22);
  CClientDC dc(this);
  dc.FillRect(&cell, background_);
  if (BitmapPair* pair = PairAt(bitmaps_, frame_)) pair->Draw(client.right - 26, 2, &dc);
}
