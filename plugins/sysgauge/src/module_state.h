// What SYSGAUGE keeps from LibMain to WEP: its instance, its help registration, its classes and
// the icon it hands to the host's "About Object".
#pragma once

#include <vector>

#include "windows.h"

namespace sysgauge {

struct ModuleState {
  HINSTANCE instance = 0;
  DWORD helpObject = 0;  // the "Help Manager Class" instance, 0 when none
  DWORD helpId = 0;
  std::vector<DWORD> classIds;
  HICON icon = 0;  // icon 1 of the language library, loaded at first use

  HICON Icon();
};

ModuleState& Module();

}  // namespace sysgauge
