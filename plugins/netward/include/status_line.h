// The 20-pixel strip under an agent view's list: a light grey child window with the alarm bar and,
// at its right end, an hourglass that turns while operations run (nested ones keep it turning).
#pragma once

#include "afxwin.h"

class AlarmBar;

class StatusLine : public CWnd {
 public:
  // bitmaps: the module's line images, pairs 0 to 5 the hourglass frames (not owned).
  explicit StatusLine(CObList* bitmaps);
  ~StatusLine() override;

  // The window (class style: redrawn on size changes; the grey brush as background).
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent);
  AlarmBar* GetAlarmBar() const { return alarmBar_; }

  // An operation begins (on) or ends (off).
  void SetBusy(BOOL on);
  // The next hourglass frame (the timer service calls it through its timer user).
  static void RotationGlass(LPARAM line);
  void NextFrame();

  WORD Frame() const { return frame_; }
  WORD BusyCount() const { return busyCount_; }
  BOOL Running() const { return running_; }

 protected:
  int OnCreate(LPCREATESTRUCT create) override;
  void OnSize(UINT type, int cx, int cy) override;
  DECLARE_MESSAGE_MAP()

 private:
  CObList* bitmaps_;
  WORD frame_ = 0;
  WORD busyCount_ = 0;
  DWORD timer_ = 0;
  WORD running_ = 0;
  CBrush* background_ = nullptr;
  CString className_;
  AlarmBar* alarmBar_ = nullptr;
  DWORD timerUser_ = 0;
  DWORD timerUserClass_ = 0;
};
