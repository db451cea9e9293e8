/*
 * Gathers an agent window's lines and prints them as pages. Message 83 fills the line store in
 * pages_, 84 lays it out and 85 draws a page from it, so a print job needs them in that order. The
 * report mode goes to the agent window when collecting and is saved after the base object's data.
 * The class object at the end creates and loads the reports.
 */
#include "snmp_report.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "c3d_dialogs.h"
#include "farpool.h"
#include "object_directory.h"
#include "gsend.h"
#include "host_messages.h"
#include "module_state.h"
#include "netward_messages.h"
#include "netward_texts.h"
#include "om_messages.h"
#include "windows.h"

using namespace om::classobj;
namespace arc = om::archive;
namespace aw = om::agent_window;

namespace {

constexpr DescriptionRow kNoRows[] = {{DESC_END_TABLE, 0, 0}};

// "SET_REPORT": what the report prints (radios 1001-1003) and its title (edit 1000).
class SetReportDialog : public C3DModalDialog {
 public:
  SetReportDialog(CWnd* parent, BYTE mode, std::string title)
      : C3DModalDialog("SET_REPORT", parent, netward::HelpObject(), netward::HelpId(), help::kReportDialog),
        mode(mode),
        title(std::move(title)) {}
  BOOL OnInitDialog() override {
    const BOOL focus = C3DModalDialog::OnInitDialog();
    // Button ids follow the mode: mode 1 checks 1002, and anything above 2 checks 1003.
    CheckRadioButton(kFirst, kLast, kFirst + std::min<int>(mode, 2));
    ::SendDlgItemMessage(m_hWnd, kTitle, EM_LIMITTEXT, kTitleLimit, 0);
    SetDlgItemText(kTitle, title.c_str());
    return focus;
  }
  void OnOK() override {
    // The reverse mapping: button 1003 gives mode 2. With no button checked, mode keeps its value.
    for (int id = kFirst; id <= kLast; ++id)
      if (IsDlgButtonChecked(id)) mode = static_cast<BYTE>(id - kFirst);
    char text[kTitleLimit + 1] = "";
    GetDlgItemText(kTitle, text, sizeof text);
    title = text;
    C3DModalDialog::OnOK();
  }
  static constexpr int kTitle = 1000, kFirst = 1001, kLast = 1003, kTitleLimit = 1024;
  BYTE mode;
  std::string title;
};

}  // namespace

SnmpReportObject::SnmpReportObject(DWORD classId) : QVLeaf(classId, 0) {}

LRESULT SnmpReportObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_SAVE:
      return Store(static_cast<DWORD>(p1)) ? 1 : 0;
    case OM_LOAD:
      return Load(static_cast<DWORD>(p1)) ? 1 : 0;
    case OM_IS_PERSISTENT:
    case 37:
    case 38:
    case 39:
      return 1;
    case 33:
    case 34:
      return SettingsDialog(static_cast<HWND>(p1));
    case 35: {
      const auto other = static_cast<DWORD>(p2);
      if (!IsValidObjectId(other)) return -1;
      // Copies the mode of another report, which answers message 86 with its own reportMode_.
      reportMode_ = static_cast<BYTE>(Send(other, 86));
      return -2;
    }
    case 36:
      return -2;
    case 83:
      return Collect(static_cast<DWORD>(p1));
    case 84:
      return Layout(reinterpret_cast<const BYTE*>(p1), reinterpret_cast<BYTE*>(p2));
    case 85:
      return pages_.DrawPage(static_cast<HDC>(p1), reinterpret_cast<const BYTE*>(p2));
    case 86:
      return reportMode_;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

SHORT SnmpReportObject::Store(DWORD archiveId) {
  if (!QVLeaf::Store(archiveId)) return 0;
  // The archive answers 0 for success, which is turned into 1 here. The mode byte follows the base
  // data, and Load has to read in the same order.
  return Send(archiveId, arc::OM_ARC_WRITE_BYTE, reportMode_) == 0 ? 1 : 0;
}

SHORT SnmpReportObject::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
  BYTE mode = 0;
  if (Send(archiveId, arc::OM_ARC_READ_BYTE, reinterpret_cast<LPARAM>(&mode)) != 0) return 0;
  // A stored mode outside 0 to 2, such as 7, becomes 0, the whole tree. A failed read returns
  // earlier and leaves the old mode in place.
  reportMode_ = mode > 2 ? 0 : mode;
  return 1;
}

LRESULT SnmpReportObject::SettingsDialog(HWND parent) {
  SetReportDialog dialog(CWnd::FromHandle(parent), reportMode_, name_);
  if (dialog.DoModal() != IDOK) return 0;
  reportMode_ = dialog.mode;
  // The title is the object's name and is set through the object's own message. Cancelling the
  // dialog changes neither mode nor title.
  Send(objectId_, OM_SET_NAME, reinterpret_cast<LPARAM>(dialog.title.c_str()));
  return 1;
}

LRESULT SnmpReportObject::Collect(DWORD agentWindowId) {
  if (!IsValidObjectId(agentWindowId)) return 0;
  // Remembered because Layout later asks this window for its name.
  agentWindowId_ = agentWindowId;
  std::vector<std::string>& lines = pages_.Lines();
  // Emptied before the start message, so a window that refuses leaves an empty report and not the
  // lines of the previous one.
  lines.clear();
  if (Send(agentWindowId, aw::OM_AW_REPORT_START, reportMode_) == 0) return 0;
  // Lines are pulled one at a time until the window answers 0. Each is copied at once, so its
  // pointer is not needed after the next request.
  while (const auto* line = reinterpret_cast<const char*>(Send(agentWindowId, aw::OM_AW_REPORT_LINE)))
    lines.emplace_back(line);
  return 1;
}

LRESULT SnmpReportObject::Layout(const BYTE* page, BYTE* layout) {
  std::string title;
  // The answer is a global memory block that has to be freed here, after its text is copied.
  // Without a name the pages get an empty title.
  if (auto* name = reinterpret_cast<char*>(Send(agentWindowId_, OM_GET_NAME)); !IsNullObjectId(name)) {
    title = name;
    GLOBALFREEPOINTER(name);
  }
  return pages_.Layout(page, layout, title);
}

SnmpReportClass::SnmpReportClass() : QVClassObject(FindClass("QVLeaf"), netward::kReportClassName) {
  SetInstanceRows(kNoRows);
}

LRESULT SnmpReportClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_LOAD:
      return LoadInstance(new (std::nothrow) SnmpReportObject(objectId_), p1, p2);
    case OM_CREATE: {
      const DWORD id = CreateInstance(new (std::nothrow) SnmpReportObject(objectId_));
      // p1 is an optional name, set only once the instance exists; a failed creation returns 0.
      if (id && p1) Send(id, OM_SET_NAME, p1);
      return id;
    }
    case OM_CLASS_36:
      return 0;
    case OM_SAVE_INSTANCES:
      return 1;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}
