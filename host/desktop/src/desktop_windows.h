// The window classes of the host desktop besides the frame.
#pragma once

#include "windows.h"

namespace hostdesktop {

// The MDI child class of the window objects' windows: their hook gives each its own procedure.
bool RegisterChildClass(HINSTANCE instance);
bool RegisterStatusClass(HINSTANCE instance);
bool RegisterTrapClass(HINSTANCE instance);
bool RegisterSheetClass(HINSTANCE instance);

}  // namespace hostdesktop
