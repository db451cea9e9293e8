// "AlertVoyager": the one trap manager object. It dispatches every trap event: it asks the event's
// trap agent whether the trap is enabled and which severity it has, tells the objects of the event's
// address that severity, and hands the event to the severity's actions and then to the trap's.
#pragma once

#include <vector>

#include "qvclassobject.h"
#include "severity_record.h"

struct TrapEvent;
struct TypedAddress;

namespace alertvoy {

inline constexpr char kAlertVoyagerClassName[] = "AlertVoyager";

class AlertVoyager : public QVLeaf {
 public:
  explicit AlertVoyager(DWORD classId) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // The severity list from the live "Severity" instances, each at the index of its record id.
  void RebuildSeverityList();
  void AddHostEntry();
  size_t SeverityCount() const { return severities_.size(); }

 private:
  LRESULT Dispatch(const TrapEvent& event);
  void AlarmAddressObjects(const TypedAddress& address, WORD severity);
  LRESULT DispatchActions(const TrapEvent& event, LPARAM eventPointer, WORD severity);
  // The slot's severity record; false when the index is outside the list, the slot is empty or the
  // severity does not answer.
  bool SeverityRecordAt(DWORD index, SeverityRecord& record);
  void OpenTrapDialog(LPARAM request);
  LRESULT ShowTrapBrowser(LPARAM address);

  std::vector<DWORD> severities_;  // "Severity" object per record id, 0 for an id no severity has
  WORD hostEntry_ = 0;
};

class AlertVoyagerClass : public QVClassObject {
 public:
  AlertVoyagerClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create();
  LRESULT LoadOne(LPARAM archiveId, LPARAM number);
};

}  // namespace alertvoy
