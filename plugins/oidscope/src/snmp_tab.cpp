// The table's messages, construction, archive record and the state machine's driver.
#include "snmp_tab.h"

#include <cstring>

#include "host_messages.h"
#include "ini_access.h"
#include "language_texts.h"
#include "object_directory.h"
#include "oidscope_messages.h"
#include "stored_objects.h"
#include "tab_texts.h"
#include "timer_messages.h"
#include "timer_service.h"
#include "valfmt_numbers.h"

using namespace om::tab;
namespace view = om::view;
namespace arc = om::archive;
namespace brwin = om::browser_window;
namespace tmr = om::timer;

namespace {

constexpr DWORD kArchiveMarker = 8452;
constexpr const char* kColourKeys[SnmpTabObject::kColours] = {
    "normalForeground", "normalBackground", "hilitForeground", "hilitBackground",
    "newRowForeground", "newRowBackground", "hilitNewRowForeground", "hilitNewRowBackground"};

// The root text up to its first '.', never beyond what the text buffer holds.
std::string RootOf(const char* text) {
  std::string root;
  if (IsNullObjectId(text)) return root;
  for (const char* p = text; *p && *p != '.' && root.size() < SnmpTabObject::kTextBufferSize - 1; ++p) root += *p;
  return root;
}

}  // namespace

SnmpTabObject::SnmpTabObject(DWORD classId, HGLOBAL settings, const char* rootText)
    : QVLeaf(classId, 0), text_(new char[kTextBufferSize]()) {
  for (DWORD& c : colours_) c = kNoColour;
  WORD status = 0;
  mib_ = std::make_unique<MibAccess>(status);
  if (status != 0) {
    mib_.reset();
    Box(kTextNoMib, 0x8901);
    if (settings) GlobalFree(settings);
    return;
  }
  WORD registered = 0;
  GetTimerQueObj(timer_, registered);
  if (!settings) {  // to be loaded
    ok_ = true;
    return;
  }
  for (size_t i = 0; i < kColours; ++i) {
    COLORREF c = 0;
    if (QV_GETINICOLOR_CR("SNMP", kColourKeys[i], &c, GetIniFileName())) colours_[i] = c;
  }
  settings_ = LoadStored<UserStat>(settings);
  rootText_ = RootOf(rootText);
  ok_ = settings_ != nullptr;
}

SnmpTabObject::~SnmpTabObject() {
  editRow_ = editColumn_ = 0xFFFF;
  CloseEditor(false, false);
}

