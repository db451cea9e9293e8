// ThresholdObjectClass: the class object of "Threshold". It creates thresholds in the window the
// operator works in (and in the control room), loads them from archives and restarts them once the
// trap manager is there.
#pragma once

#include "qvclassobject.h"
#include "windows.h"

namespace thresh {

inline constexpr char kThresholdClassName[] = "Threshold";

class ThresholdObjectClass : public QVClassObject {
 public:
  ThresholdObjectClass(HICON icon, DWORD helpObjectId, DWORD helpId);
  ~ThresholdObjectClass() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create(DWORD variableId);
  LRESULT Load(LPARAM archive, LPARAM number);
  void Warn(WORD text, DWORD helpContext);

  HICON icon_;
  DWORD helpObjectId_;
  DWORD helpId_;
};

// Registers "Threshold"; fails when it exists, and (unless `restoring`) when the trap manager is
// missing, with a warning. The class id, 0 on failure.
DWORD RegisterThresholdClass(WORD restoring);

}  // namespace thresh
