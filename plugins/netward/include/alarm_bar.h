// The alarm bar of the status line: a text panel that shows the engine's messages as a ticker.
// Each message is shown centred for 5 ticks of the timer service; a waiting message then takes its
// place, and the last one scrolls out to the left 10 pixels a tick before the steady text returns.
#pragma once

#include "afxcoll.h"
#include "text_panel.h"

class AlarmEntry : public CObject {
 public:
  AlarmEntry(LPCSTR text, COLORREF textColour, COLORREF backColour)
      : text(text), textColour(textColour), backColour(backColour) {}
  CString text;
  COLORREF textColour;
  COLORREF backColour;
};

class AlarmBar : public TextPanel {
 public:
  AlarmBar(LPCSTR text, CWnd* parent, UINT id, BOOL& created);
  ~AlarmBar() override;

  // Queues a message (at most 101 wait; more are dropped, as is one whose timer cannot start).
  void AddEntry(LPCSTR text, COLORREF backColour, COLORREF textColour);
  // One tick of the ticker (the timer service calls it through its timer user).
  static void OnTimerQue(LPARAM bar);
  void Tick();

  int Queued() const { return queue_.GetCount(); }
  const CString& Current() const { return current_; }
  SHORT Offset() const { return offset_; }
  SHORT Start() const { return start_; }
  BOOL Ticking() const { return timer_ != 0; }

 protected:
  void PaintTicker(CDC& dc, const CRect& client) override;
  void OnSize(UINT type, int cx, int cy) override;
  DECLARE_MESSAGE_MAP()

 private:
  void Prepare();

  CObList queue_{10};  // owned AlarmEntry objects
  DWORD timer_ = 0;
  DWORD timerUser_ = 0;
  DWORD timerUserClass_ = 0;
  CBrush* entryBrush_ = nullptr;
  CString current_;
  SHORT offset_ = 0;
  SHORT start_ = 0;
  SHORT textWidth_ = 0;
  SHORT barWidth_ = 0;
  SHORT pause_ = 0;
};