LRESULT SnmpTabObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESTROY:
      // Timers and the watch end with the table, whoever destroys it.
      if (IsValidObjectId(timer_)) Send(timer_, tmr::OM_TIMER_REMOVE_ALL, objectId_);
      if (context_) Send(HUBX_REGISTRY_ID, om::registry::OM_WATCH_OBJECT_STATE, context_, 0);
      DestroyPollers();
      editRow_ = editColumn_ = 0xFFFF;
      CloseEditor(false, true);
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    case OM_SAVE:
      return Store(static_cast<DWORD>(p1));
    case OM_LOAD:
      return Load(static_cast<DWORD>(p1));
    case OM_IS_PERSISTENT:
      // A table is kept with its window; one still finding its rows has none to write yet (its
      // record needs one) and is not part of the desktop.
      return IsValidObjectId(window_) ? 1 : 0;
    case 98:
      return 1;
    case OM_OBJECT_STATE_CHANGED:
      StateChanged(p2);
      return 1;
    case OM_QUERY_CLOSE: {
      // A refused close changes nothing: the pollers are asked before any timer is removed.
      if (!PollersMayClose()) return 0;
      const LRESULT answer = QVLeaf::OnMessage(senderId, message, p1, p2);
      if (answer && IsValidObjectId(timer_)) Send(timer_, tmr::OM_TIMER_REMOVE_ALL, objectId_);
      return answer;
    }
    case view::OM_VIEW_GET_CELL_TEXT:
      return CellText(LOWORD(p1));
    case 83:
      return -2;
    case view::OM_VIEW_GET_ROW_NUMBER:
      return currentRow_ + 1;
    case view::OM_VIEW_GET_COLUMN_COUNT:
      return static_cast<LRESULT>(columns_.size());
    case view::OM_VIEW_GET_COLUMN_TITLE:
      return ColumnTitle(LOWORD(p1));
    case 87:
      return 65;
    case view::OM_VIEW_GET_ROW_COUNT:
      return static_cast<LRESULT>(rows_.size() + newRowLines_);
    case view::OM_VIEW_FIRST_ROW:
      currentRow_ = 0;
      return 1;
    case view::OM_VIEW_LAST_ROW:
      currentRow_ = rows_.size() + newRowLines_ ? static_cast<WORD>(rows_.size() + newRowLines_ - 1) : 0;
      return 1;
    case view::OM_VIEW_NEXT_ROW:
      if (currentRow_ + 1u >= rows_.size() + newRowLines_) return 0;
      ++currentRow_;
      return 1;
    case view::OM_VIEW_PREV_ROW:
      if (currentRow_ == 0) return 0;
      --currentRow_;
      return 1;
    case view::OM_VIEW_GOTO_ROW:
      currentRow_ = static_cast<WORD>(LOWORD(p1) ? LOWORD(p1) - 1 : 0);
      return 1;
    case view::OM_VIEW_IS_IDLE:
      return Mode() == 0 || Mode() == 256;
    case view::OM_VIEW_START:
      return ViewStart();
    case view::OM_VIEW_GET_COLOR:
      return Colour(LOWORD(p1), reinterpret_cast<DWORD*>(p2));
    case view::OM_VIEW_BEGIN_EDIT:
      return BeginEdit(reinterpret_cast<const view::BeginEdit*>(p1));
    case view::OM_VIEW_CANCEL_EDIT:
      return CancelEdit();
    case OM_TAB_EDIT_DONE:
      return EditDone(LOWORD(p1));
    case OM_TAB_ADD_LINE:
      return AddLine();
    case OM_TAB_DROP_LINE:
      return DropLine();
    case OM_TAB_CREATE_ROW:
      return CreateRow();
    case view::OM_VIEW_GET_TITLE:
      return ReturnText(GetLanguageText(kTextTitle) ? GetLanguageText(kTextTitle) : "");
    case OM_SNMP_REPLY:
      return OnReply(p1, reinterpret_cast<void*>(p2));
    case OM_SNMP_FAILED:
      return OnFailed(p1, LOWORD(p2));
    case OM_SNMP_REPLY_LOST:
      return OnFailed(p1, kCellReplyLost);
    case OM_TAB_MATCH_ADDRESS:
      return !IsNullObjectId(reinterpret_cast<const void*>(p1)) &&
             std::memcmp(reinterpret_cast<const void*>(p1), &address_, sizeof address_) == 0;
    case OM_TAB_ROWS_DONE:
      return RowsDone(p1 != 0, LOWORD(p2));
    case OM_TAB_SWEEP_DONE:
      return SweepDone(p1 != 0);
    case OM_TAB_POLL:
      return PollTick();
    case OM_TAB_WATCHDOG:
      return Watchdog();
    case OM_TAB_SWEEP_PAUSE:
      return SweepPause();
    case OM_TAB_GET_SETTINGS:
      return settings_ ? StoreToHandle(settings_.get()) : 0;
    case OM_TAB_SET_SETTINGS:
      return SetSettings(p1);
    case OM_TAB_REFRESH:
      return !loadedNotStarted_ && !showingStatus_ && active_ ? Refresh() : 0;
    case OM_TAB_GET_MODE:
      return Mode();
    case OM_TAB_SET_MODE:
      return SetMode(p1);
    case OM_TAB_GET_ADDRESS:
      return reinterpret_cast<LRESULT>(&address_);
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

bool SnmpTabObject::Go(TabEvent event) {
  TabState next;
  if (!NextTabState(state_, event, &next)) return false;
  state_ = next;
  return true;
}

// The window's hold covers whatever the table is doing without changing it; the table's own mode
// comes back when the window lets go.
WORD SnmpTabObject::Mode() const { return held_ ? held_ : ModeOfTabState(state_); }

LRESULT SnmpTabObject::SetMode(LPARAM mode) {
  if (LOWORD(mode)) {
    held_ = LOWORD(mode);
    SetIdle(false);
  } else {
    held_ = 0;
    SetIdle(ModeOfTabState(state_) == 0);
  }
  return 1;
}

