/*
 * Keeps the records, keys and owner of one Btrieve file in an SQLite database. Create writes the
 * schema that SchemaOf describes, and Open compares a file with the same description before it
 * accepts it. Mutating calls run inside a WriteScope, which undoes them unless they reach Commit.
 * Get Next and Get Previous share one statement that ContinueScan leaves open between calls, so
 * StopScan must run before a write or a transaction boundary. Inserts take their numbers from
 * cache_, which is valid only while nothing else has changed the file.
 */
#include "dat_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "key_codec.h"
#include "owner_digest.h"
#include "wal_batch_vfs.h"

namespace btrieve {

namespace {

// Read by SynchronousPragma when a file is created or opened for writing; files already open keep
// the setting they started with.
Durability g_durability = Durability::ProcessCrash;

// Stored in the header row by Create; LoadHeader refuses a row with any other value.
constexpr int kFormat = 1;
constexpr int32_t kApplicationId = 0x54564254;  // "TVBT"
// How long SQLite retries a lock held by another connection before it gives SQLITE_BUSY, which
// StatusOf turns into kFileInUse.
constexpr int kBusyTimeoutMs = 2000;
// The largest value of a uint32_t. The casts of positions to uint32_t in this file lose nothing
// because rows beyond it are refused first.
constexpr int64_t kLastPosition = 0xFFFFFFFFLL;

// The column holds the key's encoded bytes, whose byte order is the key's order, or NULL when the
// record is left out of that key.
std::string KeyColumn(int i) { return "key" + std::to_string(i); }
// Orders records with equal key values: the record's position when it was inserted, or a later
// stamp from Update.
std::string DupColumn(int i) { return "dup" + std::to_string(i); }

// The WHERE and ORDER BY of each Seek on one key.
std::string SeekSql(int i, bool duplicates, Seek how, bool limit = true) {
  const std::string k = KeyColumn(i), d = DupColumn(i);
  // With duplicates the order is by value and then by dup, which is the column order of the key's
  // index.
  const std::string asc = duplicates ? k + ", " + d : k;
  const std::string desc = duplicates ? k + " DESC, " + d + " DESC" : k + " DESC";
  std::string where, order = asc;
  switch (how) {
    // NULL sorts first in SQLite, so records outside the key have to be excluded here. The
    // comparisons in the other cases are not true for NULL and exclude them by themselves.
    case Seek::First: where = k + " IS NOT NULL"; break;
    case Seek::Last: where = k + " IS NOT NULL"; order = desc; break;
    // The pair compares value first, then dup: after ("A", 5) comes ("A", 7), and then ("B", 2)
    // although its dup is smaller.
    case Seek::Next: where = duplicates ? "(" + k + ", " + d + ") > (?1, ?2)" : k + " > ?1"; break;
    case Seek::Previous:
      where = duplicates ? "(" + k + ", " + d + ") < (?1, ?2)" : k + " < ?1";
      order = desc;
      break;
    // Ascending order makes this the first of the duplicates, the one with the lowest dup.
    case Seek::Equal: where = k + " = ?1"; break;
    // Skips every duplicate of the value, unlike Next, which goes on to the following duplicate.
    case Seek::Greater: where = k + " > ?1"; break;
    case Seek::GreaterOrEqual: where = k + " >= ?1"; break;
    // Descending order gives the nearest smaller value and, among its duplicates, the last one.
    case Seek::Less: where = k + " < ?1"; order = desc; break;
    case Seek::LessOrEqual: where = k + " <= ?1"; order = desc; break;
  }
  return "SELECT position, data, " + k + ", " + d + " FROM records WHERE " + where + " ORDER BY " + order +
         (limit ? " LIMIT 1" : "");
}

// An empty range counts as zero.
bool AllZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i]) return false;
  }
  return true;
}

