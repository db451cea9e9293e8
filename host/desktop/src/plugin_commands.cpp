// The host's File menu commands that hand work to the plug-ins: a new agent window of the SNMP
// manager (the class asks for the address), and the active window's report through the report
// manager.
#include "gsend.h"
#include "host_desktop.h"
#include "hostobjects.h"
#include "object_directory.h"
#include "om_messages.h"
#include "report_manager.h"

namespace hostdesktop {

void Desktop::OpenAgent() {
  const DWORD manager = FindClass("SNMP Manager");
  if (!manager) {
    MessageBox(frame_, "The SNMP manager (NETWARD) is not loaded.", "Tolvex", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  GSend(0, manager, om::classobj::OM_CREATE);
}

void Desktop::PrintActive() {
  const HWND active = client_ ? static_cast<HWND>(SendMessage(client_, WM_MDIGETACTIVE, 0, 0)) : 0;
  const DWORD object = active ? hostobjects::HwndMapObject(active) : 0;
  if (!object) {
    MessageBox(frame_, "There is no window to print.", "Tolvex", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const reportmgr::PrintResult result = reportmgr::PrintWindowReport(object, frame_);
  if (!result.printed && !result.cancelled)
    MessageBox(frame_, "The window has no report, or it could not be printed.", "Tolvex", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace hostdesktop