void SnmpTabObject::SetIdle(bool idle) {
  if (IsValidObjectId(window_)) Send(window_, brwin::OM_BRWIN_SET_IDLE, idle ? 1 : 0);
}

void SnmpTabObject::Watch(bool fresh, bool takeCurrentObject) {
  const auto current = static_cast<DWORD>(Send(HUBX_REGISTRY_ID, om::registry::OM_GET_CURRENT_OBJECT));
  if (fresh) context_ = takeCurrentObject && IsValidObjectId(current) ? current : 0;
  if (context_) Send(HUBX_REGISTRY_ID, om::registry::OM_WATCH_OBJECT_STATE, context_, OM_OBJECT_STATE_CHANGED);
  active_ = context_ == 0 || context_ == current;
  if (settings_) settings_->SetRequester(MAKE_GLOBAL_ID(objectId_));
  FillAddress();
}

void SnmpTabObject::FillAddress() {
  BYTE ip[4] = {};
  const OctetString* agent = settings_ ? settings_->GetAddress() : nullptr;
  if (agent) std::memcpy(ip, agent->GetData(), agent->GetLength() < 4 ? agent->GetLength() : 4);
  address_.SetIpAddress(ip, context_);
}

void SnmpTabObject::Start(DWORD creator, bool takeCurrentObject) {
  creator_ = creator;
  Watch(true, takeCurrentObject);
  Send(timer_, tmr::OM_TIMER_START_PERIODIC, 1090, OM_TAB_WATCHDOG);
  state_ = TabState::Waiting;
  StartDiscovery();
}

void SnmpTabObject::StartLoaded() {
  Send(timer_, tmr::OM_TIMER_START_PERIODIC, 1090, OM_TAB_WATCHDOG);
  Watch(false, false);
}

LRESULT SnmpTabObject::StateChanged(LPARAM state) {
  const auto s = static_cast<DWORD>(state);
  if (s == om::registry::OBJECT_STATE_ACTIVE) {
    active_ = 1;
    if (settings_) settings_->SetRequester(MAKE_GLOBAL_ID(objectId_));
    Refresh();
  } else if (s == om::registry::OBJECT_STATE_INACTIVE) {
    active_ = 0;
    server_ = 0;
    showingStatus_ = 1;
    ShowStatus(kCellInactive);
  }
  return 1;
}

LRESULT SnmpTabObject::ViewStart() {
  if (loadedNotStarted_) {
    loadedNotStarted_ = 0;
    if (active_) {
      showingStatus_ = 1;  // the loaded window is repainted, not opened again
      StartDiscovery();
    } else {
      ShowStatus(kCellInactive);
    }
  }
  return !loadedNotStarted_ && (Mode() == 0 || Mode() == 256) && !(showingStatus_ && active_);
}

LRESULT SnmpTabObject::SetSettings(LPARAM handle) {
  std::unique_ptr<UserStat> next = LoadStored<UserStat>(static_cast<HGLOBAL>(LOWORD(handle)));
  if (!next) return 0;
  const std::unique_ptr<UserStat> old = std::move(settings_);
  next->SetRequester(old ? old->GetRequester() : MAKE_GLOBAL_ID(objectId_));
  settings_ = std::move(next);
  if (!old) return 1;
  const std::vector<DWORD> pollers = DistinctPollers();
  namespace gets = om::gets;
  if (old->GetTimeout() != settings_->GetTimeout())
    for (DWORD p : pollers) Send(p, gets::OM_GETS_SET_TIMEOUT, LOWORD(settings_->GetTimeout()));
  if (old->GetRetries() != settings_->GetRetries())
    for (DWORD p : pollers) Send(p, gets::OM_GETS_SET_RETRIES, Retries());
  const OctetString* a = old->GetCommunity();
  const OctetString* b = settings_->GetCommunity();
  const bool same = (!a && !b) || (a && b && a->GetLength() == b->GetLength() &&
                                   std::memcmp(a->GetData(), b->GetData(), static_cast<size_t>(a->GetLength())) == 0);
  if (!same && b)
    for (DWORD p : pollers) {
      OctetString copy(*b);
      if (const HGLOBAL h = StoreToHandle(&copy)) Send(p, gets::OM_GETS_SET_COMMUNITY, static_cast<LPARAM>(h));
    }
  // Last, since a new interval submits at once: with the other settings already in place.
  if (old->GetPolling() != settings_->GetPolling()) {
    if (active_ && state_ == TabState::Polling) RestartTimers();
    for (DWORD p : pollers) Send(p, gets::OM_GETS_SET_INTERVAL, PollTicks());
  }
  const DWORD refresh = settings_->GetRefresh();
  if (refresh != old->GetRefresh()) {
    if (refresh == 0)
      refreshCountdown_ = 0;
    else if (refreshCountdown_ == 0 || refreshCountdown_ > refresh)
      refreshCountdown_ = static_cast<WORD>(refresh + 1);
  }
  FillAddress();
  return 1;
}

