// The class object of "SNMP browser" (base class "QVWindow"): makes a table's window when the table
// asks, loads windows, and names the windows that show an address to the host class "IP Address".
#pragma once

#include "qvclassobject.h"

class BrowserQVWinClass : public QVClassObject {
 public:
  BrowserQVWinClass(DWORD baseClassId, HICON icon, HMENU menu, HACCEL accelerators);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;

 private:
  LRESULT Create(DWORD senderId, LPARAM table, LPARAM creatable);
  LRESULT Load(LPARAM archive, LPARAM number);
  LRESULT FindWindows(LPARAM address);
  void RegisterWithAddressClass();

  HICON icon_;
  HMENU menu_;
  HACCEL accelerators_;
  bool addressRegistered_ = false;
};

// The id of "SNMP browser": the registered one, or the class registered now; not valid on failure
// (the answer of the "QVWindow" look-up when that class is missing).
DWORD RegisterClassBrowserQVWin(HICON icon, HMENU menu, HACCEL accelerators);
