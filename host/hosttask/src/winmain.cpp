// TOLVEX: the host task. The desktop session starts it like any program; it hosts the plug-ins
// until WM_QUIT (or the session's end) and then unloads them.
#include "host_log.h"
#include "host_task.h"
#include "qvexport.h"
#include "windows.h"

QV_EXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show) {
  // The broker is one per session, and so is its host.
  if (previous) {
    hosttask::Problem("the host task runs already; this one ends");
    return 1;
  }
  hosttask::HostTask host;
  if (!host.Start(instance, show)) {
    host.Stop();
    return 1;
  }
  int code = host.Run();
  host.Stop();
  return code;
}
