/*
 * Opens the trap browser window, appends traps to the database and narrows the view to one
 * address, all by sending messages to objects of the host. Requests arrive in OnMessage and first
 * make sure of the window collection, which is created on demand and kept. The host objects found
 * by name are remembered by id and looked up again when the id no longer fits. After an append or
 * a selection, the caller's flags decide whether the window is opened or refreshed. Store and Load
 * carry the collection through an archive.
 */
#include "trap_db_browser.h"

#include <cstring>

#include "browser_boxes.h"
#include "db_browser.h"
#include "farpool.h"
#include "host_messages.h"
#include "language_texts.h"
#include "logview_messages.h"
#include "logview_texts.h"
#include "message_boxes.h"
#include "object_directory.h"
#include "om_messages.h"
#include "trap_db_record.h"
#include "valfmt_dates.h"

using namespace logview;
using namespace om::db_browser;

namespace {

// Both bits may be set together, as 3; AfterRequest then opens first and refreshes second.
constexpr WORD kOpenAfter = 1;     // open or refresh the browser window afterwards
constexpr WORD kRefreshAfter = 2;  // have the browser read its screen again

LPARAM Far(const void* p) { return reinterpret_cast<LPARAM>(p); }

// A missing text becomes an empty string, so callers can compare it or test its first character
// without a null check.
const char* Text(WORD n) {
  LPCSTR text = GetLanguageText(n);
  return text ? text : "";
}

// The host's answer is an object id (the low 16 bits neither 0 nor -1 for a record handle).
bool StartedRecord(LRESULT answer) { return LOWORD(answer) != 0 && LOWORD(answer) != 0xFFFF; }

}  // namespace

TrapDBBrowser::~TrapDBBrowser() { CloseWindowCollection(); }

// Without a valid host class the message is dropped and 0 answered, so the busy and status calls
// need no check of their own.
LRESULT TrapDBBrowser::ToHost(WORD message, LPARAM p1) {
  return IsValidObjectId(hostClassId_) ? Send(hostClassId_, message, p1) : 0;
}

BOOL TrapDBBrowser::SetHost(DWORD hostClassId) {
  hostClassId_ = hostClassId;
  return EnsureWindowCollection();
}

// Does its work once; later calls return at the first line while the id is valid. A failure puts
// the id back to 0, so the next request tries again from the start.
BOOL TrapDBBrowser::EnsureWindowCollection() {
  if (IsValidObjectId(windowCollectionId_)) return TRUE;
  ToHost(om::host::OM_HOST_BEGIN_BUSY);
  const char* status = Text(kTextOpening);
  const bool restore = *status != 0;
  if (restore) ToHost(om::host::OM_HOST_STATUS_TEXT, Far(status));
  // Each way out after BEGIN_BUSY has to end the busy state, and the status line is restored only
  // if a text was put there.
  auto end = [&](BOOL result) {
    ToHost(om::host::OM_HOST_END_BUSY);
    if (restore) ToHost(om::host::OM_HOST_RESTORE_STATUS);
    return result;
  };
  const DWORD collectionClass = FindClass(dbbrowser::kCollectionClass);
  if (!collectionClass) {
    // The busy state ends before the message comes up and the status text is restored after it, an
    // order that end() does not give.
    ToHost(om::host::OM_HOST_END_BUSY);
    BrowserMsgBoxHwndF(qv::kIconExclamation, 0, kClassName, Text(kTextNoCollection));
    if (restore) ToHost(om::host::OM_HOST_RESTORE_STATUS);
    return FALSE;
  }
  windowCollectionId_ = static_cast<DWORD>(Send(collectionClass, om::classobj::OM_CREATE, Far(kClassName)));
  if (!IsValidObjectId(windowCollectionId_)) {
    windowCollectionId_ = 0;
    return end(FALSE);
  }
  const LRESULT ready = Send(windowCollectionId_, OM_DB_COLL_SETUP, Far(kCollectionName), Far(kOwnerTag));
  if (!IsValidObjectId(static_cast<DWORD>(ready))) {
    // A collection that was created but not set up is shut down here, since nobody would hold its
    // id once it is cleared.
    ShutDownObject(windowCollectionId_);
    windowCollectionId_ = 0;
    return end(FALSE);
  }
  return end(TRUE);
}

