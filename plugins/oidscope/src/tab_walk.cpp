// The table's long operations, each a chain of steps run from the message loop: column discovery
// in the MIB, row discovery on the agent, the value sweep row by row, the pause, the polling.
#include <algorithm>

#include "language_texts.h"
#include "netward_messages.h"
#include "object_directory.h"
#include "oidscope_classes.h"
#include "oidscope_messages.h"
#include "snmp_tab.h"
#include "stored_objects.h"
#include "tab_texts.h"
#include "timer_messages.h"

using namespace om::tab;
namespace brwin = om::browser_window;
namespace tmr = om::timer;
namespace gets = om::gets;
namespace reg = om::registry;

namespace {

// Counted in timer ticks of 55 ms, as in PollTicks: 36 ticks make 1980 ms.
constexpr DWORD kPauseTicks = 36;
constexpr WORD kCreatableAccess = 0x10;

// Strict order: equal names are not before each other, so a reply that repeats the last name fails
// the walk's progress test.
bool Before(const SnmpTabObject::Arcs& a, const SnmpTabObject::Arcs& b) {
  return MibAccess::CompareOid(a.data(), static_cast<WORD>(a.size()), b.data(), static_cast<WORD>(b.size())) < 0;
}

// A null name gives empty arcs, which OnDiscoveryReply takes as a reply without a usable binding.
SnmpTabObject::Arcs ArcsOf(const ObjectIdentifier* oid) {
  if (!oid) return {};
  return SnmpTabObject::Arcs(oid->GetData(), oid->GetData() + oid->GetLength());
}

}  // namespace

// Column discovery: the root names the entry (a columnar object or a leaf names its parent); its
// children with a syntax are the columns, else its first inner child is tried as the entry.
bool SnmpTabObject::FindColumns() {
  std::vector<DWORD> arcs(kMaxArcs);
  // StringToOid gets a copy, so rootText_ stays unchanged for a later search.
  std::string root = rootText_;
  const WORD count = root.empty() ? 0 : mib_->StringToOid(root.data(), arcs.data(), kMaxArcs);
  if (count == 0) return false;
  entry_.assign(arcs.begin(), arcs.begin() + count);
  if (mib_->GetSyntax(entry_.data(), static_cast<WORD>(entry_.size())) > 0) entry_.pop_back();
  columns_.clear();
  // Each pass without columns goes one level down, so the length limit ends the search. From
  // ifTable, 1.3.6.1.2.1.2.2, the first pass finds the inner child 1 and the second collects the
  // columns below 1.3.6.1.2.1.2.2.1.
  while (!entry_.empty() && entry_.size() < kMaxArcs) {
    DWORD firstInner = 0xFFFFFFFFu;
    // position goes in as the arc to search from and comes back as the child found, or as
    // 0xFFFFFFFF when there is none.
    for (DWORD position = 0;;) {
      SHORT syntax = 0;
      BOOL hasChildren = FALSE;
      mib_->FindChild(entry_.data(), static_cast<WORD>(entry_.size()), &position, &syntax, &hasChildren);
      if (position == 0xFFFFFFFFu) break;
      if (syntax > 0)
        columns_.push_back(position);
      else if (firstInner == 0xFFFFFFFFu)
        firstInner = position;
      // One more step would turn position into the end mark 0xFFFFFFFF, so the scan stops here.
      if (position == 0xFFFFFFFEu) break;
      ++position;
    }
    if (!columns_.empty()) return true;
    if (firstInner == 0xFFFFFFFFu) return false;
    entry_.push_back(firstInner);
  }
  return false;
}

