// The pair (help id, help context) that the host's help object shows help for. Boxes and dialogs
// set their own while they are up and put the previous pair back afterwards.
#pragma once

#include "wintypes.h"

struct HelpPair {
  DWORD helpId = 0;
  DWORD context = 0;
};

// The help object's current pair ((0, 0) without a help object or when it does not answer).
HelpPair GetHelpPair(DWORD helpObject);
// Nothing without a help object.
void SetHelpPair(DWORD helpObject, HelpPair pair);
