// "Severity": a named alarm level with a colour and the actions that run for every trap of it.
#pragma once

#include <vector>

#include "qvclassobject.h"
#include "severity_record.h"

namespace alertvoy {

inline constexpr char kSeverityClassName[] = "Severity";

class Severity : public QVLeaf {
 public:
  explicit Severity(DWORD classId) : QVLeaf(classId, 0) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

 private:
  // A stored name without its NUL ends at the field's last byte.
  void TakeRecord(const void* bytes);
  LRESULT SetActions(const void* list);

  SeverityRecord record_;
  std::vector<DWORD> actions_;
};

class SeverityClass : public QVClassObject {
 public:
  SeverityClass() : QVClassObject(0, kSeverityClassName) {}
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

// The default severity n (0, 1 or 2) of a first registration, with the actions the table names.
void CreateDefaultSeverity(DWORD severityClass, WORD n);

}  // namespace alertvoy
