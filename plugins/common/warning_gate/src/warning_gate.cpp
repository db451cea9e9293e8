/*
 * Keeps the kind marked open through show and more, so nested calls only raise its count.
 */
#include "warning_gate.h"

void WarningGate::Warn(DWORD kind, const std::function<void()>& show, const std::function<void(DWORD)>& more) {
  Kind& k = kinds_[kind];
  if (k.open) {
    ++k.unshown;
    return;
  }
  k.open = true;
  show();
  while (k.unshown) {
    const DWORD n = k.unshown;
    k.unshown = 0;
    more(n);
  }
  k.open = false;
}
