// What ALERTVOY keeps between its exports: its instance and the module help id that every box and
// dialog of the module passes.
#pragma once

#include <string>

#include "wintypes.h"

namespace alertvoy {

struct ModuleState {
  HINSTANCE instance = 0;
  DWORD helpId = 0;  // the "Help Manager Class" reply to OM_HELP_REGISTER; 0 when unregistered
};

ModuleState& Module();

// A language text of the module's library, "" when it is missing.
std::string Text(WORD number);

}  // namespace alertvoy
