// QVMTOOLS' warning boxes: what a plug-in shows when something it needs is missing or broken.
// The box is owned by the host's main window (task-modal while there is none); the level picks
// icon and caption. WARNINGMESSAGEEX holds the module's help pair at the "Help Manager Class"
// object while the box is up, so the operator's F1 opens the help of that message.
#pragma once

#include "qvexport.h"
#include "wintypes.h"

// Levels: 0 information, 1 warning, 2 and above error.
QV_EXPORT int WARNINGMESSAGE(WORD level, LPCSTR text);
QV_EXPORT int WARNINGMESSAGEEX(DWORD helpId, DWORD helpContext, LPCSTR text, WORD level);
// A fault of the plug-in itself: the module's tag, a code naming the place, and a text.
QV_EXPORT int INTERNALERROR(LPCSTR moduleTag, DWORD code, LPCSTR text);
