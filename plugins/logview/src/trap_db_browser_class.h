// The "Trap Browser" class: one instance, the record manager started for it, the trap file checked at
// its registration, and the host's definition of the trap table.
#pragma once

#include "qvclassobject.h"

class TrapDBBrowserClass : public QVClassObject {
 public:
  TrapDBBrowserClass();
  ~TrapDBBrowserClass() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  // Display text, trap file check, base class "QVWindow"; 0 when the class cannot be used.
  BOOL Init();
  void CreateBrowserDefinition();
  // The record manager was started for this class and is stopped with it.
  void OwnRecordManager() { ownsRecordManager_ = TRUE; }

 private:
  DWORD CreateInstanceObject();
  void OpenOnRequest();
  DWORD definitionId_ = 0;
  DWORD hostClassId_ = 0;
  BOOL ownsRecordManager_ = FALSE;
};
