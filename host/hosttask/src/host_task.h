// The host task's life: the host classes and the plug-ins of the INI's list at the start, the
// message loop, and at WM_QUIT the plug-ins unloaded last-loaded first, then the host classes.
#pragma once

#include <vector>

#include "host_desktop.h"
#include "host_loop.h"
#include "plugin.h"

namespace hosttask {

class HostTask {
 public:
  // False when the host classes cannot be registered: nothing can be hosted then. The desktop
  // opens with `show` (SW_HIDE keeps the frame hidden, for tests).
  bool Start(HINSTANCE instance, int show);
  int Run() { return loop_.Run(); }
  void Stop();

 private:
  HostLoop loop_;
  hostdesktop::Desktop desktop_;
  std::vector<Plugin> plugins_;  // in load order, with those whose registration failed but which are still busy
};

}  // namespace hosttask
