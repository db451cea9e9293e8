// One plug-in of the host task: its module, the sheet its registration made and the classes it
// registered, from LoadLibrary and QV_REGISTERDLL to its shut-down and FreeLibrary.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hubx.h"

namespace hosttask {

class HostLoop;

struct Plugin {
  std::string name;
  HINSTANCE module = 0;
  DWORD sheet = 0;             // QV_REGISTERDLL's answer; 0 when the registration failed
  std::vector<DWORD> classes;  // registered during QV_REGISTERDLL, in id order
};

// Loads and registers the plug-in (QV_REGISTERDLL with the restore flag: 1 when a desktop file is to be
// read, so the plug-in makes no instances of its own); nothing when it is missing, not a plug-in, or refused to load
// (each reported). A plug-in whose registration failed is kept too: what it left registered still
// has to be shut down before its code may go.
std::optional<Plugin> LoadPlugin(const std::string& name, WORD restore);

// Shuts the plug-in's classes down (their instances with them) through "Class ShutDown", turns the
// loop until they are gone and the module has no broker call in progress, destroys its sheet and
// frees the module, whose WEP KERNEL calls as the last reference goes. A plug-in still busy after
// that is reported and left loaded: its code must stay while the broker can reach it.
void UnloadPlugin(Plugin& plugin, HostLoop& loop);

}  // namespace hosttask
