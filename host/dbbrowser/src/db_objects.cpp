/*
 * Keeps the list of known tables and runs the objects that work on them by message. A table
 * definition object adds a table and then makes its PhysObject and BrowserSupport. Writers fill
 * records in PhysObject, and a commit inserts the record in the file and refreshes the table's
 * browser, which selections and window requests also reach through BrowserOf. These objects hold
 * plain pointers to the table, so the definition's destructor shuts down both helpers and the
 * browser before it removes the table.
 */
#include "db_objects.h"

#include <algorithm>
#include <cstring>
#include <list>

#include "db_browser.h"
#include "hubx_host.h"
#include "windows.h"
#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"

namespace dbbrowser {
namespace {

using namespace om::db_browser;

// A list, because its elements never move: objects keep Table pointers and each BrowserView keeps
// a reference to the definition, which a growing vector would leave dangling.
std::list<Table>& Tables() {
  static std::list<Table> tables;
  return tables;
}

DWORD Create(const char* className, LPARAM p1) {
  const DWORD cls = FindClass(className);
  return cls ? static_cast<DWORD>(GSend(0, cls, om::classobj::OM_CREATE, p1)) : 0;
}

// Low byte first, read byte by byte so the block needs no alignment: 01 02 00 00 gives 513.
DWORD Get32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

}  // namespace

Table* FindTable(const std::string& tableId) {
  for (Table& t : Tables())
    if (t.definition.tableId == tableId) return &t;
  return nullptr;
}

Table* AddTable(TableDefinition definition) {
  Table& t = Tables().emplace_back();
  t.definition = std::move(definition);
  // Built from the definition stored in the list, not from the parameter, which has been moved
  // from.
  t.file = std::make_unique<TableFile>(t.definition);
  return &t;
}

// Compares addresses only and never reads through `table`, so it can be asked about a pointer
// whose table is already gone.
bool IsTable(const Table* table) {
  for (const Table& t : Tables())
    if (&t == table) return true;
  return false;
}

void RemoveTable(Table* table) {
  Tables().remove_if([table](const Table& t) { return &t == table; });
}

std::vector<Browser*>& Browsers() {
  static std::vector<Browser*> browsers;
  return browsers;
}

Browser* BrowserOf(const Table* table) {
  for (Browser* b : Browsers())
    if (&b->GetTable() == table) return b;
  return nullptr;
}

// ---- "DB Table Definition"

TableDefinitionObject::TableDefinitionObject(DWORD classId, LPARAM definition, LPARAM) : QVLeaf(classId, 0) {
  // Without a definition table_ stays null, and MakeTableObjects and the destructor then do
  // nothing with tables.
  auto* d = reinterpret_cast<const TableDefinition*>(definition);
  if (!d) return;
  name_ = d->tableId;
  table_ = AddTable(*d);
}

TableDefinitionObject::~TableDefinitionObject() {
  if (!table_) return;
  // Either object may have been shut down already, so each id is checked first.
  for (DWORD id : {table_->physId, table_->supportId})
    if (IsValidObjectId(id)) ShutDownObject(id);
  if (Browser* b = BrowserOf(table_)) ShutDownObject(b->ObjectId());
  RemoveTable(table_);
}

bool TableDefinitionObject::MakeTableObjects() {
  if (!table_) return false;
  table_->definitionId = objectId_;
  table_->physId = Create(kPhysObjectClass, reinterpret_cast<LPARAM>(table_));
  table_->supportId = Create(kSupportClass, reinterpret_cast<LPARAM>(table_));
  // The file is opened now, not when the browser first shows it: opening a large file costs the record
  // manager a while, and the operator's browser then comes up at once. A file that cannot be opened yet
  // is opened on first use.
  table_->file->Open();
  return IsValidObjectId(table_->physId) && IsValidObjectId(table_->supportId);
}

// ---- "ID DB Phys Object"

PhysObject::PhysObject(DWORD classId, LPARAM table, LPARAM)
    : QVLeaf(classId, 0), table_(reinterpret_cast<Table*>(table)) {
  if (table_) name_ = table_->definition.physName;
}

LRESULT PhysObject::NewRecord(DWORD* handle) {
  if (!table_ || !handle) return 0;
  if (nextHandle_ == 0xFFFF) nextHandle_ = 1;  // the low word of a handle is never 0 or -1
  const DWORD h = nextHandle_++;
  // Records never committed (a writer that gave up) are not kept for ever: the oldest go first.
  while (pending_.size() >= kMaxPending) pending_.erase(pending_.begin());
  // Zeroed, so fields the writer never sets are stored as zero bytes.
  pending_[h].assign(table_->definition.recordLength, 0);
  *handle = h;
  return h;
}

// The block holds a 32-bit handle and a 16-bit field number counted from 1: 03 00 00 00 02 00 sets
// columns[1] of record 3. Columns that are not displayed count too. The column's full length is
// copied, so `bytes` must hold at least that much even for a shorter text.
LRESULT PhysObject::SetField(const BYTE* block, const BYTE* bytes) {
  if (!block || !bytes) return 0;
  const DWORD handle = Get32(block);
  const WORD field = static_cast<WORD>(block[4] | (block[5] << 8));
  auto it = pending_.find(handle);
  const auto& columns = table_->definition.columns;
  if (it == pending_.end() || field == 0 || field > columns.size()) return 0;
  const ColumnDefinition& c = columns[field - 1];
  std::memcpy(it->second.data() + c.offset, bytes, c.length);
  return 1;
}

LRESULT PhysObject::Commit(DWORD handle) {
  auto it = pending_.find(handle);
  if (it == pending_.end()) return 0;
  const SHORT status = table_->file->Insert(it->second);
  // The handle is spent whether or not the insert worked; after a failure the writer has to start
  // a new record.
  pending_.erase(it);
  if (status != btrieve::kOk) return 0;
  if (Browser* b = BrowserOf(table_)) b->OnMessage(0, OM_DB_REFRESH, 0, 0);
  return 1;
}

LRESULT PhysObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DB_NEW_RECORD: return NewRecord(reinterpret_cast<DWORD*>(p1));
    case OM_DB_SET_FIELD: return SetField(reinterpret_cast<const BYTE*>(p1), reinterpret_cast<const BYTE*>(p2));
    case OM_DB_COMMIT_RECORD: return Commit(static_cast<DWORD>(p1));
    default: return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// ---- "DB Selection" and "DB Browser Support"

LRESULT Selection::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message == OM_DB_SELECTION_VALUE) {
    auto* block = reinterpret_cast<BYTE*>(p2);
    if (!block) return 0;
    const DWORD given = FarBlockSize(block);
    // The stated size counts its own 4 bytes, so 72 means a value of 68. It is capped at the
    // block's real size, and anything below 4 gives an empty value.
    const DWORD size = std::min(Get32(block), given);
    value.assign(block + 4, block + std::max<DWORD>(size, 4));
    kind = static_cast<DWORD>(p1);
    GLOBALFREEPOINTER(block);  // the block is the receiver's
    return 1;
  }
  if (message == OM_DB_SELECTION_READY) return 1;
  return QVLeaf::OnMessage(senderId, message, p1, p2);
}