// Syncs the directory so that a created or renamed file survives a power loss.
void SyncDirectory(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "a.dat" gives ".", "/a.dat" gives "/" and "/d/a.dat" gives "/d".
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Runs a list of statements separated by semicolons and stops at the first that fails.
int ExecSql(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

// SQLite may set *db even when opening fails, so the caller has to close it in either case.
// SQLITE_OPEN_NOMUTEX leaves out the connection's own locking: two threads must not use one
// connection at the same time.
int OpenConnection(const std::string& path, int flags, sqlite3** db) {
  const int rc = sqlite3_open_v2(path.c_str(), db, flags | SQLITE_OPEN_NOMUTEX, WalBatchVfs());
  if (rc != SQLITE_OK) return rc;
  // The file may come from anywhere: nothing in its schema may run functions of ours or write it.
  sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(*db, kBusyTimeoutMs);
  // Reads in key order jump around the table; mapping the file spares a system call per page. A
  // checkpoint every 4096 pages (16 MB of WAL) instead of 1000 syncs the file a quarter as often.
  return ExecSql(*db, "PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384; PRAGMA wal_autocheckpoint=4096");
}

// In WAL mode FULL syncs the log at each commit, while NORMAL syncs around checkpoints, so a power
// loss may undo the latest commits but a process crash does not.
const char* SynchronousPragma() {
  return g_durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

// Steps a statement that returns no rows.
int Run(Statement& s) {
  Statement::Use u(s);
  const int rc = u.Step();
  // A row would be an error here: SQLITE_ROW is handed on and the callers compare with SQLITE_OK.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The value of an auto-increment key from its comparable form.
int64_t AutoIncrementValue(const Segment& seg, Bytes enc) {
  if (seg.flags & kKeyDescending) {
    for (uint8_t& b : enc) b = static_cast<uint8_t>(~b);
  }
  uint64_t bits = 0;
  for (uint8_t b : enc) bits = (bits << 8) | b;
  const int width = 8 * seg.length;
  // Flips the sign bit back; the two shifts below then extend the sign to 64 bits, so 7F FF in a
  // 2-byte key becomes FFFF and then -1.
  bits ^= uint64_t{1} << (width - 1);
  return static_cast<int64_t>(bits << (64 - width)) >> (64 - width);
}

// What a file of ours holds, as sqlite_schema keeps it: Create makes exactly these, and Open refuses a
// file with anything more, less or different (a CHECK, a trigger, a view, another index or column).
struct SchemaObject {
  // The SQL is compared as text, so a different space or letter case makes two objects different.
  std::string type, name, sql;
  bool operator==(const SchemaObject&) const = default;
};

// SQLite keeps the text of these statements as written, and CheckSchema compares it letter by
// letter. Any edit to the wording, even of the spacing, makes Open refuse the files created before
// it.
std::vector<SchemaObject> SchemaOf(const FileStructure& fs) {
  std::vector<SchemaObject> objects = {
      {"table", "btrieve_file",
       "CREATE TABLE btrieve_file(id INTEGER PRIMARY KEY CHECK (id = 1), format INTEGER NOT NULL, "
       "structure BLOB NOT NULL, next_position INTEGER NOT NULL, owner_mode INTEGER, "
       "owner_salt BLOB, owner_digest BLOB)"}};
  std::string records = "CREATE TABLE records(position INTEGER PRIMARY KEY, data BLOB NOT NULL";
  for (size_t i = 0; i < fs.keys.size(); ++i) records += ", " + KeyColumn(i) + " BLOB, " + DupColumn(i) + " INTEGER";
  objects.push_back({"table", "records", records + ")"});
  for (size_t i = 0; i < fs.keys.size(); ++i) {
    // A key without duplicates gets a unique index on its value alone, and that index is what
    // rejects a second record with the same value. NULLs do not collide in it, so any number of
    // records may be left out of the key.
    const bool dup = fs.keys[i].duplicates;
    objects.push_back({"index", "records_" + KeyColumn(i),
                       std::string(dup ? "CREATE INDEX " : "CREATE UNIQUE INDEX ") + "records_" + KeyColumn(i) +
                           " ON records(" + KeyColumn(i) + (dup ? ", " + DupColumn(i) : "") + ")"});
  }
  // Must give the same order as ORDER BY name in CheckSchema, which compares the lists element by
  // element. Both go by bytes, so records_key10 comes before records_key2.
  std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return objects;
}

}  // namespace

// Takes effect at the next Create or Open.
void SetDurability(Durability d) { g_durability = d; }

// The low byte is the primary result code, so extended codes fall under their family:
// SQLITE_BUSY_SNAPSHOT, 517, is treated as SQLITE_BUSY, 5.
Status StatusOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return kOk;
    // The constraint that an insert or update normally meets is the unique index of a key without
    // duplicates.
    case SQLITE_CONSTRAINT:
      return kDuplicateKey;
    case SQLITE_FULL:
      return kDiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kFileInUse;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return kAccessDenied;
    case SQLITE_NOTADB:
      return kNotABtrieveFile;
    default:
      return kIoError;
  }
}

// Runs one mutating call as one SQLite transaction, or as a savepoint inside the Btrieve transaction,
// so that a call that fails half-way leaves nothing behind. A call that does not commit drops the
// insert cache: what it read may have been rolled back.
class DatFile::WriteScope {
 public:
  explicit WriteScope(DatFile& f) : f_(f) {
    // An open scan holds a read snapshot. If another connection has committed since, SQLite
    // refuses to turn that snapshot into a write transaction and answers busy.
    f_.StopScan();
    // A savepoint outside an SQLite transaction would begin one and its release commit it: a lost
    // Btrieve transaction takes no more calls.
    rc_ = f_.transactionLost() ? SQLITE_ABORT : Run(f_.inTransaction_ ? f_.savepoint_ : f_.begin_);
  }
  // Undoes the call on every path that returns before Commit, which is why the methods can simply
  // return a status half-way.
  ~WriteScope() {
    if (done_) return;
    f_.cache_.valid = false;
    if (rc_ != SQLITE_OK) return;
    if (f_.inTransaction_) {
      // ROLLBACK TO undoes the changes but leaves the savepoint on the stack; RELEASE then takes
      // it off.
      Run(f_.rollbackTo_);
      Run(f_.release_);
    } else {
      Run(f_.rollback_);
    }
  }
  int started() const { return rc_; }
  int Commit() {
    // Set before the statement runs, so the destructor does not undo a second time after a failure
    // handled here.
    done_ = true;
    const int rc = Run(f_.inTransaction_ ? f_.release_ : f_.commit_);
    if (rc != SQLITE_OK) {
      f_.cache_.valid = false;
      // A COMMIT that fails, for example as busy, can leave the transaction open, and the next
      // BEGIN would then fail.
      if (!f_.inTransaction_) Run(f_.rollback_);
    }
    return rc;
  }

 private:
  DatFile& f_;
  int rc_;
  bool done_ = false;
};

// Without replace an existing file is refused; with it the old file stays in place until the new
// one is complete.
Status DatFile::Create(const std::string& path, const FileStructure& fs, bool replace) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!replace) return kFileExists;
    if (S_ISDIR(st.st_mode)) return kInvalidFileName;
  }
  // Built under a temporary name and moved into place, so a failed create leaves no half file.
  std::string tmp = path + ".XXXXXX";
  // The temporary file lies beside the target, because rename and link work only within one file
  // system.
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? kInvalidFileName : kCreateIoError;
  ::close(fd);

  sqlite3* db = nullptr;
  // mkstemp has already made the empty file, so SQLITE_OPEN_CREATE is not needed.
  int rc = OpenConnection(tmp, SQLITE_OPEN_READWRITE, &db);
  // The page size has to be set before WAL mode, after which SQLite no longer changes it. Both
  // come before BEGIN, since the journal mode cannot change inside a transaction.
  std::string schema = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                       "; PRAGMA page_size=4096; PRAGMA journal_mode=WAL; " + SynchronousPragma() + "; BEGIN; ";
  for (const SchemaObject& o : SchemaOf(fs)) schema += o.sql + "; ";
  if (rc == SQLITE_OK) rc = ExecSql(db, schema);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* st2 = nullptr;
    rc = sqlite3_prepare_v2(db, "INSERT INTO btrieve_file(id, format, structure, next_position) VALUES (1, ?, ?, 1)",
                            -1, &st2, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_int(st2, 1, kFormat);
      // The structure block is stored as given, and LoadHeader parses it again at each open.
      sqlite3_bind_blob(st2, 2, fs.block.data(), static_cast<int>(fs.block.size()), SQLITE_STATIC);
      rc = sqlite3_step(st2) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    // Must come before sqlite3_close, which refuses to close while a statement is left.
    sqlite3_finalize(st2);
  }
  if (rc == SQLITE_OK) rc = ExecSql(db, "COMMIT");
  // Closing the only connection checkpoints the WAL into the file, syncs it and removes the WAL.
  const int closeRc = sqlite3_close(db);
  // A failed close counts as a failed create, unless an earlier error is already there to report.
  if (rc == SQLITE_OK) rc = closeRc;
  if (rc != SQLITE_OK) {
    ::unlink(tmp.c_str());
    return rc == SQLITE_FULL ? kDiskFull : kCreateIoError;
  }

  Status result = kOk;
  if (replace) {
    // The old file's WAL and shared-memory index must not be taken for the new file's.
    ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    if (::rename(tmp.c_str(), path.c_str()) != 0) result = kCreateIoError;
  } else if (::link(tmp.c_str(), path.c_str()) != 0) {
    // link refuses a name that exists in the same step that would create it, so a file that
    // appeared after the check at the top is not overwritten.
    result = errno == EEXIST ? kFileExists : kCreateIoError;
  }
  ::unlink(tmp.c_str());
  if (result == kOk) SyncDirectory(path);
  return result;
}

