// "Viewer data support": the grid's source for one table. Every view message goes on to the table
// while the table lives; once it is gone (or its id names another object) the viewer answers as
// an empty table, so a grid never reaches a stale id.
#pragma once

#include "qvclassobject.h"

namespace gridview {

class ViewerSupport : public QVLeaf {
 public:
  ViewerSupport(DWORD classId, LPARAM table, LPARAM);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // The table while it lives, else 0.
  DWORD Table();
  bool Ok() const { return table_ != 0; }

 private:
  void Follow(DWORD table);

  DWORD table_ = 0;
  const void* tableObject_ = nullptr;  // what the broker held under the id when it was taken
};

class ViewerSupportClass : public QVClassObject {
 public:
  ViewerSupportClass();
  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
};

}  // namespace gridview