SHORT SnmpTabObject::Store(DWORD archiveId) {
  if (IsNullObjectId(archiveId) || !settings_) return 0;
  const HGLOBAL settings = StoreToHandle(settings_.get());
  if (!settings) return 0;
  const DWORD size = GlobalSize(settings);
  const void* bytes = GlobalLock(settings);
  bool ok = bytes && size <= 0xFFFF && QVLeaf::Store(archiveId) &&
            Send(archiveId, arc::OM_ARC_WRITE_REFERENCE, kArchiveMarker) == 0 &&
            Send(archiveId, arc::OM_ARC_WRITE_REFERENCE, context_) == 0;
  for (size_t i = 0; ok && i < kColours; ++i) ok = Send(archiveId, arc::OM_ARC_WRITE_REFERENCE, colours_[i]) == 0;
  ok = ok && Send(archiveId, arc::OM_ARC_WRITE_WORD, static_cast<WORD>(rootText_.size() + 1)) == 0 &&
       Send(archiveId, arc::OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(rootText_.c_str()), rootText_.size() + 1) == 0 &&
       Send(archiveId, arc::OM_ARC_WRITE_WORD, static_cast<WORD>(size)) == 0 &&
       Send(archiveId, arc::OM_ARC_WRITE_BYTES, reinterpret_cast<LPARAM>(bytes), size) == 0 &&
       Send(archiveId, arc::OM_ARC_WRITE_OBJECT, window_) == 1;
  if (bytes) GlobalUnlock(settings);
  GlobalFree(settings);
  return ok;
}

SHORT SnmpTabObject::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
  DWORD first = 0;
  if (Send(archiveId, arc::OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&first)) != 0) return 0;
  if (first == kArchiveMarker && Send(archiveId, arc::OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&first)) != 0)
    return 0;
  context_ = first;
  for (DWORD& c : colours_)
    if (Send(archiveId, arc::OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&c)) != 0) return 0;
  WORD n = 0;
  if (Send(archiveId, arc::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&n)) != 0) return 0;
  // The root text must fit the text buffer with its NUL.
  if (n == 0 || n > kTextBufferSize) return 0;
  if (Send(archiveId, arc::OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(text_.get()), n) != 0) return 0;
  text_[n - 1] = 0;
  rootText_ = RootOf(text_.get());
  WORD m = 0;
  if (Send(archiveId, arc::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&m)) != 0 || m == 0) return 0;
  const HGLOBAL settings = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, m);
  if (!settings) return 0;
  void* bytes = GlobalLock(settings);
  const bool read = bytes && Send(archiveId, arc::OM_ARC_READ_BYTES, reinterpret_cast<LPARAM>(bytes), m) == 0;
  if (bytes) GlobalUnlock(settings);
  if (!read) {
    GlobalFree(settings);
    return 0;
  }
  settings_ = LoadStored<UserStat>(settings);
  if (!settings_) return 0;
  std::vector<DWORD> probe(kMaxArcs);
  std::string root = rootText_;
  if (root.empty() || mib_->StringToOid(root.data(), probe.data(), kMaxArcs) == 0) {
    Box(kTextBadRoot, 0x8903);
    return 0;
  }
  if (!FindColumns()) return 0;
  loadedNotStarted_ = 1;
  state_ = TabState::Waiting;
  const auto window = static_cast<DWORD>(Send(archiveId, arc::OM_ARC_READ_OBJECT));
  window_ = IsValidObjectId(window) ? window : 0;
  return window_ != 0;
}