// *out is set only when all checks have passed.
Status DatFile::Open(const std::string& path, bool readOnly, std::unique_ptr<DatFile>* out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno == EACCES ? kAccessDenied : kFileNotFound;
  if (!S_ISREG(st.st_mode)) return kNotABtrieveFile;
  if (::access(path.c_str(), readOnly ? R_OK : R_OK | W_OK) != 0) return kAccessDenied;

  // Owns the connection from here on, so each early return below closes it through the destructor.
  std::unique_ptr<DatFile> f(new DatFile());
  f->readOnly_ = readOnly;
  int rc = OpenConnection(path, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, &f->db_);
  if (rc != SQLITE_OK) return StatusOf(rc);

  // Ours: our application id, WAL, the header row, no triggers, and a structure that parses.
  sqlite3_stmt* st2 = nullptr;
  rc = sqlite3_prepare_v2(f->db_, "PRAGMA application_id", -1, &st2, nullptr);
  // An SQLite database that sets no application id reports 0, so it is refused before LoadHeader
  // looks for our tables.
  int32_t appId = 0;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st2);
    if (rc == SQLITE_ROW) {
      appId = sqlite3_column_int(st2, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st2);
  if (rc != SQLITE_OK) return rc == SQLITE_NOTADB ? kNotABtrieveFile : StatusOf(rc);
  if (appId != kApplicationId) return kNotABtrieveFile;
  // A read-only connection cannot change the journal mode and does not commit, so it needs neither
  // setting.
  if (!readOnly) {
    rc = ExecSql(f->db_, std::string("PRAGMA journal_mode=WAL; ") + SynchronousPragma());
    if (rc != SQLITE_OK) return StatusOf(rc);
  }
  // The order matters: LoadHeader fills fs_, CheckSchema compares the tables with it, Prepare
  // builds one set of statements per key from it, and only then is the records table known to have
  // the columns used.
  if (const Status s = f->LoadHeader(); s != kOk) return s;
  if (const Status s = f->CheckSchema(); s != kOk) return s;
  if (const Status s = f->Prepare(); s != kOk) return s;
  if (const Status s = f->CheckPositions(); s != kOk) return s;
  *out = std::move(f);
  return kOk;
}

