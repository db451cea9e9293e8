#include "module_help.h"

namespace oidscope {
ModuleHelp& Help() {
  static ModuleHelp help;
  return help;
}
}  // namespace oidscope
