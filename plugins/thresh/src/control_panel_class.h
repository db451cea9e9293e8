// ControlPanelClass: the class object of "ControlPanel". It makes the one control room (or loads it
// from an archive) and keeps the module's "About Object".
#pragma once

#include "qvclassobject.h"
#include "qvexport.h"
#include "windows.h"

namespace thresh {

class ControlPanelClass : public QVClassObject {
 public:
  ControlPanelClass(HICON icon, HMENU menu, DWORD helpObjectId, DWORD helpId);
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

  DWORD AboutObject() const { return aboutId_; }

 private:
  LRESULT Create();
  LRESULT Load(LPARAM archive, LPARAM number);

  HICON icon_;
  HMENU menu_;
  DWORD helpObjectId_;
  DWORD helpId_;
  DWORD aboutId_ = 0;
};

// Registers "ControlPanel" and, unless `restoring`, makes the control room; the class id, 0 when
// the class exists or cannot be registered.
DWORD RegisterControlPanelClass(WORD restoring);

}  // namespace thresh

QV_EXPORT LRESULT CONTROLPANELGATE(void* object, PARAMSTRUCT* ps);
