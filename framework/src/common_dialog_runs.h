// Which 3-D common dialog object runs a common dialog window. The print dialog's setup dialog is a
// window of its own, not the one its class-library object is attached to, so OPENHOOK, which sees the
// messages of both, finds the object by the record that WM_INITDIALOG brings (both bring the same one).
#pragma once

#include <functional>

#include "wintypes.h"

namespace qv {

// For the time of a DoModal: windows that come up with `record` belong to `help`.
class CommonDialogRun {
 public:
  CommonDialogRun(const void* record, std::function<void()> help);
  ~CommonDialogRun();
  CommonDialogRun(const CommonDialogRun&) = delete;
  CommonDialogRun& operator=(const CommonDialogRun&) = delete;
};

}  // namespace qv
