// Which 3-D common dialog object runs a common dialog window. The common dialogs' windows are not
// attached to their class-library objects, so OPENHOOK, which sees their messages, finds the object
// by the record that WM_INITDIALOG brings (the print dialog's setup dialog brings the same record).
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
