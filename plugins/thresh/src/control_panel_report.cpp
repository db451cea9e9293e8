// ControlPanel: the control-room report, made through the host's "Report Manager", and its lines.
#include "control_panel.h"
#include "gsend.h"
#include "host_messages.h"
#include "message_box.h"
#include "module_state.h"
#include "object_directory.h"
#include "report_lines.h"
#include "report_manager.h"
#include "thresh_messages.h"
#include "win_format.h"

namespace thresh {

namespace {
constexpr WORD kCaption = 3, kNoThresholds = 30, kOneThreshold = 31, kThresholdCount = 32;
constexpr DWORD kNoThresholdsHelp = 105;
constexpr WORD kFill = 83;
constexpr char kReportName[] = "ControlRoomReport";

// The header of several thresholds; a language text that does not take the count is not a format.
std::string CountLine(int count) {
  const std::string format = Text(kThresholdCount);
  if (win::FormatMatchesArgs<int>(format)) return win::Format(format.c_str(), count);
  return format + " " + std::to_string(count);
}
}  // namespace

// Finds or makes the report manager, replaces the previous report and has the new one fill itself,
// whose answer is returned. It gives 0 when there is nothing to report or an object cannot be had.
LRESULT ControlPanel::Report() {
  if (children_.empty()) {
    MessageBoxWithHelp(helpObjectId_, helpId_, kNoThresholdsHelp, 0, Text(kNoThresholds).c_str(),
                       Text(kCaption).c_str(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return 0;
  }
  // The remembered manager is used only while it still exists. After that a manager of the same
  // name is looked for before a new one is created, so repeated reports share one.
  if (!IsValidObjectId(reportManagerId_) || !Exists(reportManagerId_)) {
    reportManagerId_ = 0;
    const DWORD cls = FindClass(reportmgr::kClassName);
    if (!IsValidObjectId(cls)) return 0;
    DWORD manager = FindInstanceByName(reportmgr::kClassName, kReportName);
    if (!IsValidObjectId(manager)) {
      manager = static_cast<DWORD>(Send(cls, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(kReportName)));
      if (!IsValidObjectId(manager)) return 0;
      // Only a newly made manager is set up; one found by name is used as it stands.
      Send(manager, om::report_manager::OM_RM_RESET);
      Send(manager, om::report_manager::OM_RM_SET_LABEL, reinterpret_cast<LPARAM>("Threshold"));
      Send(manager, om::report_manager::OM_RM_ANNOUNCE);
    }
    reportManagerId_ = manager;
  }
  // One report object at a time: the one of the previous run goes, so reports do not pile up on the
  // desktop with every print.
  if (IsValidObjectId(reportId_) && Exists(reportId_)) ShutDownObject(reportId_);
  reportId_ = static_cast<DWORD>(Send(reportManagerId_, om::classobj::OM_CREATE));
  if (!IsValidObjectId(reportId_)) {
    // Cleared so that later layout and page messages answer 0 instead of going to an invalid id.
    reportId_ = 0;
    return 0;
  }
  return Send(reportId_, kFill);
}

std::string ControlPanel::PadColumns(const std::string& line) {
  const size_t tab = line.find('\t');
  if (tab == std::string::npos) return line;
  std::string label = line.substr(0, tab);
  // A label of 16 characters grows to 17, so at least one blank precedes the value; one of 20
  // grows to 35. Only the first tab is removed, and a line without a tab comes back unchanged.
  if (label.size() <= 16) label.resize(17, ' ');
  else if (label.size() <= 34) label.resize(35, ' ');
  return label + line.substr(tab + 1);
}

void ControlPanel::ReportLines(std::vector<std::string>& lines, DWORD options) {
  lines.clear();
  const size_t count = children_.size();
  lines.push_back(count == 1 ? Text(kOneThreshold) : CountLine(static_cast<int>(count)));
  auto linesOf = [&](DWORD threshold) {
    lines.emplace_back();
    Send(threshold, om::threshold::OM_REPORT_LINES, reinterpret_cast<LPARAM>(&lines), static_cast<LPARAM>(options));
  };
  // Bit 0 of the options asks for all thresholds, taken from the end of a copied child list;
  // without it only the selected one reports.
  if (options & 1) {
    const std::vector<Child> children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) linesOf(it->id);
  } else if (IsValidObjectId(current_)) {
    linesOf(current_);
  } else {
    // With nothing selected, the header is followed by one empty line.
    lines.emplace_back();
  }
  // Padding runs last so that it also covers the lines the thresholds put into the vector.
  for (std::string& line : lines) line = PadColumns(line);
}

}  // namespace thresh
