// The hooks GDI installs (SetGdiHooks), read by GetFreeSystemResources and the handle report.
#pragma once

#include "win_session.h"

namespace win {
GdiHooks& TheGdiHooks();
}  // namespace win
