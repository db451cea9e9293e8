// The "Trap Browser" object: the one way other plug-ins reach the trap database. It drives the host's
// database browser and writes traps through the host's "ID DB Phys Object" "Traps".
#pragma once

#include "qvleaf.h"

class TrapDBBrowser : public QVLeaf {
 public:
  explicit TrapDBBrowser(DWORD classId) : QVLeaf(classId, 0) {}
  ~TrapDBBrowser() override;
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  // Once, after the class made the instance: the host class "Tolvex" and the window collection.
  BOOL SetHost(DWORD hostClassId);

  DWORD OpenWindow(LPARAM p1, BOOL keep);
  BOOL AppendTrap(const BYTE* record, WORD flags);
  BOOL SelectAddress(const BYTE* address, WORD flags);
  DWORD WindowCollection() const { return windowCollectionId_; }
  DWORD SelectionId() const { return selectionId_; }

 private:
  BOOL EnsureWindowCollection();
  BOOL FindPhysObject();
  BOOL FindBrowserSupport();
  BOOL FindBrowserObject();
  void CloseWindowCollection();
  void AfterRequest(WORD flags);
  LRESULT ToHost(WORD message, LPARAM p1 = 0);

  DWORD windowCollectionId_ = 0;
  DWORD browserObjectId_ = 0;
  DWORD physObjectId_ = 0;
  DWORD browserSupportId_ = 0;
  DWORD selectionId_ = 0;
  DWORD hostClassId_ = 0;
};