BrowserSupport::BrowserSupport(DWORD classId, LPARAM table, LPARAM)
    : QVLeaf(classId, 0), table_(reinterpret_cast<Table*>(table)) {
  if (table_) name_ = table_->definition.browserName;
}

LRESULT BrowserSupport::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DB_NEW_SELECTION: {
      const DWORD id = Create(kSelectionClass, 0);
      if (auto* text = reinterpret_cast<const char*>(p1); text && IsValidObjectId(id)) {
        if (auto* s = static_cast<Selection*>(static_cast<QVLeaf*>(hubx::ObjectPointer(id)))) s->SetName(text);
      }
      return id;
    }
    case OM_DB_APPLY_SELECTION: {
      const DWORD id = static_cast<DWORD>(p1);
      const DWORD cls = FindClass(kSelectionClass);
      // The id comes from the sender, so its class is checked before the cast; any other object is
      // refused with 0.
      if (!cls || hubx::ClassOf(id) != cls) return 0;
      auto* s = static_cast<Selection*>(static_cast<QVLeaf*>(hubx::ObjectPointer(id)));
      // The view gets its own copy of the value, so the selection object may go afterwards.
      // Without a browser nothing is remembered for a later one, yet the answer is still 1.
      if (Browser* b = BrowserOf(table_)) b->View().Select(s->value);
      return 1;
    }
    case OM_DB_CLEAR_SELECTION:
      if (Browser* b = BrowserOf(table_)) b->View().ClearSelection();
      return 1;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// ---- "BrowserQVWindowColl"

constexpr WORD kCollectionSchema = 2;

WindowCollection::WindowCollection(DWORD classId, LPARAM name, LPARAM) : QVLeaf(classId, 0) {
  if (auto* text = reinterpret_cast<const char*>(name)) name_ = text;
  schema_ = kCollectionSchema;
}