// Sends the first GetNext of the walk; the later ones are sent by OnDiscoveryReply, one per row
// found. A request that cannot be made or submitted becomes a status line, so the chain still
// reaches its end.
void SnmpTabObject::StartDiscovery() {
  if (!Go(TabEvent::Discover)) return;
  SetIdle(false);
  rows_.clear();
  cellPollers_.clear();
  cellStatus_.clear();
  if (settings_) settings_->SetRequester(MAKE_GLOBAL_ID(objectId_));
  // The first name past the entry's subtree, an exclusive bound: entry 1.3.6.1.2.1.2.2.1 gives
  // 1.3.6.1.2.1.2.2.2. The first row narrows it to one column.
  stopOid_ = entry_;
  ++stopOid_.back();
  // Column 0 sorts before the instances of columns from 1 up, so GetNext lands on the first of
  // them. The same name goes into lastWalked_, which the first reply has to exceed.
  Arcs first = entry_;
  first.push_back(0);
  lastWalked_ = first;
  auto request = NewRequest(SNMP_PDU_GETNEXT, {first});
  if (!request || !Submit(*request)) ShowStatus(kCellNotSent);
}

// Takes one row from the reply and asks for the next, or ends the walk by posting
// OM_TAB_ROWS_DONE: first parameter 1 for a regular end, 0 with the status for a failure. Posting
// lets this step return before the sweep starts.
void SnmpTabObject::OnDiscoveryReply(const SnmpReq& reply) {
  if (reply.GetErrorStatus() == kCellNoSuchName) {  // a v1 agent's end of its MIB
    Post(objectId_, OM_TAB_ROWS_DONE, 1, 0);
    return;
  }
  if (reply.GetErrorStatus() != 0) {
    Post(objectId_, OM_TAB_ROWS_DONE, 0, static_cast<WORD>(reply.GetErrorStatus()));
    return;
  }
  const SnmpVar* binding = reply.GetVarCount() > 0 ? reply.GetVar(0) : nullptr;
  const Arcs b = ArcsOf(binding ? binding->GetOid() : nullptr);
  if (b.empty()) {
    Post(objectId_, OM_TAB_ROWS_DONE, 0, kCellAgentFault);
    return;
  }
  // Tested before the fault checks below, because a name beyond the bound is the regular end of
  // the walk and need not have the entry's prefix.
  if (!Before(b, stopOid_)) {
    Post(objectId_, OM_TAB_ROWS_DONE, 1, 0);
    return;
  }
  // A name that does not move on, or one without column and index, would walk for ever.
  if (!Before(lastWalked_, b) || b.size() <= entry_.size() + 1 ||
      !std::equal(entry_.begin(), entry_.end(), b.begin())) {
    Post(objectId_, OM_TAB_ROWS_DONE, 0, kCellAgentFault);
    return;
  }
  // The arc after the entry is the column and the rest is the row's index: 1.3.6.1.2.1.2.2.1.1.5
  // gives column 1 and row {5}.
  const DWORD column = b[entry_.size()];
  rows_.emplace_back(b.begin() + static_cast<std::ptrdiff_t>(entry_.size() + 1), b.end());
  // Without the narrower bound the walk would go on into the next column and add the same indexes
  // again as new rows.
  if (rows_.size() == 1) {  // the walk stays in the first column met
    stopOid_ = entry_;
    stopOid_.push_back(column + 1);
  }
  lastWalked_ = b;
  auto request = NewRequest(SNMP_PDU_GETNEXT, {b});
  if (!request || !Submit(*request)) ShowStatus(kCellNotSent);
}

// A message that arrives in another state is dropped. A failure here shows its status even if some
// rows were already found, since ShowStatus replaces them.
LRESULT SnmpTabObject::RowsDone(bool ended, WORD status) {
  if (state_ != TabState::Discovering) return 0;
  stopOid_.clear();
  if (columns_.empty()) {
    TellCreator(0, true);
    CloseSelf();
    return 0;
  }
  if (ended) status = 0;
  // A regular end without rows is turned into a status, so the sweep starts with at least one row.
  if (status == 0 && rows_.empty()) status = kCellNoRows;
  if (status) {
    ShowStatus(status);
    return 0;
  }
  // Cells lie row after row: with 22 columns, row 2, column 3 (both from 0) is cell 47. Poller 0
  // with status 0 means not settled yet, which is what NextRequestColumns looks for.
  cellPollers_.assign(rows_.size() * columns_.size(), 0);
  cellStatus_.assign(rows_.size() * columns_.size(), 0);
  Go(TabEvent::RowsFound);
  SweepRow(0);
  return 0;
}

