// The module's warning boxes. A box is modal and pumps messages, so under a trap storm further
// trap events arrive while it is up; a warning whose help context names a box already up is not
// shown inside it but counted, and once that box is gone the operator is told once how many came.
#pragma once

#include <string>

#include "wintypes.h"

namespace alertvoy {

// QVMTOOLS' WARNINGMESSAGEEX with the module help id.
void Warn(DWORD helpContext, const std::string& text, WORD level);

}  // namespace alertvoy
