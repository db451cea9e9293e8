// Warning boxes are modal and pump messages, so under a trap storm further events arrive while one
// is up, and each would open a box of its own inside it. The gate lets one box of a kind be up at a
// time: a warning of a kind whose box is up is counted, and once that box is gone the caller tells
// the operator once how many came meanwhile.
#pragma once

#include <functional>
#include <map>

#include "wintypes.h"

class WarningGate {
 public:
  // Runs `show` unless a box of `kind` is up (then the warning is only counted); after it, while
  // warnings of the kind came meanwhile, runs `more` with their number.
  void Warn(DWORD kind, const std::function<void()>& show, const std::function<void(DWORD)>& more);

 private:
  struct Kind {
    bool open = false;
    DWORD unshown = 0;
  };
  std::map<DWORD, Kind> kinds_;  // nodes stay put while other kinds come and go
};
