// The host's report manager: class "Report Manager", one instance per kind of report (named for the
// plug-in's report class, "SNMPReport", "ControlRoomReport"), which makes the report objects; and the
// printing of a window object's report through the common Print dialog to the session's printer
// (GDI's PDF printer DC).
#pragma once

#include "hubx.h"
#include "om_messages.h"
#include "qvexport.h"
#include "windows.h"

namespace om::report_manager {
inline constexpr Message OM_RM_RESET = 36;      // instance: 1 (kept for the control room's call)
inline constexpr Message OM_RM_SET_LABEL = 37;  // instance, far text: the kind's label, the title of its reports
inline constexpr Message OM_RM_ANNOUNCE = 38;   // instance: the kind is ready; 1
// OM_CREATE (31) to the class: far name of the report class → a manager instance of that name.
// OM_CREATE (31) to an instance: a new report object of its class, titled with the label → its id.
}  // namespace om::report_manager

// What the report manager asks a window object to print (the window family's report messages).
namespace om::report_window {
inline constexpr Message OM_REPORT_MAKE = 107;     // 1 when the window made its report object
inline constexpr Message OM_REPORT_LAYOUT = 108;   // far {DC, width, height}, far layout record: 1
inline constexpr Message OM_REPORT_PAGE = 109;     // DC, far {column, page}: 1
inline constexpr Message OM_REPORT_END = 139;      // 0, 0: printed or cancelled
}  // namespace om::report_window

namespace reportmgr {

inline constexpr char kClassName[] = "Report Manager";
// The layout record a window fills at 108.
inline constexpr size_t kLayoutSize = 62;

// Registers the class unless it is registered: its id, 0 when it cannot be had.
DWORD RegisterReportManager();

struct PrintResult {
  bool printed = false;  // a document was written
  int pages = 0;
  bool cancelled = false;  // the operator cancelled the Print dialog
};
// Prints the report of the window object: it makes its report (107), the operator confirms the Print
// dialog, the pages are laid out (108) and printed one by one (109) into the dialog's printer DC,
// and the window is told the report ended (139) however it went.
PrintResult PrintWindowReport(DWORD windowObject, HWND owner);

}  // namespace reportmgr

QV_EXPORT LRESULT REPORTMANAGERGATE(void* object, PARAMSTRUCT* ps);