void SnmpTabObject::SweepRow(size_t row) {
  if (state_ != TabState::Sweeping) return;
  if (row >= rows_.size()) {
    // Posted, so the reply handler that led here returns before SweepDone acts on the table.
    Post(objectId_, OM_TAB_SWEEP_DONE, 1);
    sweepRow_ = 0;
    SetIdle(held_ == 0);
    return;
  }
  SetIdle(false);
  sweepRow_ = row;
  // Each row starts with all columns; the error branches of OnSweepReply then shrink this list,
  // never columns_.
  requestColumns_ = columns_;
  SendRowRequest();
}

// Asks for entry, column and row index of each column in requestColumns_, in that order. The order
// matters: OnSweepReply uses the agent's error index as a position in this list.
void SnmpTabObject::SendRowRequest() {
  std::vector<Arcs> names;
  for (DWORD column : requestColumns_) {
    Arcs name = entry_;
    name.push_back(column);
    name.insert(name.end(), rows_[sweepRow_].begin(), rows_[sweepRow_].end());
    names.push_back(std::move(name));
  }
  auto request = NewRequest(SNMP_PDU_GET, names);
  if (!request || !Submit(*request)) ShowStatus(kCellNotSent);
}

// The cells of the sweep's row that have no poller get the status.
void SnmpTabObject::MarkRow(WORD status) {
  const size_t base = sweepRow_ * columns_.size();
  for (size_t c = 0; c < columns_.size(); ++c)
    if (!cellPollers_[base + c]) cellStatus_[base + c] = status;
}

// The columns of the row still without poller or status, or the next row when there are none.
void SnmpTabObject::NextRequestColumns() {
  requestColumns_.clear();
  const size_t base = sweepRow_ * columns_.size();
  for (size_t c = 0; c < columns_.size(); ++c)
    if (!cellPollers_[base + c] && !cellStatus_[base + c]) requestColumns_.push_back(columns_[c]);
  if (requestColumns_.empty())
    SweepRow(sweepRow_ + 1);
  else
    SendRowRequest();
}

// Creates a GETS object that keeps polling the columns just answered and enters it in their cells.
// False means that no cell was touched. The bindings must stay in column order, since CellText
// finds a value by counting the earlier cells of the row with the same poller.
bool SnmpTabObject::MakeRowPoller(const SnmpReq& request) {
  const DWORD cls = FindClass(kGetsClassName);
  const HGLOBAL stored = cls ? StoreToHandle(const_cast<SnmpReq*>(&request)) : 0;
  if (!stored) return false;
  const auto poller = static_cast<DWORD>(Send(cls, om::classobj::OM_CREATE, static_cast<LPARAM>(stored), server_));
  if (!IsValidObjectId(poller)) return false;
  // The poller of an inactive table gets no interval here.
  if (active_) Send(poller, gets::OM_GETS_SET_INTERVAL, PollTicks());
  const size_t base = sweepRow_ * columns_.size();
  for (DWORD column : requestColumns_) {
    const size_t c = static_cast<size_t>(std::find(columns_.begin(), columns_.end(), column) - columns_.begin());
    cellPollers_[base + c] = poller;
    cellStatus_[base + c] = 0;
  }
  return true;
}

