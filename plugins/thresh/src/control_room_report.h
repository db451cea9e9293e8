// "ControlRoomReport": the report objects the host's report manager prints the control room through.
// The control room fills the lines (message 175 with the line array and the options); the report
// measures them into pages and draws a page at a time into the printer DC.
#pragma once

#include <string>
#include <vector>

#include "qvclassobject.h"
#include "report_pages.h"

namespace thresh {

inline constexpr char kReportClassName[] = "ControlRoomReport";

class ControlRoomReport : public QVLeaf {
 public:
  explicit ControlRoomReport(DWORD classId);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  const std::vector<std::string>& Lines() const { return pages_.Lines(); }
  DWORD Options() const { return options_; }

  static constexpr size_t kTitleLength = reportmgr::ReportPages::kTitleLength;

 private:
  LRESULT Fill(DWORD source);
  LRESULT Measure(const BYTE* request, BYTE* answer);

  reportmgr::ReportPages pages_;
  DWORD options_ = 1;  // bit 0: every threshold (else the selected one)
  DWORD sourceId_ = 0;
};

class ControlRoomReportClass : public QVClassObject {
 public:
  ControlRoomReportClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

}  // namespace thresh

// 0 when the class exists, else the new class id.
QV_EXPORT DWORD REGISTERCLASSREPORT();
QV_EXPORT LRESULT REPORTGATE(void* object, PARAMSTRUCT* ps);