// Runs on OM_DESTROY and again from the destructor; clearing the id makes the second run do
// nothing.
void TrapDBBrowser::CloseWindowCollection() {
  if (!IsValidObjectId(windowCollectionId_)) return;
  // A collection that answers with another id is no longer ours.
  if (static_cast<DWORD>(Send(windowCollectionId_, om::object::OM_GET_ID)) == windowCollectionId_)
    ShutDownObject(windowCollectionId_);
  windowCollectionId_ = 0;
}

BOOL TrapDBBrowser::FindPhysObject() {
  // A remembered id counts only while its object still answers with that same id. Otherwise the
  // object is searched again by class and name.
  if (IsValidObjectId(physObjectId_) && static_cast<DWORD>(Send(physObjectId_, om::object::OM_GET_ID)) == physObjectId_)
    return TRUE;
  physObjectId_ = FindInstanceByName(dbbrowser::kPhysObjectClass, "Traps");
  return IsValidObjectId(physObjectId_);
}

BOOL TrapDBBrowser::FindBrowserSupport() {
  if (IsValidObjectId(browserSupportId_) &&
      static_cast<DWORD>(Send(browserSupportId_, om::object::OM_GET_ID)) == browserSupportId_)
    return TRUE;
  browserSupportId_ = FindInstanceByName(dbbrowser::kSupportClass, Text(kTextBrowserName));
  return IsValidObjectId(browserSupportId_);
}

BOOL TrapDBBrowser::FindBrowserObject() {
  if (IsValidObjectId(browserObjectId_)) {
    auto* name = reinterpret_cast<char*>(Send(browserObjectId_, om::object::OM_GET_NAME, 0, 0));
    // The comparison has to come before the release, because the answered name is a memory block
    // that this method frees.
    const bool same = name && !IsNullObjectId(name) && std::strcmp(name, Text(kTextBrowserName)) == 0;
    if (name && !IsNullObjectId(name)) GLOBALFREEPOINTER(name);
    if (same) return TRUE;
  }
  browserObjectId_ = FindInstanceByName(dbbrowser::kBrowserClass, Text(kTextBrowserName));
  return IsValidObjectId(browserObjectId_);
}

// With keep set, nothing is opened and the answer is the browser remembered from before, which is
// 0 if there was none.
DWORD TrapDBBrowser::OpenWindow(LPARAM p1, BOOL keep) {
  if (!EnsureWindowCollection()) return 0;
  if (!keep) browserObjectId_ = static_cast<DWORD>(Send(windowCollectionId_, OM_DB_COLL_OPEN, p1));
  return browserObjectId_;
}

void TrapDBBrowser::AfterRequest(WORD flags) {
  // Opening sets browserObjectId_, so it comes before the refresh, which needs that object.
  if (flags & kOpenAfter) OpenWindow(0, FALSE);
  if ((flags & kRefreshAfter) && FindBrowserObject()) Send(browserObjectId_, OM_DB_REFRESH);
}

// Asks the "Traps" object for a new record, fills its seven fields one message at a time and
// commits it. FALSE means that nothing was committed; the flags are acted on only after success.
BOOL TrapDBBrowser::AppendTrap(const BYTE* record, WORD flags) {
  if (!record || !EnsureWindowCollection() || !FindPhysObject()) return FALSE;
  DWORD logged = 0;
  // The time of logging is taken now and becomes field 3; the caller's record supplies the other
  // six. If the clock cannot be read, 0 is stored and the trap is still written.
  if (!QV_GETTIME(&logged, 1)) logged = 0;
  DWORD handle = 0;
  if (!StartedRecord(Send(physObjectId_, OM_DB_NEW_RECORD, Far(&handle)))) return FALSE;
  struct Field {
    WORD number;
    const void* bytes;
  } const fields[] = {
      {1, record + offsetof(TrapDbRecord, address)},  {2, record + offsetof(TrapDbRecord, addressName)},
      {3, &logged},                                    {4, record + offsetof(TrapDbRecord, timeText)},
      {5, record + offsetof(TrapDbRecord, eventText)}, {6, record + offsetof(TrapDbRecord, severityName)},
      {7, record + offsetof(TrapDbRecord, severityColor)},
  };
  BOOL written = TRUE;
  for (const Field& f : fields) {
    // Six bytes name the target: the record handle in the first four, then the field number with
    // its low byte first. Field 3 gives 03 00 at the end.
    BYTE block[6];
    std::memcpy(block, &handle, 4);
    block[4] = static_cast<BYTE>(f.number);
    block[5] = static_cast<BYTE>(f.number >> 8);
    // A failed field does not stop the loop; the others are still sent, and the check after the
    // loop withholds the commit.
    if (Send(physObjectId_, OM_DB_SET_FIELD, Far(block), Far(f.bytes)) != 1) written = FALSE;
  }
  // A record with a field missing is not committed; the host's failure of a commit is passed on.
  if (!written || Send(physObjectId_, OM_DB_COMMIT_RECORD, handle) != 1) return FALSE;
  AfterRequest(flags);
  return TRUE;
}

