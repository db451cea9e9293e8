// ThresholdObject ("Threshold"): watches one pollable variable, samples it every `period` seconds
// through the timer service, shows it as a gauge between `minimum` and `maximum` and hands each
// sample to its levels, which raise trap events at the trap manager.
#pragma once

#include <string>

#include "crossing.h"
#include "levels.h"
#include "qvwindow.h"
#include "typed_address.h"

namespace thresh {

// What the instrument shows, taken from a threshold for drawing.
struct InstrumentLook {
  std::string name;
  COLORREF background = 0x00FFFFFF;
  COLORREF foreground = 0;
  double fraction = 0;
  double lastValue = NO_VALUE;
  double minimum = 0, maximum = 100;
  bool checking = false;
  bool hasVariable = false;
  bool selected = false;
  COLORREF lamp = 0xFFFFFFFF;  // the alarm's colour, -1: no lamp
};

class ThresholdObject : public QVWindow {
 public:
  ThresholdObject(DWORD classId, HICON icon, DWORD helpObjectId, DWORD helpId, DWORD variableId);
  ~ThresholdObject() override;

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  double TakeSample(BOOL restart);
  double UpdateGauges(BOOL redraw);
  // Samples once and starts the periodic timer; 1 when the timer service took it.
  BOOL Restart(BOOL redraw);
  LRESULT OnTimerTick();
  void RemoveTimers();
  // The command of the range steps (0x8014 to 0x8017): 1 when stepped.
  LRESULT StepRange(WORD command);
  // The settings of the customize dialog; 0 when one is refused (period 1 to 60 s, finite numbers,
  // minimum below maximum).
  BOOL ApplySettings(WORD period, WORD deltaMode, COLORREF background, COLORREF foreground, double minimum,
                     double maximum);

  // The customize dialog (message 94): 1 when accepted and applied; 0 when cancelled or not shown
  // (MUSCROLL.DLL missing, or a customize dialog already open).
  LRESULT Customize();
  // Message 175: the variable is watched once the customize dialog accepts it (1); refused or
  // cancelled, it is shut down and the threshold keeps its own (0). An invalid id changes nothing.
  LRESULT AttachVariable(DWORD variableId);

  InstrumentLook Look(DWORD containerId);
  // The instrument in the control room's cell; 0 when it could not be drawn.
  LRESULT PaintInstrument();

  LevelList& Levels() { return levels_; }
  DWORD VariableId() const { return variableId_; }
  void SetVariableId(DWORD id) { variableId_ = id; }
  double LastValue() const { return lastValue_; }
  double CurrentValue() const { return currentValue_; }
  double DeltaValue() const { return deltaValue_; }
  double Fraction() const { return fraction_; }
  bool Checking() const { return checking_ != 0; }
  SHORT Period() const { return period_; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  WORD DeltaMode() const { return deltaMode_; }
  COLORREF Background() const { return background_; }
  COLORREF Foreground() const { return foreground_; }
  bool HasAddress() const { return hasAddress_ != 0; }
  const TypedAddress& Address() const { return address_; }

 private:
  LRESULT QueryClose(DWORD senderId, LPARAM p1, LPARAM p2);
  LRESULT DrawIcon(DWORD containerId);
  LRESULT HitTest(DWORD containerId, const POINT* point);
  LRESULT CellRect(DWORD containerId, RECT* rect);
  void ShowTrapHistory();
  LRESULT OpenAddress();
  std::string VariableName();
  bool CellIn(DWORD containerId, RECT& cell);
  bool IsControlRoom(DWORD containerId) const;
  void DrawBar(DWORD containerId);
  LRESULT Rename(DWORD senderId, LPARAM name, LPARAM p2);

  DWORD variableId_ = 0;
  DWORD timerId_ = 0;
  WORD dialogOpen_ = 0;
  WORD sampling_ = 0;
  SHORT period_ = 5;
  WORD deltaCountdown_ = 0;
  WORD deltaMode_ = 1;
  WORD checking_ = 0;
  COLORREF background_ = 0x00FFFFFF;
  COLORREF foreground_ = 0;
  double lastValue_ = NO_VALUE;
  double currentValue_ = NO_VALUE;
  double deltaValue_ = NO_VALUE;
  double minimum_ = 0.0;
  double maximum_ = 100.0;
  LevelList levels_;
  WORD hasAddress_ = 0;
  TypedAddress address_;
  double fraction_ = 0;
  bool destroying_ = false;
  bool destroyAfterDialog_ = false;  // destroyed while its dialog ran: done once the dialog is closed
};

// One decimal step of a value: the power of ten below its magnitude (1 for values under 10).
double StepUp(double value);
double StepDown(double value);

// The INI defaults of a new threshold ([Threshold] in the product INI file), each validated.
struct ThresholdDefaults {
  SHORT period = 5;
  WORD deltaMode = 1;
  COLORREF background = 0x00FFFFFF;
  COLORREF foreground = 0;
  double minimum = 0.0;
  double maximum = 100.0;
};
ThresholdDefaults ReadThresholdDefaults();

}  // namespace thresh
