// The host's export that makes a plug-in's sheet object. The framework's registration calls it; the host's
// shared libraries (host/hostobjects) define it, and a plug-in links them.
#pragma once

#include "qvexport.h"
#include "wintypes.h"

// QVMTOOLS: a new sheet object for a plug-in module, shown under its display name; its id, or 0.
QV_EXPORT DWORD CORE_CREATEDLLSHEETOBJECT(HINSTANCE module, LPCSTR displayName);
