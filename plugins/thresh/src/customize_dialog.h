// "CUSTOMIZETHRESHOLD": the operator sets a threshold up (variable, name, period, delta mode,
// colours, range, the lost-value trap and the levels) with a live preview of gauge and markers.
// The dialog works on a copy of the threshold's settings; the threshold applies it on OK.
#pragma once

#include <string>

#include "levels.h"
#include "wintypes.h"

class CWnd;

namespace thresh {

// The working values of one customize dialog: the threshold's settings, as the dialog leaves them.
struct CustomizeValues {
  DWORD variableId = 0;
  SHORT period = 5;
  WORD deltaMode = 1;
  LevelList* levels = nullptr;  // the threshold's own: level edits act at once
  COLORREF background = 0x00FFFFFF;
  COLORREF foreground = 0;
  double minimum = 0.0;
  double maximum = 100.0;
  std::string name;  // at most kNameLimit characters
};

inline constexpr int kNameLimit = 100;

// Runs the dialog over `values` with the threshold's current and delta value (shown only); IDOK
// when accepted (values changed, the INI defaults written), IDCANCEL or -1 otherwise.
int RunCustomizeDialog(CWnd* parent, CustomizeValues& values, double current, double delta);

}  // namespace thresh
