// AgentManagerClass: the class object "SNMP Manager". It opens agent windows on an address the
// operator types, on an address another component names, or from an archive, and answers which of
// its windows show an address.
#pragma once

#include "qvclassobject.h"

class AgentWindow;

class AgentManagerClass : public QVClassObject {
 public:
  AgentManagerClass(HICON iconPlain, HICON iconAlt, HMENU menu, HACCEL accelerators);

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  // After the class's registration: the host's "Cube Entity" and "About Object" for it.
  void CreateCubeEntity();
  void CreateAboutObject();

  static constexpr DWORD kVersion = 0x10002;

 private:
  LRESULT CreateAgent();
  LRESULT OpenAgent(DWORD address, DWORD flags);
  LRESULT LoadAgent(DWORD archiveId, DWORD number);
  LRESULT FindAgentWindows(const void* address);
  LRESULT DestroyClass(DWORD senderId, LPARAM p1, LPARAM p2);
  AgentWindow* NewWindow(LPCSTR agentName, DWORD address, WORD altIcon);
  void HookAddressClass();

  DWORD cubeEntityId_ = 0;
  DWORD aboutId_ = 0;
  WORD addressHooked_ = 0;
  HICON iconPlain_;
  HICON iconAlt_;
  HMENU menu_;
  HACCEL accelerators_;
};
