#include "plugin.h"

#include <algorithm>

#include "gsend.h"
#include "host_log.h"
#include "host_loop.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"
#include "windows.h"

namespace hosttask {

namespace {

// A class held by "Class ShutDown" gets a retry each turn; this many turns is ample for one whose
// instances only had a send of their own in progress.
constexpr int kShutDownTurns = 10000;

// Some plug-ins take a 16-bit restore flag (non-zero: the instances come from a desktop archive),
// the others nothing; the flag travels in a register, which those never read. This host restores
// no desktop yet, so every plug-in makes its instances: 0.
using RegisterProc = DWORD (*)(WORD restore);
using ReadyProc = WORD (*)();

// GetProcAddress answers a generic procedure; the export's own type is restored through void*.
template <typename Proc>
Proc Export(HINSTANCE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::vector<DWORD> RegisteredClasses() {
  std::vector<DWORD> ids;
  for (DWORD id = HUBX_FIRST_CLASS_ID; id < 0xFFFF; ++id)
    if (hubx::IdInUse(id)) ids.push_back(id);
  return ids;
}

std::string LoadError(HINSTANCE code) {
  switch (code) {
    case 2: return "not found on the module path";
    case 11: return "not a module, or its resources are damaged";
    case 20: return "its start-up refused to load (a missing language library, for one)";
    default: return "cannot be loaded (code " + std::to_string(code) + ")";
  }
}

}  // namespace

std::optional<Plugin> LoadPlugin(const std::string& name, WORD restore) {
  Trace("loading " + name);
  HINSTANCE module = LoadLibrary(name.c_str());
  if (module <= 32) {
    Problem(name + ": " + LoadError(module) + "; skipped");
    return std::nullopt;
  }
  auto registerDll = Export<RegisterProc>(module, "QV_REGISTERDLL");
  if (!registerDll) {
    Problem(name + ": not a plug-in (no QV_REGISTERDLL); skipped");
    FreeLibrary(module);
    return std::nullopt;
  }
  Plugin plugin;
  plugin.name = name;
  plugin.module = module;
  std::vector<DWORD> before = RegisteredClasses();
  DWORD sheet = registerDll(restore);
  std::vector<DWORD> after = RegisteredClasses();
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(plugin.classes));
  if (IsValidObjectId(sheet)) {
    plugin.sheet = sheet;
    Trace(name + ": registered, sheet " + std::to_string(sheet) + ", " + std::to_string(plugin.classes.size()) +
          " classes");
  } else {
    Problem(name + ": registration failed; skipped");
  }
  return plugin;
}

void UnloadPlugin(Plugin& p, HostLoop& loop) {
  // Last registered first: a class may rely on the ones its plug-in registered before it.
  for (auto it = p.classes.rbegin(); it != p.classes.rend(); ++it)
    if (hubx::IdInUse(*it)) ShutDownObject(*it);
  auto ready = Export<ReadyProc>(p.module, "__GSENDPOST_READYTOFREE");
  bool gone = loop.RunUntil(
      [&] {
        return std::none_of(p.classes.begin(), p.classes.end(), [](DWORD id) { return hubx::IdInUse(id); }) &&
               (!ready || ready() == 1);
      },
      kShutDownTurns);
  if (p.sheet && hubx::IdInUse(p.sheet)) GSend(0, p.sheet, om::object::OM_DESTROY);
  if (!gone) {
    Problem(p.name + ": still busy after its shut-down; left loaded until the session ends");
    return;
  }
  Trace(p.name + ": classes shut down");
  FreeLibrary(p.module);
  p.module = 0;
  Trace(p.name + ": unloaded");
}

}  // namespace hosttask
