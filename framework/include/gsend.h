// Broker calls of module code that has no object of its own. They are counted, so the host can
// ask whether the module is ready to be freed.
#pragma once

#include "hubx.h"
#include "qvexport.h"

LRESULT GSend(DWORD senderId, DWORD receiverId, WORD message, LPARAM p1 = 0, LPARAM p2 = 0);
LRESULT GPost(DWORD senderId, DWORD receiverId, WORD message, LPARAM p1 = 0, LPARAM p2 = 0);

// 1 when none of this module's GSend and GPost calls is in progress and no object of the module
// waits for its deletion from the message loop (the module's code must stay loaded for it).
QV_EXPORT WORD __GSENDPOST_READYTOFREE(void);

namespace qv {
// One broker call through a fresh PARAMSTRUCT: a send (freed afterwards) or a post (freed by the
// broker). -1 when the broker has no structure.
LRESULT BrokerCall(bool post, DWORD senderId, DWORD receiverId, WORD message, LPARAM p1, LPARAM p2);

// Counts the module's objects whose deletion waits for the message loop.
void DeletionQueued();
void DeletionDone();
}  // namespace qv