// The statements are finalized by the members' destructors after this body; sqlite3_close_v2 closes
// the connection when the last of them is.
DatFile::~DatFile() {
  StopScan();
  sqlite3_close_v2(db_);
}

// scan_.stmt is borrowed from keys_, so it is reset and not finalized. The reset also ends the
// read that the statement kept open.
void DatFile::StopScan() {
  if (scan_.stmt) {
    sqlite3_reset(scan_.stmt);
    sqlite3_clear_bindings(scan_.stmt);
  }
  scan_.stmt = nullptr;
  scan_.key = -1;
}

// Steps on from the row returned last when the caller asks from exactly that place, so a run of
// Get Next costs one step each and no new search. Any other key, direction, value or dup starts a
// new scan there.
Status DatFile::ContinueScan(int key, bool forward, const Bytes& value, int64_t dup, Row* row) {
  const bool duplicates = fs_.keys[key].duplicates;
  // Without duplicates the value alone names the place, so dup is not compared.
  const bool sameRun =
      scan_.stmt && scan_.key == key && scan_.forward == forward && scan_.value == value && (!duplicates || scan_.dup == dup);
  if (!sameRun) {
    StopScan();
    scan_.stmt = keys_[key].scan[forward ? 0 : 1].get();
    scan_.key = key;
    scan_.forward = forward;
    // SQLite takes a copy, because the statement stays open after this call while the caller's
    // value may change.
    sqlite3_bind_blob(scan_.stmt, 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (duplicates) sqlite3_bind_int64(scan_.stmt, 2, dup);
  }
  const int rc = sqlite3_step(scan_.stmt);
  if (rc != SQLITE_ROW) {
    // Dropping the scan at the end lets a later call search again and find records added since.
    StopScan();
    return rc == SQLITE_DONE ? kEndOfFile : Fail(rc);
  }
  if (const Status s = CheckRow(sqlite3_column_int64(scan_.stmt, 0), sqlite3_column_bytes(scan_.stmt, 1)); s != kOk) {
    StopScan();
    return s;
  }
  row->position = static_cast<uint32_t>(sqlite3_column_int64(scan_.stmt, 0));
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(scan_.stmt, 1));
  row->data.assign(data, data + sqlite3_column_bytes(scan_.stmt, 1));
  const auto* k = static_cast<const uint8_t*>(sqlite3_column_blob(scan_.stmt, 2));
  row->key.assign(k, k + sqlite3_column_bytes(scan_.stmt, 2));
  row->dup = sqlite3_column_int64(scan_.stmt, 3);
  // The place of the row just returned, which the next call has to name to continue this scan.
  scan_.value = row->key;
  scan_.dup = row->dup;
  return kOk;
}

Status DatFile::Exec(const char* sql) { return StatusOf(ExecSql(db_, sql)); }

// SQLITE_OK here means that the caller has no code at hand, so the connection's last error is
// used.
Status DatFile::Fail(int rc) { return StatusOf(rc == SQLITE_OK ? sqlite3_errcode(db_) : rc); }

// Used by Open, and again after a lost or rolled-back transaction, since an owner set inside it is
// no longer in the file.
Status DatFile::LoadHeader() {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT format, structure, owner_mode, owner_salt, owner_digest "
                              "FROM btrieve_file WHERE id = 1",
                              -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    // SQLITE_ERROR from preparing means a missing table or column.
    return rc == SQLITE_ERROR ? kNotABtrieveFile : StatusOf(rc);
  }
  // Stands when there is no header row, or when its format or structure column is not as Create
  // writes it.
  Status result = kNotABtrieveFile;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW && sqlite3_column_int(st, 0) == kFormat && sqlite3_column_type(st, 1) == SQLITE_BLOB) {
    const auto* block = static_cast<const uint8_t*>(sqlite3_column_blob(st, 1));
    result = ParseStructure(block, sqlite3_column_bytes(st, 1), &fs_) == kOk ? kOk : kNotABtrieveFile;
    // Cleared first, so that a NULL owner_mode leaves the file without an owner even if an earlier
    // one was in memory.
    owner_ = Owner();
    if (sqlite3_column_type(st, 2) != SQLITE_NULL) {
      owner_.mode = sqlite3_column_int(st, 2);
      const auto* salt = static_cast<const uint8_t*>(sqlite3_column_blob(st, 3));
      owner_.salt.assign(salt, salt + sqlite3_column_bytes(st, 3));
      const auto* digest = static_cast<const uint8_t*>(sqlite3_column_blob(st, 4));
      owner_.digest.assign(digest, digest + sqlite3_column_bytes(st, 4));
    }
  } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    result = StatusOf(rc);
  }
  sqlite3_finalize(st);
  return result;
}

Status DatFile::CheckSchema() {
  sqlite3_stmt* st = nullptr;
  // The statistics tables of ANALYZE (run by hand with the sqlite3 tool) change no result.
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT type, name, sql FROM sqlite_schema "
                              "WHERE name NOT IN ('sqlite_stat1', 'sqlite_stat4') ORDER BY name",
                              -1, &st, nullptr);
  std::vector<SchemaObject> found;
  // Lets the loop start when preparing succeeded; after a failure rc stays as it is and the loop
  // is skipped.
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      // The sql column is NULL for indexes that SQLite makes by itself. The empty text matches
      // none of our objects, so such a file is refused.
      return std::string(t ? t : "");
    };
    found.push_back({text(0), text(1), text(2)});
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return rc == SQLITE_ERROR ? kNotABtrieveFile : StatusOf(rc);
  return found == SchemaOf(fs_) ? kOk : kNotABtrieveFile;
}

