// AgentWindow: the window object of one managed SNMP agent. Its MDI child holds the agent view
// with the MIB tree; the object keeps what outlives that child: the agent record, its address, the
// link to the "SNMP Server", the MIB, the watchdog over the request in flight and the report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afxcoll.h"
#include "toolbar_frame.h"
#include "typed_address.h"

class AgentView;
class MibAccess;
class UserStat;

class AgentWindow : public ToolBarFrame {
 public:
  // address: the agent's IPv4 address, 4 bytes in packet order. agentName null: the agent record
  // comes from the archive (Load). ok is set to 1 when the window could be made.
  AgentWindow(LPCSTR rootName, LPCSTR agentName, DWORD address, WORD altIcon, HACCEL accelerators, HMENU menu,
              HICON iconAlt, HICON iconPlain, DWORD classId, WORD& ok);
  ~AgentWindow() override;

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;
  LRESULT WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) override;

  // After registration (by the class): the connection object the window belongs to, watched.
  void WatchOrigin(BOOL loaded);
  // The tool bar of the window's commands; fromAddress: the window was opened on an address.
  LRESULT CreateToolBar(WORD fromAddress);
  // Starts the watchdog's periodic tick at the timer object, in the window's name.
  void StartWatchdog();

  // For the view.
  LRESULT SubmitRequest(WORD cookie, void* block);
  void DeliverVariables(DWORD arrayId);
  BOOL StartDrag(WORD manySelected);
  void OpenTable(LPCSTR text, HGLOBAL agentRecord);
  void ServerClosed();
  void UpdateMenus(WORD enable);
  UserStat* Agent() const { return agent_.get(); }
  DWORD OriginId() const { return originId_; }
  WORD ViewMode() const { return viewMode_; }
  const TypedAddress& Address() const { return address_; }
  AgentView* View() const { return view_; }
  BOOL RequestPending() const { return requestPending_; }
  WORD PendingCookie() const { return pendingCookie_; }
  DWORD ServerId() const { return serverId_; }
  WORD Active() const { return active_; }

  // The module-wide line images of the agent windows (loaded while any window lives).
  static CObList* LineImages();

 private:
  LRESULT OnCommand(WORD command);
  LRESULT CheckOrigin();
  LRESULT CheckWatchdog();
  DWORD ConnectServer();
  void DisconnectServer();
  LRESULT LoadMib();
  LRESULT MakeReport();
  void RenameDialog();
  void ShowTrapBrowser();
  void FillAddress();
  void PostToView(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendToView(UINT message, WPARAM wParam, LPARAM lParam);
  void EndViewOperation(WORD textNumber);
  // The window's name, or its agent's, as a box caption.
  std::string Caption() const;
  // How long the request out may take in the transport: its time-out times its tries, and at
  // least the watchdog's minute.
  DWORD WatchdogLimit() const;

  HMENU submenus_[3] = {0, 0, 0};
  HICON iconPlain_;
  HICON iconAlt_;
  std::unique_ptr<UserStat> agent_;
  WORD active_ = 0;
  WORD mdiActive_ = 0;
  WORD menuEnabled_ = 1;
  WORD userWord_ = 1;
  WORD altIcon_;
  AgentView* view_ = nullptr;
  std::string rootName_;
  std::vector<std::string> branches_;  // the expanded lines while no view exists
  WORD viewShown_ = 0;
  WORD viewMode_ = 1;
  DWORD originId_ = 0;
  DWORD variableTarget_ = 0;
  DWORD serverId_ = 0;
  DWORD reportId_ = 0;
  std::unique_ptr<MibAccess> mib_;
  WORD requestPending_ = 0;
  DWORD submitTick_ = 0;
  WORD pendingCookie_ = 0;
  TypedAddress address_;
  // Objects the window made for others (variable arrays, a drag's entity, its report): the only
  // ones its discard messages destroy.
  std::vector<DWORD> ownObjects_;
  bool OwnObject(DWORD id) const;
  void ForgetObject(DWORD id);
  void DestroyReport();
};
