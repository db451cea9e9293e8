// What EVTSINK keeps between its exports: its instance, its one trap maintainer, and the "SNMP
// Traps" trap agent whose table it keeps in step with the MIB.
#pragma once

#include <string>

#include "wintypes.h"

namespace evtsink {

inline constexpr char kMaintainerClassName[] = "SNMP Trap Maintainer";
inline constexpr char kAgentName[] = "SNMP Traps";
// The module whose language library holds the trap table, and the table's resource name.
inline constexpr char kTableModule[] = "EVTSINK$";
inline constexpr char kTableResource[] = "TrapTable";
// The entry of the table (from the library's "TrapTable") under which the enterprise traps that the
// MIB does not know arrive; the MIB's traps have the ids 1 to their number.
inline constexpr DWORD kUnknownTrapId = 0xFFFF;

class EvtSinkAgentObject;

struct ModuleState {
  HINSTANCE instance = 0;
  DWORD classId = 0;
  EvtSinkAgentObject* maintainer = nullptr;  // the one instance
  DWORD maintainerId = 0;
  DWORD trapAgentId = 0;
  bool lookUpTrapAgent = false;  // after a restore the agent comes back from the host's archive
};

ModuleState& Module();
std::string Text(WORD number);

// Makes the "SNMP Traps" agent (restore flag 0) or marks it to be found by name (restore flag set).
BOOL CreateTrapAgent(WORD restore);
// The agent's id, found by name first when marked; 0 when there is none.
DWORD GetTrapAgentId();

// The registration error box (texts 260 and 261 are its help title and caption).
void ShowRegistrationError(WORD text, DWORD helpContext);
// A warning box with help owner "NETWARD" registered for it; under a storm, one box of a kind at a time.
void Warn(WORD text, DWORD helpContext);

}  // namespace evtsink