// Positions are 4-byte numbers from 1: a row outside them is damage (Step would wrap or loop on it).
Status DatFile::CheckPositions() {
  sqlite3_stmt* st = nullptr;
  // Two sub-queries, so each is one step along the rowid index rather than a scan of the whole table.
  int rc = sqlite3_prepare_v2(db_, "SELECT (SELECT min(position) FROM records), (SELECT max(position) FROM records)",
                              -1, &st, nullptr);
  Status result = kOk;
  if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    // An empty table gives NULL for both and passes. Testing the lowest and highest row covers all
    // those between them.
    if (sqlite3_column_type(st, 0) != SQLITE_NULL &&
        (sqlite3_column_int64(st, 0) < 1 || sqlite3_column_int64(st, 1) > kLastPosition)) {
      result = kIoError;
    }
  } else {
    result = Fail(rc);
  }
  sqlite3_finalize(st);
  return result;
}

// A row read from the file is used only when its position is one and its record is as long as the
// file's records, so that every key segment and filter field lies inside it.
Status DatFile::CheckRow(int64_t position, size_t length) const {
  // Longer is allowed: a record may carry a variable part behind its fixed length.
  return position >= 1 && position <= kLastPosition && length >= fs_.recordLength ? kOk : kIoError;
}

// Compiles all statements once per open file. Key i has the parameters 3 + 2i for its value and 4
// + 2i for its dup in both insert_ and update_; Insert and Update bind by the same formula, so the
// three must change together.
Status DatFile::Prepare() {
  std::string cols, params;
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    cols += ", " + KeyColumn(i) + ", " + DupColumn(i);
    params += ", ?, ?";
  }
  std::string dups;
  // In the result of old_ column 0 is the data and column 1 + i the dup of key i, which is how
  // Update reads them.
  for (size_t i = 0; i < fs_.keys.size(); ++i) dups += ", " + DupColumn(i);
  std::string assign;
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    assign += ", " + KeyColumn(i) + " = ?" + std::to_string(3 + 2 * i) + ", " + DupColumn(i) + " = ?" + std::to_string(4 + 2 * i);
  }
  struct Item {
    Statement* stmt;
    std::string sql;
  };
  // begin_ is BEGIN IMMEDIATE, which takes the write lock at once: the highest position and key
  // values read afterwards cannot change before the row is written.
  std::vector<Item> items = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&savepoint_, "SAVEPOINT call"},
      {&release_, "RELEASE call"},
      {&rollbackTo_, "ROLLBACK TO call"},
      {&insert_, "INSERT INTO records(position, data" + cols + ") VALUES (?, ?" + params + ")"},
      {&update_, "UPDATE records SET data = ?2" + assign + " WHERE position = ?1"},
      {&delete_, "DELETE FROM records WHERE position = ?"},
      {&direct_, "SELECT position, data FROM records WHERE position = ?"},
      {&old_, "SELECT data" + dups + " FROM records WHERE position = ?"},
      {&maxPosition_, "SELECT max(position), (SELECT next_position FROM btrieve_file WHERE id = 1) FROM records"},
      {&writeNext_, "UPDATE btrieve_file SET next_position = max(next_position, ?) WHERE id = 1"},
      {&writeOwner_, "UPDATE btrieve_file SET owner_mode = ?, owner_salt = ?, owner_digest = ? WHERE id = 1"},
      {&count_, "SELECT count(*) FROM records"},
      {&step_[0], "SELECT position, data FROM records ORDER BY position LIMIT 1"},
      {&step_[1], "SELECT position, data FROM records ORDER BY position DESC LIMIT 1"},
      {&step_[2], "SELECT position, data FROM records WHERE position > ? ORDER BY position LIMIT 1"},
      {&step_[3], "SELECT position, data FROM records WHERE position < ? ORDER BY position DESC LIMIT 1"},
  };
  // Sized before the loop takes addresses of its elements; growing it later would leave the
  // pointers in items dangling.
  keys_ = std::vector<KeyStatements>(fs_.keys.size());
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    const Key& key = fs_.keys[i];
    // One statement for each of the nine Seek values. SeekKey uses the value itself as the index,
    // so they have to run from 0 to 8.
    for (int how = 0; how < 9; ++how) {
      items.push_back({&keys_[i].seek[how], SeekSql(i, key.duplicates, static_cast<Seek>(how))});
    }
    // No LIMIT, so that ContinueScan can go on stepping through the rest of the key.
    items.push_back({&keys_[i].scan[0], SeekSql(i, key.duplicates, Seek::Next, false)});
    items.push_back({&keys_[i].scan[1], SeekSql(i, key.duplicates, Seek::Previous, false)});
    // Descending keys are stored inverted, so their highest number has the smallest bytes and
    // comes first in ascending order.
    const bool down = key.segments[0].flags & kKeyDescending;
    items.push_back({&keys_[i].highest, "SELECT " + KeyColumn(i) + " FROM records WHERE " + KeyColumn(i) + " IS NOT NULL ORDER BY " +
                                            KeyColumn(i) + (down ? "" : " DESC") + " LIMIT 1"});
    items.push_back(
        {&keys_[i].direct, "SELECT position, data, " + KeyColumn(i) + ", " + DupColumn(i) + " FROM records WHERE position = ?"});
    items.push_back({&keys_[i].distinct, "SELECT count(DISTINCT " + KeyColumn(i) + ") FROM records"});
  }
  for (Item& it : items) {
    const int rc = it.stmt->Prepare(db_, it.sql);
    // A file whose tables do not have our columns is not one of ours.
    if (rc != SQLITE_OK) return rc == SQLITE_ERROR ? kNotABtrieveFile : StatusOf(rc);
  }
  return kOk;
}

