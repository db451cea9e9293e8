// The warning that tells the operator why the SNMP server could not be registered.
#pragma once

#include "wintypes.h"

// Shows language text `text` with its help context, in a message box owned by the host's main
// window, with the help of "Help Manager Class" registered for its duration.
void ShowRegistrationError(WORD text, DWORD helpContext);