// Settles some cells or makes the request smaller on each path, so a row's sweep comes to an end:
// success creates a poller, too big halves the list, a named error drops one column, and other
// errors mark the row's cells without a poller.
void SnmpTabObject::OnSweepReply(const SnmpReq& reply) {
  const LONG status = reply.GetErrorStatus();
  const int count = reply.GetVarCount();
  const int asked = static_cast<int>(requestColumns_.size());
  if (status == 0) {
    if (count != asked) {  // the agent left bindings out or added some
      MarkRow(kCellAgentFault);
      SweepRow(sweepRow_ + 1);
      return;
    }
    // The poller's names are built from the table's own columns and row, not taken from the
    // agent's reply.
    std::vector<Arcs> names;
    for (DWORD column : requestColumns_) {
      Arcs name = entry_;
      name.push_back(column);
      name.insert(name.end(), rows_[sweepRow_].begin(), rows_[sweepRow_].end());
      names.push_back(std::move(name));
    }
    auto request = NewRequest(SNMP_PDU_GET, names);
    if (!request || !MakeRowPoller(*request)) {
      // SweepDone answers 0 by telling the creator of the failure, destroying the pollers made so
      // far and closing the table.
      Post(objectId_, OM_TAB_SWEEP_DONE, 0);
      return;
    }
    // Picks up columns that halving left out: if 22 are too big and 11 succeed, the other 11 are
    // asked next.
    NextRequestColumns();
    return;
  }
  if (status == kCellTooBig) {
    if (requestColumns_.size() == 1) {
      const size_t c = static_cast<size_t>(std::find(columns_.begin(), columns_.end(), requestColumns_[0]) - columns_.begin());
      cellStatus_[sweepRow_ * columns_.size() + c] = kCellTooBig;
      SweepRow(sweepRow_ + 1);
    } else {
      // Keeps the first half, rounded down: 22, 11, 5, 2, 1. The columns cut off still have
      // neither poller nor status, so they are not forgotten.
      requestColumns_.resize(requestColumns_.size() / 2);
      SendRowRequest();
    }
    return;
  }
  if (status == kCellNoSuchName || status == kCellGenErr) {
    const LONG index = reply.GetErrorIndex();
    if (index < 0 || index > asked) {  // names no binding of the request
      MarkRow(kCellAgentFault);
      SweepRow(sweepRow_ + 1);
      return;
    }
    // The error index counts from 1, so index 3 is requestColumns_[2]; index 0 names no binding
    // and is charged to the first column, which keeps the list shrinking.
    const size_t at = index == 0 ? 0 : static_cast<size_t>(index - 1);
    const DWORD column = requestColumns_[at];
    const size_t c = static_cast<size_t>(std::find(columns_.begin(), columns_.end(), column) - columns_.begin());
    cellStatus_[sweepRow_ * columns_.size() + c] = static_cast<WORD>(status);
    requestColumns_.erase(requestColumns_.begin() + static_cast<std::ptrdiff_t>(at));
    // The list can be empty while columns cut off by halving are still open, so the row is
    // searched again before the sweep moves on.
    if (requestColumns_.empty())
      NextRequestColumns();
    else
      SendRowRequest();
    return;
  }
  MarkRow(kCellOtherError);
  SweepRow(sweepRow_ + 1);
}

// Gives up one row only: cells that already have a poller keep it, and the sweep goes on with the
// next row.
void SnmpTabObject::SweepFailed(WORD status) {
  MarkRow(status);
  SweepRow(sweepRow_ + 1);
}

LRESULT SnmpTabObject::SweepDone(bool ok) {
  if (ok) {
    // Go comes first, so a message that does not fit the state starts no pause.
    if (Go(TabEvent::SweepEnded)) Send(timer_, tmr::OM_TIMER_START_ONCE, kPauseTicks, OM_TAB_SWEEP_PAUSE);
    return 0;
  }
  if (state_ == TabState::Closing) return 0;
  TellCreator(0, true);
  DestroyPollers();
  CloseSelf();
  return 0;
}

