// Accelerator tables: LoadAccelerators keeps the decoded table under a 16-bit handle; the matching rule
// is here so that TranslateAccelerator only has to supply the key and the shift states.
#pragma once

#include <vector>

#include "win_resource_layouts.h"
#include "wintypes.h"

namespace win::user {

struct AccelKey {
  bool virtualKey;  // WM_KEYDOWN / WM_SYSKEYDOWN (true) or WM_CHAR / WM_SYSCHAR (false)
  bool sys;         // the WM_SYS... form, that is with Alt
  UINT key;         // virtual key or character code
  bool shift, ctrl;
};

// The command of the first entry that matches, or -1. Virtual-key entries need exactly their
// Shift, Ctrl and Alt; character entries match the character code, and Alt only when they ask for it.
int MatchAccelerator(const std::vector<res::Accelerator>& table, const AccelKey& in);

const std::vector<res::Accelerator>* AcceleratorTable(HACCEL accel);

}  // namespace win::user
