// The module's help registration, which the boxes of its objects show their help through. The
// plug-in's registration sets it; 0 and 0 (no help object) until then.
#pragma once

#include "wintypes.h"

namespace oidscope {
struct ModuleHelp {
  DWORD helpObject = 0;
  DWORD helpId = 0;
};
ModuleHelp& Help();
}  // namespace oidscope
