// AgentView: the client window of an agent window. It lays the list manager box over the status
// line, owns the tree list model and the five operations of the request engine, and is their
// client. One operation runs at a time; its code routes every reply.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afxwin.h"
#include "operation_client.h"

class AgentWindow;
class CListManagerBox;
class SnmpCreateVariables;
class SnmpGetItems;
class SnmpNodeWalk;
class SnmpSetItem;
class SnmpSubtreeWalk;
class StatusLine;
class TreeEntry;
class TreeListModel;
class UserStat;

class AgentView : public CWnd, public OperationClient {
 public:
  // branches: the texts of the lines to expand again once the view stands (a restored desktop).
  AgentView(CObList* bitmaps, AgentWindow* agentWindow, UserStat* agent, WORD viewMode, LPCSTR rootText,
            std::vector<std::string> branches = {});
  ~AgentView() override;

  // The operations, then the window; FALSE when an operation or the window could not be made.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent);

  // Operation codes; the status line shows text 1559 + code while one runs.
  enum Operation : WORD {
    kIdle = 0, kNodeWalk = 1, kSubtreeWalk = 2, kGet = 3, kSetSending = 4, kFreeSelected = 5, kFreeAll = 6,
    kExpandSelected = 7, kCollapse = 8, kWalkDialog = 9, kVariables = 10, kSetEditing = 11, kGetToggle = 12,
    kSettingsDialog = 13, kOpenTable = 14, kReport = 15,
  };

  WORD ViewMode() const { return viewMode_; }
  WORD CurrentOperation() const { return operation_; }
  // The texts of the expanded lines, in the tree's order.
  std::vector<std::string> ExpandedBranches() const;
  // A copy of the root line's text, null when there is none.
  std::unique_ptr<std::string> RootText() const;
  void EndOperation(LPCSTR text, BOOL keepMenus);
  void ShowStatusText(LPCSTR text);
  TreeListModel* Tree() const { return treeList_.get(); }
  CListManagerBox* ListBox() const { return listBox_.get(); }
  StatusLine* Status() const { return statusLine_.get(); }

  // OperationClient
  void AddEntries(DWORD parentId, CObArray* entries) override;
  void NotifyDone(WORD post) override;
  void SetItemText(DWORD itemId, CString* text) override;
  void SelectNextItem(DWORD itemId) override;
  void GetSelectedItems() override;
  void GetCurrentItems() override;
  WORD EditItemWithList(WORD initialIndex, CStringArray* labels) override;
  WORD EditItem() override;
  void ShowMessage(LPCSTR text) override;
  void GetObjectArray(DWORD arrayId) override;
  LRESULT SubmitRequest(WORD cookie, void* block) override;
  WORD NextCookie() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnCreateView();
  void Layout();
  BOOL BeginOperation(WORD code, BOOL hourglass);
  void BeginExpand(int line, BOOL toggle);
  void OnReply(WORD cookie, HGLOBAL reply);
  void OnFailed(WORD cookie, DWORD status);
  void OnItems(CDWordArray* ids);
  void OnItem(TreeEntry* entry);
  void OnWalkDialog();
  void OnSettingsDialog();
  void OnOpenTable();
  LRESULT ReportStart(WPARAM mode);
  LRESULT ReportLine();
  LRESULT ReportEnd(WPARAM mode);
  void CollectReport();
  int FocusLine() const;
  // The next branch to expand again, while the view is idle.
  void RestoreNextBranch();

  std::vector<DWORD> reportIds_;
  std::vector<std::string> reportLines_;
  WORD reportMode_ = 0;
  WORD reportNext_ = 0;
  std::unique_ptr<StatusLine> statusLine_;
  std::unique_ptr<CListManagerBox> listBox_;
  std::unique_ptr<TreeListModel> treeList_;
  std::string rootText_;
  CObList* bitmaps_;
  std::unique_ptr<SnmpNodeWalk> nodeWalk_;
  std::unique_ptr<SnmpSubtreeWalk> subtreeWalk_;
  std::unique_ptr<SnmpGetItems> get_;
  std::unique_ptr<SnmpSetItem> set_;
  std::unique_ptr<SnmpCreateVariables> variables_;
  UserStat* agent_;
  AgentWindow* agentWindow_;
  WORD viewMode_;
  WORD operation_ = kIdle;
  WORD cookie_ = 0;
  WORD busy_ = 0;  // the hourglass was raised by the running operation
  std::vector<std::string> branches_;  // still to expand again, first first
};