// Expects the columns position, data and, withKey, the key value and dup. No row gives kEndOfFile,
// which callers turn into a status of their own where it means something else.
Status DatFile::ReadRow(Statement::Use& use, bool withKey, Row* row) {
  const int rc = use.Step();
  if (rc == SQLITE_DONE) return kEndOfFile;
  if (rc != SQLITE_ROW) return Fail(rc);
  if (const Status s = CheckRow(use.Int(0), use.Size(1)); s != kOk) return s;
  row->position = static_cast<uint32_t>(use.Int(0));
  use.BlobInto(1, &row->data);
  const int col = 2;
  if (withKey) {
    // Happens when a record is read by position on a key that it is left out of.
    if (use.IsNull(col)) {
      row->key.clear();
    } else {
      use.BlobInto(col, &row->key);
    }
    row->dup = use.Int(col + 1);
  }
  return kOk;
}

Status DatFile::NextPosition(int64_t* next) {
  // With positions 1 to 9 in use, deleting 9 leaves a maximum of 8 and a counter of 10, so the
  // next position is 10 and not 9.
  Statement::Use u(maxPosition_);
  const int rc = u.Step();
  if (rc != SQLITE_ROW) return Fail(rc);
  // Past the highest position ever handed out, so a deleted record's position does not come back.
  const int64_t highest = u.IsNull(0) ? 0 : u.Int(0);
  *next = std::max(highest + 1, u.Int(1));
  // *next is set even when the answer is kDiskFull, and LoadInsertCache relies on that.
  return *next > kLastPosition ? kDiskFull : kOk;
}

unsigned DatFile::DataVersion() {
  unsigned v = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &v);
  return v;
}

// The data version moves with every commit, ours or another connection's, once a transaction sees it;
// under the write lock an unchanged version means that nobody else has written since the cache was made.
bool DatFile::CacheHolds() {
  // The lock is tested because without it another connection could commit right after the
  // comparison. A Btrieve transaction starts with a plain BEGIN and holds no write lock until its
  // first write, so an insert before that loads the cache again.
  return cache_.valid && sqlite3_txn_state(db_, "main") == SQLITE_TXN_WRITE && DataVersion() == cache_.version;
}

Status DatFile::LoadInsertCache() {
  cache_.valid = false;
  // Running out of positions is not an error yet: the cache keeps the number and Insert refuses
  // it.
  if (const Status s = NextPosition(&cache_.next); s != kOk && s != kDiskFull) return s;
  cache_.highest.assign(fs_.keys.size(), 0);
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    if (!fs_.keys[i].autoIncrement) continue;
    Statement::Use u(keys_[i].highest);
    const int rc = u.Step();
    if (rc == SQLITE_ROW) {
      // Negative values supplied by callers count as 0, so assigned numbers start at 1. A key
      // without any value also stays at 0.
      cache_.highest[i] = std::max<int64_t>(AutoIncrementValue(fs_.keys[i].segments[0], u.Blob(0)), 0);
    } else if (rc != SQLITE_DONE) {
      return Fail(rc);
    }
  }
  cache_.version = DataVersion();
  cache_.valid = true;
  return kOk;
}

// Writes the number into the caller's record, so it is in both the stored data and the encoded
// key. The cache is only read here; Insert raises it once the row is in.
Status DatFile::FillAutoIncrement(Bytes* record) {
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    const Key& key = fs_.keys[i];
    if (!key.autoIncrement) continue;
    const Segment& seg = key.segments[0];
    uint8_t* raw = record->data() + seg.offset;
    // Only an all-zero field asks for a number; any other value is kept as given.
    if (!AllZero(raw, seg.length)) continue;
    const int64_t value = cache_.highest[i] + 1;
    // The largest signed value of the field: 32767 for 2 bytes, otherwise 2147483647.
    if (value > (seg.length == 2 ? 0x7FFF : 0x7FFFFFFF)) return kAutoIncrementError;
    // Low byte first: 258 in a 4-byte field becomes 02 01 00 00.
    for (uint16_t b = 0; b < seg.length; ++b) raw[b] = static_cast<uint8_t>(value >> (8 * b));
  }
  return kOk;
}