LRESULT SnmpTabObject::SweepPause() {
  if (!Go(TabEvent::PauseEnded)) return 0;
  const DWORD refresh = settings_ ? settings_->GetRefresh() : 0;
  // One more than the setting, because PollTick refreshes at 1: a refresh of 2 gives 3, two ticks
  // count down to 1 and the third rediscovers. 0 turns the refresh off.
  refreshCountdown_ = refresh ? static_cast<WORD>(refresh + 1) : 0;
  if (active_) RestartTimers();
  // A refreshed table already has its window and name, so repainting is enough and the creator is
  // not told again.
  if (showingStatus_ && IsValidObjectId(window_)) {
    showingStatus_ = 0;
    Send(window_, brwin::OM_BRWIN_REFRESH);
    return 0;
  }
  showingStatus_ = 0;
  std::string name;
  if (settings_ && settings_->GetName()) name = static_cast<const char*>(*settings_->GetName());
  const bool creatable = Creatable();
  name += " - " + EntryText(creatable);
  SetName(name);
  if (!IsValidObjectId(window_)) {
    const DWORD cls = FindClass("SNMP browser");
    const auto window = cls ? static_cast<DWORD>(Send(cls, om::classobj::OM_CREATE, objectId_, creatable)) : 0;
    window_ = IsValidObjectId(window) ? window : 0;
  }
  if (window_) {
    Send(window_, brwin::OM_BRWIN_OPEN);
    TellCreator(1, false);
  } else {
    TellCreator(0, true);
    CloseSelf();
  }
  return 0;
}

// The watchdog lives as long as the table: every restart of the polling timer starts it again.
void SnmpTabObject::RestartTimers() {
  // Removed first, since the timers would otherwise add up with each restart. The watchdog's 1090
  // ticks are 59950 ms, about a minute.
  Send(timer_, tmr::OM_TIMER_REMOVE_ALL, objectId_);
  Send(timer_, tmr::OM_TIMER_START_PERIODIC, 1090, OM_TAB_WATCHDOG);
  if (const WORD ticks = PollTicks()) Send(timer_, tmr::OM_TIMER_START_PERIODIC, ticks, OM_TAB_POLL);
}

LRESULT SnmpTabObject::PollTick() {
  if (state_ != TabState::Polling || held_) return 0;
  if (refreshCountdown_ == 1) return Refresh();
  if (refreshCountdown_ > 1) --refreshCountdown_;
  if (IsValidObjectId(window_)) Send(window_, brwin::OM_BRWIN_REFRESH);
  return 0;
}

LRESULT SnmpTabObject::Refresh() {
  if (state_ != TabState::Polling && state_ != TabState::Sweeping) return 0;
  // Set before the attempt: if the pollers refuse to close, the count stays at 1 and the next
  // PollTick tries again.
  refreshCountdown_ = 1;
  if (!Reset(false)) return 0;
  if (active_) {
    // Tells SweepPause to repaint the open window instead of naming and opening it anew.
    showingStatus_ = 1;
    StartDiscovery();
  }
  return 1;
}

// Pollers that may not close keep everything as it is, unless the reset is forced.
bool SnmpTabObject::Reset(bool force) {
  // The pollers are asked before anything changes, so a refusal leaves rows, cells and timers
  // intact.
  if (!PollersMayClose() && !force) return false;
  Send(timer_, tmr::OM_TIMER_REMOVE_ALL, objectId_);
  // OM_TIMER_REMOVE_ALL took the watchdog too. The polling timer stays off until SweepPause
  // restarts it.
  Send(timer_, tmr::OM_TIMER_START_PERIODIC, 1090, OM_TAB_WATCHDOG);
  DestroyPollers();
  cellPollers_.clear();
  cellStatus_.clear();
  rows_.clear();
  currentRow_ = 0;
  sweepRow_ = 0;
  newRowLines_ = 0;
  newRowTexts_.clear();
  if (inFlight_) {  // whatever answers the request under way is dropped
    ++cookie_;
    inFlight_ = 0;
  }
  return true;
}

