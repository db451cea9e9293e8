// What the NETWARD module keeps from its load to its unload: the registration of its classes with
// the icons, menu and accelerators of its language library and its help, the agent windows' line
// images while any window lives, and the host report manager its windows print through.
#pragma once

#include <string>

#include "plugin_registration.h"
#include "qvcoblist.h"

namespace netward {

struct ModuleState {
  PluginModule plugin;
  QVCObList lineImages;   // the 15 bitmap pairs, loaded while agent windows live
  int liveWindows = 0;
  DWORD agentClassId = 0;
  DWORD reportManagerId = 0;
  bool timerClassRegistered = false;  // "QV Timer Class" registered by this module  // the "SNMPReport" instance of "Report Manager", 0 until found
};

ModuleState& Module();

// Language text n of the module ("" when missing).
std::string Text(WORD number);
DWORD HelpObject();
DWORD HelpId();

// The module's language library name, the owner tag of its tool-bar bitmaps at the host.
inline constexpr char kBitmapOwner[] = "NETWARD$";
inline constexpr char kManagerClassName[] = "SNMP Manager";
inline constexpr char kReportClassName[] = "SNMPReport";

}  // namespace netward