Status DatFile::Insert(Bytes* record, uint32_t* position) {
  if (readOnly_) return kAccessDenied;
  WriteScope scope(*this);
  if (scope.started() != SQLITE_OK) return Fail(scope.started());
  // Comes after the scope has begun, since CacheHolds asks for the write lock that begin_ takes.
  if (!CacheHolds()) {
    if (const Status s = LoadInsertCache(); s != kOk) return s;
  }
  if (const Status s = FillAutoIncrement(record); s != kOk) return s;
  const int64_t next = cache_.next;
  if (next > kLastPosition) return kDiskFull;
  encs_.resize(fs_.keys.size());
  present_.resize(fs_.keys.size());
  {
    Statement::Use u(insert_);
    u.Bind(1, next);
    u.Bind(2, *record);
    for (size_t i = 0; i < fs_.keys.size(); ++i) {
      present_[i] = EncodeRecordKey(fs_, fs_.keys[i], record->data(), &encs_[i]);
      // A parameter left unbound is stored as NULL, which keeps the record out of this key's
      // order.
      if (present_[i]) {
        u.Bind(3 + 2 * i, encs_[i]);
        u.Bind(4 + 2 * i, next);
      }
    }
    const int rc = u.Step();
    if (rc != SQLITE_DONE) return Fail(rc);
  }
  // The record is in: the cache moves past it (a given auto-increment value may raise the highest).
  cache_.next = next + 1;
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    if (fs_.keys[i].autoIncrement && present_[i]) {
      cache_.highest[i] = std::max(cache_.highest[i], AutoIncrementValue(fs_.keys[i].segments[0], encs_[i]));
    }
  }
  if (const int c = scope.Commit(); c != SQLITE_OK) return Fail(c);
  // Our own commit moves the data version, so it is read again afterwards; otherwise the next
  // insert would take the cache for stale.
  cache_.version = DataVersion();
  *position = static_cast<uint32_t>(next);
  return kOk;
}

// Keys that do not change keep their dup, and with it their place among duplicates. A changed key
// must be modifiable, and gets a new dup.
Status DatFile::Update(uint32_t position, const Bytes& record) {
  if (readOnly_) return kAccessDenied;
  cache_.valid = false;  // it may change an auto-increment value and takes a number from the counter
  WriteScope scope(*this);
  if (scope.started() != SQLITE_OK) return Fail(scope.started());
  Bytes old;
  std::vector<int64_t> dups(fs_.keys.size());
  {
    Statement::Use u(old_);
    u.Bind(1, position);
    const int rc = u.Step();
    if (rc == SQLITE_DONE) return kInvalidRecordAddress;
    if (rc != SQLITE_ROW) return Fail(rc);
    u.BlobInto(0, &old);
    for (size_t i = 0; i < dups.size(); ++i) dups[i] = u.Int(1 + i);
  }
  // The old record's keys are encoded below, so its bytes must reach to the end of every segment.
  if (old.size() < fs_.recordLength) return kIoError;
  std::vector<Bytes> encs(fs_.keys.size());
  std::vector<bool> present(fs_.keys.size());
  int64_t stamp = 0;
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    const Key& key = fs_.keys[i];
    Bytes before;
    const bool wasIn = EncodeRecordKey(fs_, key, old.data(), &before);
    present[i] = EncodeRecordKey(fs_, key, record.data(), &encs[i]);
    // Unchanged means left out both before and after, or in the key both times with the same
    // bytes.
    if (wasIn == present[i] && (!wasIn || before == encs[i])) continue;
    if (!key.modifiable) return kModifiableKeyValue;
    // A record whose key value changes goes behind the duplicates of its new value.
    if (stamp == 0) {
      // One stamp serves all keys changed by this call. With a highest position of 7 and a counter
      // of 1 the stamp is 8 and the counter becomes 9, so the next insert gets 9 and sorts behind
      // this record.
      if (const Status s = NextPosition(&stamp); s != kOk) return s;
      Statement::Use w(writeNext_);
      w.Bind(1, stamp + 1);
      if (const int rc = w.Step(); rc != SQLITE_DONE) return Fail(rc);
    }
    dups[i] = stamp;
  }
  Statement::Use u(update_);
  u.Bind(1, position);
  u.Bind(2, record);
  for (size_t i = 0; i < fs_.keys.size(); ++i) {
    if (present[i]) {
      u.Bind(3 + 2 * i, encs[i]);
      u.Bind(4 + 2 * i, dups[i]);
    }
  }
  const int rc = u.Step();
  if (rc != SQLITE_DONE) return Fail(rc);
  if (const int c = scope.Commit(); c != SQLITE_OK) return Fail(c);
  return kOk;
}

Status DatFile::Delete(uint32_t position) {
  if (readOnly_) return kAccessDenied;
  cache_.valid = false;  // it may remove the highest auto-increment value
  WriteScope scope(*this);
  if (scope.started() != SQLITE_OK) return Fail(scope.started());
  {
    Statement::Use u(delete_);
    u.Bind(1, position);
    const int rc = u.Step();
    if (rc != SQLITE_DONE) return Fail(rc);
    // Deleting a position that holds no record is no error to SQLite, so the number of changed
    // rows has to tell.
    if (sqlite3_changes(db_) == 0) return kInvalidRecordAddress;
  }
  {
    Statement::Use w(writeNext_);
    // Keeps the position from being handed out again: deleting 9 raises the counter to 10.
    // writeNext_ takes the larger value, so deleting 3 afterwards does not lower it.
    w.Bind(1, int64_t{position} + 1);
    if (const int rc = w.Step(); rc != SQLITE_DONE) return Fail(rc);
  }
  if (const int c = scope.Commit(); c != SQLITE_OK) return Fail(c);
  return kOk;
}

