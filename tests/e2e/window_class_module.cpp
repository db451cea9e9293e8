// QVWINREG, a test plug-in of the trap database's session tests: it registers "QVWindow" as NETWARD
// does at its registration, so that LOGVIEW, loaded after it, finds its base class.
#include "hostobjects.h"
#include "qvwindow.h"

QV_EXPORT DWORD QV_REGISTERDLL(WORD) {
  const DWORD cls = REGISTERCLASSQVWINDOW();
  return IsValidObjectId(cls) ? CORE_CREATEDLLSHEETOBJECT(0, "Window Class") : 0;
}

QV_EXPORT int WEP(int) { return 1; }
