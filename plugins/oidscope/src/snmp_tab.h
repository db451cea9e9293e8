// "SNMP TAB": one conceptual SNMP table of one agent as a grid. It finds the columns in the MIB,
// the rows by walking the agent, the values row by row, and then keeps every row current through
// "SNMP GETS" pollers; the host's grid viewer asks it for rows, cells, titles and colours.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "afx.h"
#include "host_messages.h"
#include "mib_access.h"
#include "qvleaf.h"
#include "snmp_req.h"
#include "tab_states.h"
#include "typed_address.h"
#include "user_stat.h"

class SnmpTabObject : public QVLeaf {
 public:
  using Arcs = std::vector<DWORD>;

  static constexpr size_t kTextBufferSize = 1024;
  static constexpr WORD kMaxArcs = 256;
  static constexpr DWORD kNoColour = 0x80000000u;
  static constexpr size_t kColours = 8;

  // With settings (the stored UserStat, freed here) for a new table; without for one to be loaded.
  // Ok() tells whether the MIB could be loaded and the settings read.
  SnmpTabObject(DWORD classId, HGLOBAL settings, const char* rootText);
  ~SnmpTabObject() override;
  bool Ok() const { return ok_; }

  LRESULT OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) override;
  SHORT Store(DWORD archiveId) override;
  SHORT Load(DWORD archiveId) override;

  // Creation, after registration: finds the columns (false without), then the context object,
  // the watchdog and the row discovery.
  bool FindColumns();
  void Start(DWORD creator, bool takeCurrentObject);
  // After a load: the watchdog and the watch of the loaded context object.
  void StartLoaded();

  // What the tests look at.
  TabState State() const { return state_; }
  const std::vector<Arcs>& Rows() const { return rows_; }
  const Arcs& Columns() const { return columns_; }
  const Arcs& Entry() const { return entry_; }
  DWORD PollerOf(size_t row, size_t column) const { return cellPollers_.at(column + row * columns_.size()); }
  DWORD StatusOf(size_t row, size_t column) const { return cellStatus_.at(column + row * columns_.size()); }
  const UserStat* Settings() const { return settings_.get(); }
  HWND Editor() const { return editor_; }
  WORD NewRowLines() const { return newRowLines_; }

 private:
  // The state machine (tab_states.h): false when the event does not apply in the current state.
  bool Go(TabEvent event);
  WORD Mode() const;
  void SetIdle(bool idle);

  // Discovery.
  void StartDiscovery();
  void OnDiscoveryReply(const SnmpReq& reply);
  LRESULT RowsDone(bool ended, WORD status);
  // The value sweep.
  void SweepRow(size_t row);
  void SendRowRequest();
  void OnSweepReply(const SnmpReq& reply);
  void SweepFailed(WORD status);
  void MarkRow(WORD status);
  void NextRequestColumns();
  bool MakeRowPoller(const SnmpReq& request);
  LRESULT SweepDone(bool ok);
  LRESULT SweepPause();
  LRESULT PollTick();
  LRESULT Refresh();
  void ShowStatus(WORD status);
  bool Reset(bool force);
  void CloseSelf();
  void TellCreator(WORD created, bool post);
  void RestartTimers();
  // Requests.
  std::unique_ptr<SnmpReq> NewRequest(WORD pduType, const std::vector<Arcs>& names) const;
  bool Submit(SnmpReq& request);
  void ErrorBox(WORD status);
  void Box(WORD text, DWORD helpContext);
  void BoxText(const char* text, DWORD helpContext);
  LRESULT OnReply(LPARAM cookie, void* block);
  LRESULT OnFailed(LPARAM cookie, WORD status);
  LRESULT Watchdog();
  LRESULT StateChanged(LPARAM state);
  void Watch(bool fresh, bool takeCurrentObject);
  // The viewer.
  LRESULT CellText(WORD column);
  LRESULT ColumnTitle(WORD column);
  LRESULT Colour(WORD kind, DWORD* row);
  LRESULT ViewStart();
  LRESULT SetMode(LPARAM mode);
  LRESULT SetSettings(LPARAM handle);
  LRESULT ReturnText(const std::string& text);
  // Editing (tab_edit.cpp).
  LRESULT BeginEdit(const om::view::BeginEdit* request);
  LRESULT CancelEdit();
  LRESULT EditDone(WORD commit);
  void OnSetReply(const SnmpReq& reply);
  void SetFailed(WORD status);
  LRESULT AddLine();
  LRESULT DropLine();
  LRESULT CreateRow();
  bool EditGuard() const;
  void EndEditMode();
  void CloseEditor(bool commit, bool deferred);
  void Repaint();
  Arcs ColumnOid(WORD column) const;
  std::vector<std::string> Labels(const Arcs& column);
  bool IndexArcs(const SnmpVar& value, const Arcs& column, Arcs* out);
  // Helpers.
  std::vector<DWORD> DistinctPollers() const;
  bool PollersMayClose();
  void DestroyPollers();
  void FillAddress();
  BYTE Retries() const;
  WORD PollTicks() const;
  std::string EntryText(bool withoutOwnArc);
  bool Creatable();

  bool ok_ = false;
  TypedAddress address_;
  DWORD timer_ = 0;
  DWORD server_ = 0;
  DWORD creator_ = 0;
  DWORD window_ = 0;
  std::unique_ptr<UserStat> settings_;
  DWORD colours_[kColours];
  std::string rootText_;
  std::unique_ptr<MibAccess> mib_;
  std::unique_ptr<char[]> text_;
  Arcs entry_;
  WORD cookie_ = 0;
  Arcs columns_;
  Arcs requestColumns_;
  std::vector<DWORD> cellPollers_;
  std::vector<DWORD> cellStatus_;
  std::vector<Arcs> rows_;  // row indexes; an empty one is the placeholder of a status line
  Arcs stopOid_;
  Arcs lastWalked_;         // the last name the row walk was given, which the next must exceed
  WORD currentRow_ = 0;     // the viewer's row
  size_t sweepRow_ = 0;     // the row the value sweep is at
  WORD refreshCountdown_ = 0;
  WORD outstandingCookie_ = 0;
  DWORD context_ = 0;
  DWORD sendTime_ = 0;
  WORD showingStatus_ = 0;
  WORD loadedNotStarted_ = 0;
  WORD active_ = 1;
  WORD inFlight_ = 0;
  WORD held_ = 0;  // the mode the window set with OM_TAB_SET_MODE, 0 when it holds nothing
  TabState state_ = TabState::Waiting;
  // Editing and the new-row line.
  HWND editor_ = 0;        // the open cell editor's window (the editor deletes itself with it)
  HWND editorParent_ = 0;  // the grid that asked for it
  CString editText_;
  WORD editColumn_ = 0xFFFF, editRow_ = 0xFFFF;  // the row from 1
  WORD selectedLabel_ = 0;
  WORD enumerated_ = 0;
  WORD editSyntax_ = 0;
  std::vector<std::string> labels_;
  WORD creating_ = 0;
  WORD newRowLines_ = 0;
  std::vector<std::string> newRowTexts_;
  Arcs editOid_;
};