// A negative key reads the record alone and leaves row->key and row->dup as they were.
Status DatFile::ReadDirect(uint32_t position, int key, Row* row) {
  Statement::Use u(key < 0 ? direct_ : keys_[key].direct);
  u.Bind(1, position);
  const Status s = ReadRow(u, key >= 0, row);
  return s == kEndOfFile ? kInvalidRecordAddress : s;
}

Status DatFile::SeekKey(int key, Seek how, const Bytes& value, int64_t dup, Row* row) {
  // Next and Previous are the steps of a walk and use the open scan; the other searches run a
  // statement of their own and take at most one row.
  if (how == Seek::Next || how == Seek::Previous) return ContinueScan(key, how == Seek::Next, value, dup, row);
  Statement::Use u(keys_[key].seek[static_cast<int>(how)]);
  if (how != Seek::First && how != Seek::Last) u.Bind(1, value);
  if ((how == Seek::Next || how == Seek::Previous) && fs_.keys[key].duplicates) u.Bind(2, dup);
  const Status s = ReadRow(u, true, row);
  // An exact search without a match is kKeyNotFound, while the other searches report that they ran
  // off the end of the key.
  return s == kEndOfFile && how == Seek::Equal ? kKeyNotFound : s;
}

// Walks in position order without any key. Only Next and Previous have a parameter, the position
// they start from, which need not exist any more.
Status DatFile::Step(Seek how, uint32_t position, Row* row) {
  const int i = how == Seek::First ? 0 : how == Seek::Last ? 1 : how == Seek::Next ? 2 : 3;
  Statement::Use u(step_[i]);
  if (i >= 2) u.Bind(1, position);
  return ReadRow(u, false, row);
}

Status DatFile::RecordCount(uint32_t* count) {
  // SQLite stores no row count, so each call walks a whole table or index.
  Statement::Use u(count_);
  const int rc = u.Step();
  if (rc != SQLITE_ROW) return Fail(rc);
  *count = static_cast<uint32_t>(u.Int(0));
  return kOk;
}

Status DatFile::UniqueValues(int key, uint32_t* count) {
  // count(DISTINCT) ignores NULL, so records left out of the key are not counted.
  Statement::Use u(keys_[key].distinct);
  const int rc = u.Step();
  if (rc != SQLITE_ROW) return Fail(rc);
  *count = static_cast<uint32_t>(u.Int(0));
  return kOk;
}

Status DatFile::SetOwner(int mode, const std::string& name) {
  if (readOnly_) return kAccessDenied;
  Owner o;
  o.mode = mode;
  o.salt = NewOwnerSalt();
  // An empty salt means that none could be made; nothing has been written at this point.
  if (o.salt.empty()) return kIoError;
  o.digest = OwnerDigest(name, o.salt);
  WriteScope scope(*this);
  if (scope.started() != SQLITE_OK) return Fail(scope.started());
  {
    Statement::Use u(writeOwner_);
    u.Bind(1, mode);
    u.Bind(2, o.salt);
    u.Bind(3, o.digest);
    if (const int rc = u.Step(); rc != SQLITE_DONE) return Fail(rc);
  }
  if (const int c = scope.Commit(); c != SQLITE_OK) return Fail(c);
  // Memory follows the file only after the commit, so a failed call leaves the former owner in
  // force.
  owner_ = std::move(o);
  return kOk;
}

Status DatFile::ClearOwner() {
  if (readOnly_) return kAccessDenied;
  WriteScope scope(*this);
  if (scope.started() != SQLITE_OK) return Fail(scope.started());
  {
    // With nothing bound all three columns are set to NULL, which LoadHeader reads as no owner.
    Statement::Use u(writeOwner_);
    if (const int rc = u.Step(); rc != SQLITE_DONE) return Fail(rc);
  }
  if (const int c = scope.Commit(); c != SQLITE_OK) return Fail(c);
  owner_ = Owner();
  return kOk;
}

// A plain BEGIN takes no lock until the first read or write, so another connection can still write
// after this call.
Status DatFile::BeginTransaction() {
  StopScan();
  const Status s = Exec("BEGIN");
  inTransaction_ = s == kOk;
  return s;
}

Status DatFile::CommitTransaction() {
  StopScan();
  // Cleared before the outcome is known: whether the commit succeeds or not, the Btrieve
  // transaction is over.
  inTransaction_ = false;
  // A failure inside the transaction that made SQLite roll it back already must not end as success.
  if (sqlite3_get_autocommit(db_)) {
    cache_.valid = false;
    LoadHeader();
    return kIoError;
  }
  const Status s = Exec("COMMIT");
  if (s != kOk) {
    RollbackTransaction();
  } else {
    // Inserts inside the transaction have kept the cache current, and only the version moves with
    // the commit.
    cache_.version = DataVersion();
  }
  return s;
}

Status DatFile::RollbackTransaction() {
  StopScan();
  inTransaction_ = false;
  cache_.valid = false;
  // SQLite may have rolled back by itself after an error, and ROLLBACK without a transaction would
  // fail.
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  // Brings owner_ back to what the file holds, in case SetOwner or ClearOwner ran inside the
  // transaction.
  LoadHeader();
  return kOk;
}

}  // namespace btrieve
