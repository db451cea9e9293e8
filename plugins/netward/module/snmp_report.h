// The SNMP report: objects of class "SNMPReport" that the host's report manager prints an agent
// window's tree through, as lines of text laid out in pages.
#pragma once

#include <string>
#include <vector>

#include "qvclassobject.h"
#include "report_pages.h"

class SnmpReportObject : public QVLeaf {
 public:
  explicit SnmpReportObject(DWORD classId);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  BYTE ReportMode() const { return reportMode_; }
  const std::vector<std::string>& Lines() const { return pages_.Lines(); }

  static constexpr size_t kTitleLength = reportmgr::ReportPages::kTitleLength;

 private:
  LRESULT Collect(DWORD agentWindowId);
  LRESULT Layout(const BYTE* page, BYTE* layout);
  LRESULT SettingsDialog(HWND parent);

  BYTE reportMode_ = 0;  // 0 the whole tree, 1 the focus line's subtree, 2 the selected lines
  reportmgr::ReportPages pages_;
  DWORD agentWindowId_ = 0;
};

class SnmpReportClass : public QVClassObject {
 public:
  SnmpReportClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};
