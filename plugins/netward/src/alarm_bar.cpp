#include "alarm_bar.h"

#include <algorithm>

#include "shared_gdi.h"
#include "timer_service.h"

namespace {
constexpr int kMaxQueued = 100;  // a message is dropped while more than this many wait
constexpr DWORD kTickTicks = 5;
constexpr SHORT kPauseTicks = 5;
constexpr SHORT kStep = 10;
}  // namespace

BEGIN_MESSAGE_MAP(AlarmBar, TextPanel)
  ON_WM_SIZE()
END_MESSAGE_MAP()

AlarmBar::AlarmBar(LPCSTR text, CWnd* parent, UINT id, BOOL& created) : TextPanel(text, parent, id, created) {
  timerUserClass_ = CreateTimerUser(timerUser_, &AlarmBar::OnTimerQue, reinterpret_cast<LPARAM>(this));
}

AlarmBar::~AlarmBar() {
  if (timer_) StopTimer(timerUser_, timer_);
  DestroyTimerUser(timerUser_, timerUserClass_);
  while (!queue_.IsEmpty()) delete queue_.RemoveHead();
  delete entryBrush_;
}

void AlarmBar::AddEntry(LPCSTR text, COLORREF backColour, COLORREF textColour) {
  if (queue_.GetCount() > kMaxQueued) return;
  if (queue_.IsEmpty() && tickerText_.IsEmpty()) {
    if (!timer_) timer_ = StartPeriodicTimer(timerUser_, kTickTicks);
    if (!timer_) return;
    backColour_ = backColour;
    textColour_ = textColour;
  }
  queue_.AddTail(new AlarmEntry(text ? text : "", textColour, backColour));
}

void AlarmBar::OnTimerQue(LPARAM bar) { reinterpret_cast<AlarmBar*>(bar)->Tick(); }

void AlarmBar::Tick() {
  const BOOL onShow = !tickerText_.IsEmpty();
  const BOOL stillIn = offset_ >= 0 || -offset_ < start_ + textWidth_;
  if (onShow && stillIn) {
    if (pause_ > 0) {
      --pause_;
      return;
    }
    if (queue_.IsEmpty()) {
      offset_ = static_cast<SHORT>(offset_ - kStep);
      const CRect inner = InnerRect();
      ::ScrollWindow(m_hWnd, -kStep, 0, &inner, &inner);
      const CRect strip(std::max(inner.left, inner.right - kStep - 1), inner.top, inner.right, inner.bottom);
      InvalidateRect(&strip, FALSE);
      return;
    }
  }
  if (queue_.IsEmpty()) {
    if (timer_) StopTimer(timerUser_, timer_);
    timer_ = 0;
    tickerText_.Empty();
    current_.Empty();
    backColour_ = GetSysColor(COLOR_BTNFACE);
    offset_ = 0;
    InvalidateAll();
    return;
  }
  auto* entry = static_cast<AlarmEntry*>(queue_.RemoveHead());
  current_ = entry->text;
  textColour_ = entry->textColour;
  backColour_ = entry->backColour;
  delete entryBrush_;
  entryBrush_ = new CBrush(entry->backColour);
  delete entry;
  offset_ = 0;
  Prepare();
  InvalidateAll();
}

void AlarmBar::Prepare() {
  barWidth_ = static_cast<SHORT>(InnerWidth());
  pause_ = kPauseTicks;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(TheSharedGdi().panelFont);
  textWidth_ = static_cast<SHORT>(dc.GetTextExtent(current_, current_.GetLength()).cx);
  dc.SelectObject(old);
  start_ = static_cast<SHORT>(std::max(0, (barWidth_ - textWidth_) / 2));
  tickerText_ = current_;
}

void AlarmBar::PaintTicker(CDC& dc, const CRect& client) {
  PaintFrame(dc, client);
  const CRect inner = InnerRect();
  dc.IntersectClipRect(&inner);
  if (entryBrush_) dc.FillRect(&inner, entryBrush_);
  CRect text = inner;
  text.left = inner.left + start_ + offset_;
  text.right = std::max<LONG>(text.right, text.left + textWidth_ + 1);
  PaintText(dc, tickerText_, text, DT_LEFT);
}

void AlarmBar::OnSize(UINT type, int cx, int cy) {
  TextPanel::OnSize(type, cx, cy);
  if (tickerText_.IsEmpty()) return;
  barWidth_ = static_cast<SHORT>(InnerWidth());
  if (barWidth_ < start_ + offset_) {
    start_ = barWidth_;
    offset_ = 0;
  }
  InvalidateAll();
}