// An address builds a new selection and applies it; null clears the selection in the support
// object instead. The address must have 68 readable bytes.
BOOL TrapDBBrowser::SelectAddress(const BYTE* address, WORD flags) {
  if (!EnsureWindowCollection() || !FindBrowserSupport()) return FALSE;
  if (address) {
    const DWORD selection =
        static_cast<DWORD>(Send(browserSupportId_, OM_DB_NEW_SELECTION, Far(Text(kTextSelection)), 1));
    if (!IsValidObjectId(selection)) return FALSE;
    auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(72));
    if (!block) {
      ShutDownObject(selection);
      return FALSE;
    }
    // The block starts with its own length, which counts itself: 4 bytes for the length and 68 for
    // the address make 72.
    const DWORD size = 72;
    std::memcpy(block, &size, 4);
    std::memcpy(block + 4, address, 68);
    Send(selection, OM_DB_SELECTION_VALUE, 7, Far(block));
    // The support object may hand out the selection already in use. It is then neither made ready
    // a second time nor shut down below.
    if (selection != selectionId_) Send(selection, OM_DB_SELECTION_READY);
    // The selection handed out before is done with once another takes its place.
    if (IsValidObjectId(selectionId_) && selectionId_ != selection) ShutDownObject(selectionId_);
    selectionId_ = selection;
    Send(browserSupportId_, OM_DB_APPLY_SELECTION, selectionId_);
  } else {
    Send(browserSupportId_, OM_DB_CLEAR_SELECTION);
  }
  AfterRequest(flags);
  return TRUE;
}

LRESULT TrapDBBrowser::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  using namespace om::trap_browser;
  switch (message) {
    case OM_DESTROY:
      // What this object holds is released before the base class handles the message, and the ids
      // are cleared so that nothing is shut down twice.
      CloseWindowCollection();
      if (IsValidObjectId(selectionId_)) ShutDownObject(selectionId_);
      selectionId_ = 0;
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    case 10:
      return 1;
    case OM_QUERY_CLOSE:
      // An open collection can veto the closing by answering 0; the base class is asked only if it
      // agrees.
      if (IsValidObjectId(windowCollectionId_) && Send(windowCollectionId_, OM_QUERY_CLOSE) == 0) return 0;
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    case OM_BROWSER_OPEN:
      return OpenWindow(p1, LOWORD(p2) != 0);
    case OM_BROWSER_APPEND_TRAP:
      return AppendTrap(reinterpret_cast<const BYTE*>(p1), LOWORD(p2));
    case OM_BROWSER_SELECT:
      return SelectAddress(reinterpret_cast<const BYTE*>(p1), LOWORD(p2));
    case OM_BROWSER_QUERY_WINDOW:
      return IsValidObjectId(windowCollectionId_) ? Send(windowCollectionId_, OM_DB_COLL_WINDOW) : 0;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

SHORT TrapDBBrowser::Store(DWORD archiveId) {
  if (!QVLeaf::Store(archiveId)) return 0;
  // A word of 1 or 0 goes ahead of the collection and tells Load whether an object follows, so
  // both must keep this order. The two writes signal success differently: 0 for the word, a valid
  // id for the object.
  const WORD flag = IsValidObjectId(windowCollectionId_) ? 1 : 0;
  if (Send(archiveId, om::archive::OM_ARC_WRITE_WORD, flag) != 0) return 0;
  if (flag && !IsValidObjectId(static_cast<DWORD>(Send(archiveId, om::archive::OM_ARC_WRITE_OBJECT, windowCollectionId_))))
    return 0;
  return 1;
}

SHORT TrapDBBrowser::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
  WORD flag = 0;
  if (Send(archiveId, om::archive::OM_ARC_READ_WORD, Far(&flag)) != 0) return 0;
  // The answer is not checked here: EnsureWindowCollection tests the id at the next request and
  // creates a new collection if it is not valid.
  if (flag) windowCollectionId_ = static_cast<DWORD>(Send(archiveId, om::archive::OM_ARC_READ_OBJECT));
  return 1;
}