// Replaces the rows with one row of empty index whose cells all carry the status, then ends like a
// sweep. The pause and window opening therefore follow for a failed table too.
void SnmpTabObject::ShowStatus(WORD status) {
  // Done before the state is asked, so an answer to the old request is outdated even if the event
  // is refused.
  ++cookie_;
  inFlight_ = 0;
  if (!Go(TabEvent::ShowStatus)) return;
  editRow_ = editColumn_ = 0xFFFF;
  CloseEditor(false, false);
  SetIdle(held_ == 0);
  // Must come before the status row is filled in, because it clears rows and cells; forced, so
  // pollers cannot prevent it.
  Reset(true);
  rows_.assign(1, Arcs{});
  cellPollers_.assign(columns_.size(), 0);
  cellStatus_.assign(columns_.size(), status);
  Post(objectId_, OM_TAB_SWEEP_DONE, 1);
}

void SnmpTabObject::CloseSelf() {
  if (!Go(TabEvent::Close)) return;
  Send(objectId_, OM_QUERY_CLOSE);
  // Posted, so the method that called CloseSelf can return before the object is destroyed.
  Post(objectId_, OM_DESTROY);
}

// The creator hears once, then is forgotten.
void SnmpTabObject::TellCreator(WORD created, bool post) {
  if (!IsValidObjectId(creator_)) return;
  const DWORD creator = creator_;
  // Cleared before the message goes out, so a call back into the table during Send finds no
  // creator to tell twice.
  creator_ = 0;
  if (post)
    Post(creator, om::agent_window::OM_TAB_CREATED, created);
  else
    Send(creator, om::agent_window::OM_TAB_CREATED, created);
}

bool SnmpTabObject::Creatable() {
  return (mib_->GetAccess(entry_.data(), static_cast<WORD>(entry_.size())) & kCreatableAccess) != 0;
}

std::string SnmpTabObject::EntryText(bool withoutOwnArc) {
  // A one-arc entry keeps its arc, so the name is never asked for with no arcs. The text passes
  // through the shared text_ buffer, overwriting what the viewer was last given.
  const WORD count = static_cast<WORD>(entry_.size() - (withoutOwnArc && entry_.size() > 1 ? 1 : 0));
  mib_->OidToString(entry_.data(), count, text_.get(), static_cast<WORD>(kTextBufferSize));
  return text_.get();
}

// One poller serves several cells of a row; listing it once keeps DestroyPollers from sending
// OM_DESTROY twice to the same object.
std::vector<DWORD> SnmpTabObject::DistinctPollers() const {
  std::vector<DWORD> out;
  for (DWORD p : cellPollers_)
    if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  return out;
}

bool SnmpTabObject::PollersMayClose() {
  for (DWORD p : DistinctPollers())
    if (Send(p, OM_QUERY_CLOSE) == 0) return false;
  return true;
}

void SnmpTabObject::DestroyPollers() {
  for (DWORD p : DistinctPollers()) Send(p, OM_DESTROY);
  // The cells keep their statuses and the vector its size; only the ids of destroyed objects go.
  std::fill(cellPollers_.begin(), cellPollers_.end(), 0);
}

WORD SnmpTabObject::PollTicks() const {
  const DWORD polling = settings_ ? settings_->GetPolling() : 0;
  // Whole ticks of 55 ms: 1100 ms gives 20. Less than 55 ms gives 0, for which RestartTimers
  // starts no polling; long intervals stop at 0xFFFF.
  return static_cast<WORD>(polling / 55 > 0xFFFF ? 0xFFFF : polling / 55);
}

// The operator's retry count and the three the table adds to each of its requests: the settings
// keep the operator's, so storing them back never adds up.
BYTE SnmpTabObject::Retries() const {
  const unsigned r = (settings_ ? settings_->GetRetries() : 0) + 3u;
  // A setting of 1 gives 4. The sum is made in a wider type and capped, since 253 + 3 would wrap
  // to 0 in a byte.
  return static_cast<BYTE>(r > 255 ? 255 : r);
}
