// The plug-ins the host task loads: TOLVEX20.INI [Plugins] Load, module names separated by commas
// or blanks, loaded in the order given. Without the key the system's plug-ins are loaded; an empty
// value loads none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hosttask {

// Each plug-in finds at registration what the ones before it registered: PORTKEEP needs only the
// transport program's window; ALERTVOY makes the "Trap Agent" class and the trap manager that
// EVTSINK and THRESH look up; NETWARD registers "QVWindow", the base LOGVIEW looks up by name;
// OIDSCOPE brings the "QVVariable" family that SYSGAUGE derives from.
inline constexpr const char* kDefaultPlugins = "PORTKEEP ALERTVOY EVTSINK NETWARD OIDSCOPE LOGVIEW THRESH SYSGAUGE";

struct PluginList {
  std::vector<std::string> names;     // upper case, without ".DLL", each once
  std::vector<std::string> problems;  // entries refused, one message each
};

// Only plain module names are taken (at most 8 letters, digits, '_' or '$', optionally ending in
// ".DLL"), so the INI cannot make the host load a file from outside the module path.
PluginList ParsePluginList(std::string_view value);

// The list from the INI file in the Windows directory.
PluginList ReadPluginList();

}  // namespace hosttask