SHORT WindowCollection::Store(DWORD archiveId) {
  using namespace om::archive;
  const Browser* b = table_ ? BrowserOf(table_) : nullptr;
  const HWND window = b ? b->Window() : 0;
  // A window that is an icon comes back as a window where it was made.
  const bool open = window && IsWindow(window) && !IsIconic(window);
  RECT place{};
  if (open) {
    GetWindowRect(window, &place);
    if (HWND parent = GetParent(window)) {
      // The window's place comes in screen coordinates, but an MDI child is created in those of
      // its parent. With the parent's client area at 100,80, a window at 110,90 is stored as
      // 10,10.
      POINT corner{place.left, place.top}, opposite{place.right, place.bottom};
      ScreenToClient(parent, &corner);
      ScreenToClient(parent, &opposite);
      place = RECT{corner.x, corner.y, opposite.x, opposite.y};
    }
  }
  schema_ = kCollectionSchema;
  // What follows is read back by Load in the same order: table id, open flag, then left, top,
  // right and bottom. A change here needs a new schema number and a matching branch there.
  if (!QVLeaf::Store(archiveId)) return 0;
  const std::string tableId = table_ ? table_->definition.tableId : "";
  if (Send(archiveId, OM_ARC_WRITE_STRING, reinterpret_cast<LPARAM>(tableId.c_str())) != 0) return 0;
  if (Send(archiveId, OM_ARC_WRITE_WORD, open ? 1 : 0) != 0) return 0;
  // Stored as 16 bits with the sign kept: -8 is written as FFF8, and the int16_t casts in Load
  // turn it back into -8.
  for (LONG v : {place.left, place.top, place.right, place.bottom})
    if (Send(archiveId, OM_ARC_WRITE_WORD, static_cast<WORD>(static_cast<int16_t>(v))) != 0) return 0;
  return 1;
}

SHORT WindowCollection::Load(DWORD archiveId) {
  using namespace om::archive;
  if (!QVLeaf::Load(archiveId)) return 0;
  // Looked at before schema_ is set to the current number. A schema 1 record ends here; reading on
  // would take data that is not its own.
  const bool hasWindow = schema_ >= kCollectionSchema;
  schema_ = kCollectionSchema;
  if (!hasWindow) return 1;
  char tableId[64] = {};
  WORD open = 0;
  WORD place[4] = {};
  if (Send(archiveId, OM_ARC_READ_STRING, reinterpret_cast<LPARAM>(tableId), sizeof tableId) != 0 ||
      Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&open)) != 0)
    return 0;
  for (WORD& v : place)
    if (Send(archiveId, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&v)) != 0) return 0;
  // The plug-in defined its table at registration, before the desktop comes back.
  table_ = FindTable(tableId);
  // A table that is no longer defined, or a window that was closed, is no error: the collection
  // loads without opening anything.
  if (table_ && open) {
    const RECT rect{static_cast<int16_t>(place[0]), static_cast<int16_t>(place[1]), static_cast<int16_t>(place[2]),
                    static_cast<int16_t>(place[3])};
    Browser* b = BrowserOf(table_);
    if (!b) {
      browserId_ = Create(kBrowserClass, reinterpret_cast<LPARAM>(table_));
      b = BrowserOf(table_);
    }
    if (b) {
      browserId_ = b->ObjectId();
      b->OpenWindow(&rect);
    }
  }
  return 1;
}

// The browser goes with its collection, unless it has been shut down before.
WindowCollection::~WindowCollection() {
  if (IsValidObjectId(browserId_) && hubx::ObjectPointer(browserId_)) ShutDownObject(browserId_);
}

LRESULT WindowCollection::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DB_COLL_SETUP: {
      // "TABLE_BR_COLL" names the collection of the table "TABLE".
      const auto* name = reinterpret_cast<const char*>(p1);
      if (!name) return 0;
      std::string id = name;
      // Only the last suffix is cut, so a table id that itself contains it survives. A name
      // without the suffix is looked up whole.
      if (const size_t cut = id.rfind("_BR_COLL"); cut != std::string::npos) id.resize(cut);
      table_ = FindTable(id);
      return table_ ? objectId_ : 0;
    }
    case OM_DB_COLL_OPEN: {
      if (!table_) return 0;
      Browser* b = BrowserOf(table_);
      if (!b) {
        browserId_ = Create(kBrowserClass, reinterpret_cast<LPARAM>(table_));
        // Create gives back only an id; the new browser is found here because its constructor adds
        // it to Browsers().
        b = BrowserOf(table_);
      }
      if (!b) return 0;
      browserId_ = b->ObjectId();
      b->OpenWindow();
      return browserId_;
    }
    case OM_DB_COLL_WINDOW: {
      Browser* b = table_ ? BrowserOf(table_) : nullptr;
      return b ? b->Window() : 0;
    }
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// ---- "Datab. browser" objects

Browser::Browser(DWORD classId, LPARAM table, LPARAM)
    : QVLeaf(classId, 0), table_(reinterpret_cast<Table*>(table)), view_(*table_->file, table_->definition) {
  // A browser cannot exist without a table: view_ is already bound to the table's file and
  // definition at this point.
  name_ = table_->definition.browserName;
  Browsers().push_back(this);
  // Reads a first screen before there is a window, with the view's default row count; the window's
  // WM_SIZE later sets the real one.
  view_.ShowLast();
}

LRESULT Browser::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  if (message == OM_DB_REFRESH) {
    view_.Refresh();
    // The rows are read again even without a window, so one opened later starts from current data.
    if (window_) {
      UpdateScrollBar(window_);
      InvalidateRect(window_, nullptr, TRUE);
    }
    return 1;
  }
  return QVLeaf::OnMessage(senderId, message, p1, p2);
}

}  // namespace dbbrowser
