/*
 * Carries out Btrieve operations for the whole process. Call splits the operation code into an
 * operation and its biases, finds the cursor whose id the caller's position block carries, and
 * hands it with the packed arguments to one Do function. That function checks its preconditions,
 * asks the file's DatFile for the data, and then writes back the buffers and the cursor's place.
 * Cursors, open files and the transaction flag live in one State; cursors on the same file share
 * one OpenFile, and with it the connection and the table of record locks. Start must come before
 * any Call, and a transaction spans every file that is open or gets opened while it runs.
 */
#include "engine.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cursor.h"
#include "dat_file.h"
#include "extended_get.h"
#include "file_lock.h"
#include "key_codec.h"
#include "owner_digest.h"

namespace btrieve {

namespace {

// DoOpen writes these bytes at the start of a position block, and FindCursor requires them before
// it reads the id that follows.
constexpr uint8_t kMagic[4] = {'T', 'v', 'B', 't'};
constexpr size_t kOwnerNameMax = 8;
constexpr uint16_t kVersionMajor = 6;
constexpr uint16_t kVersionMinor = 15;

using Identity = std::pair<dev_t, ino_t>;

// Cursors are keyed by the id stored in the position block, files by device and inode. An OpenFile
// lives as long as a cursor, files or closing holds its shared pointer, so taking it out of files
// does not by itself close it.
struct State {
  bool started = false;
  uint32_t nextCursor = 1;
  std::map<uint32_t, std::unique_ptr<Cursor>> cursors;
  std::map<Identity, std::shared_ptr<OpenFile>> files;
  // While this is set, each file in files and closing has a transaction begun: DoBegin starts it
  // on those already open, DoOpen on those opened later.
  bool inTransaction = false;
  // The status of the call that lost the transaction (SQLite rolled it back); every later call in it
  // answers this until it ends.
  Status lost = kOk;
  // Files whose last position block closed inside the transaction; they close when it ends.
  std::vector<std::shared_ptr<OpenFile>> closing;
};

State& EngineState() {
  static State* s = new State();  // never destroyed: position blocks may outlive static destruction
  return *s;
}

// A child of fork() inherits the parent's files but must not use its SQLite connections: the child
// starts with none open, and the parent's connections and locks stay the parent's.
bool g_forked = false;

// The handler registered here only sets a flag in the child; the clearing waits for the child's
// next Call, Start or Stop. started is left as inherited, so a child of a started parent can open
// files without a Start of its own.
void ForgetIfForked() {
  static const bool registered = [] {
    pthread_atfork(nullptr, nullptr, [] { g_forked = true; });
    return true;
  }();
  (void)registered;
  if (!g_forked) return;
  g_forked = false;
  State& s = EngineState();
  {
    // release() gives up the DatFile without running its destructor, which would act on the
    // parent's connection. It has to come before the containers are cleared, because dropping the
    // last shared pointer to an OpenFile destroys what it still owns.
    for (auto& [id, f] : s.files) (void)f->dat.release();
    for (auto& f : s.closing) (void)f->dat.release();
    s.files.clear();
    s.closing.clear();
    s.cursors.clear();
    s.inTransaction = false;
  }
}

// The caller's buffers for one call, with the biases Decode took from the operation code.
// dataLength is input and output at once, so the room must be read through dataSize() before a
// result length is stored. dataSize() is 0 when either pointer is null, which lets a plain size
// check cover a missing buffer too.
struct Args {
  uint8_t* pb;
  uint8_t* data;
  WORD* dataLength;
  uint8_t* key;
  BYTE keyLength;
  signed char keyNumber;
  WORD lockBias;
  bool keyOnly;
  uint16_t dataSize() const { return data && dataLength ? *dataLength : 0; }
};

// Both the magic and a live id are needed. A copy of a block that has since been closed still
// shows the magic, but its id is gone from the map, so the result is null and the call answers
// kFileNotOpen.
Cursor* FindCursor(const uint8_t* pb) {
  if (!pb || std::memcmp(pb, kMagic, 4) != 0) return nullptr;
  auto it = EngineState().cursors.find(Get32(pb + 4));
  return it == EngineState().cursors.end() ? nullptr : it->second.get();
}

// Copies a record into the data buffer; a buffer too short takes what fits and answers 22.
Status ReturnRecord(const Args& a, const Bytes& record) {
  const uint16_t room = a.dataSize();
  // With a 100-byte record and room for 60, 60 bytes are copied, the length becomes 60 and the
  // status is kDataBufferTooShort.
  const size_t n = std::min<size_t>(room, record.size());
  if (n) std::memcpy(a.data, record.data(), n);
  *a.dataLength = static_cast<WORD>(n);
  return n < record.size() ? kDataBufferTooShort : kOk;
}

// Refuses -1 as well; operations that work without a key test for -1 before asking.
bool ValidKey(const Cursor& c, int key) { return key >= 0 && key < static_cast<int>(c.file->dat->structure().keys.size()); }

// A lock is recorded twice, in the cursor and in the file's table. Both entries must go together,
// or other cursors would still find the record in use.
void ReleaseSingleLock(Cursor& c) {
  if (c.singleLock) {
    c.file->recordLocks.erase(*c.singleLock);
    c.singleLock.reset();
  }
}

void ReleaseAllLocks(Cursor& c) {
  ReleaseSingleLock(c);
  for (uint32_t p : c.multipleLocks) c.file->recordLocks.erase(p);
  c.multipleLocks.clear();
}

// A cursor's own lock does not stand in its way, so it may read or change again what it has
// locked.
bool LockedByOther(const Cursor& c, uint32_t position) {
  auto it = c.file->recordLocks.find(position);
  return it != c.file->recordLocks.end() && it->second.cursor != c.id;
}

// Checks a lock bias before a read: 84 when another position block holds the record, 93 when single
// and multiple locks are mixed on one position block.
Status CheckLock(const Cursor& c, WORD bias, uint32_t position) {
  // A read without a lock bias passes even when another cursor has locked the record; locks stop
  // only locking reads, updates and deletes.
  if (!bias) return kOk;
  if (LockedByOther(c, position)) return kRecordInUse;
  // Biases from kMultipleWaitLock upwards ask for multiple-record locks, smaller ones for a
  // single-record lock. Wait and no-wait forms are treated alike: a held record is answered at
  // once.
  const bool multiple = bias >= kMultipleWaitLock;
  if (multiple ? c.singleLock.has_value() : !c.multipleLocks.empty()) return kIncompatibleLockType;
  return kOk;
}

// CheckLock must have passed for the same position first, since the table entry is overwritten
// here whoever holds it.
void TakeLock(Cursor& c, WORD bias, uint32_t position) {
  if (!bias) return;
  const bool multiple = bias >= kMultipleWaitLock;
  if (multiple) {
    c.multipleLocks.insert(position);
  } else {
    // A single-record lock lasts until the position block locks another record.
    if (c.singleLock && *c.singleLock != position) ReleaseSingleLock(c);
    c.singleLock = position;
  }
  c.file->recordLocks[position] = {c.id, multiple};
}

// Moves the cursor to a record just read. A record that is not in the key has an empty comparable
// form and leaves no place on the key, so a following Get Next is refused. A key-only read clears
// current, which makes Update, Delete and Get Position fail, but keeps the key value and dup, so
// Get Next still goes on; the physical place is then left where it was.
void SetReadCurrency(Cursor& c, int key, const Row& row, bool keyOnly) {
  c.key = key;
  c.logical = row.key.empty() ? Where::None : Where::On;
  c.keyValue = row.key;
  c.dup = row.dup;
  if (keyOnly) {
    c.current.reset();
  } else {
    c.physical = Where::On;
    c.physicalPosition = row.position;
    c.current = row.position;
  }
}

std::string PathOf(const Args& a, Status* status) {
  *status = kInvalidFileName;
  // The name must end in a NUL within keyLength and have at least one character before it;
  // otherwise the status set above stands.
  if (!a.key) return {};
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(a.key, 0, a.keyLength));
  if (!end || end == a.key) return {};
  std::string path(reinterpret_cast<const char*>(a.key), reinterpret_cast<const char*>(end));
  std::replace(path.begin(), path.end(), '\\', '/');
  *status = kOk;
  return path;
}

// An owner name from a buffer: up to its NUL, at most 8 characters, within the given length.
std::string OwnerName(const uint8_t* p, size_t length) {
  if (!p) return {};
  const size_t n = std::min(length, kOwnerNameMax);
  size_t len = 0;
  while (len < n && p[len]) ++len;
  return std::string(reinterpret_cast<const char*>(p), len);
}

// Outside a transaction the file closes once the calling cursor, which still holds a reference, is
// erased. Inside one, closing keeps it alive so that its writes can still be committed or rolled
// back.
void CloseFile(const std::shared_ptr<OpenFile>& f) {
  State& s = EngineState();
  for (auto it = s.files.begin(); it != s.files.end(); ++it) {
    if (it->second == f) {
      s.files.erase(it);
      break;
    }
  }
  if (s.inTransaction) s.closing.push_back(f);
}

// The cursor is erased last because c and f both refer to objects it keeps alive. The file lock
// goes back to shared only when the last exclusive user leaves.
void CloseCursor(Cursor& c) {
  ReleaseAllLocks(c);
  OpenFile& f = *c.file;
  --f.users;
  if (c.exclusive && --f.exclusiveUsers == 0) f.lock.Share();
  if (f.users == 0) CloseFile(c.file);
  EngineState().cursors.erase(c.id);
}

// ---- Open, Close, Create, Stat, Version

Status DoOpen(const Args& a) {
  Status st;
  const std::string path = PathOf(a, &st);
  if (st != kOk) return st;
  const signed char mode = a.keyNumber;
  if (mode > kOpenNormal || mode < kOpenExclusive) return kInvalidOperation;
  // A block that is still open is closed before the new open is tried. A bad path or mode leaves
  // the old cursor alone, but a failure after this point, such as a missing file, does not bring
  // it back.
  if (Cursor* old = FindCursor(a.pb)) CloseCursor(*old);

  State& s = EngineState();
  struct stat sb;
  if (::stat(path.c_str(), &sb) != 0) return errno == EACCES ? kAccessDenied : kFileNotFound;
  // A hard link or another spelling of the path gives the same identity, so all of them end up on
  // one OpenFile.
  const Identity id{sb.st_dev, sb.st_ino};
  const bool exclusive = mode == kOpenExclusive;
  std::shared_ptr<OpenFile> file;
  // A file closed inside the transaction is still in it: open it again on the same connection.
  const auto closed = std::find_if(s.closing.begin(), s.closing.end(), [&](const auto& f) {
    return f->lock.device() == id.first && f->lock.inode() == id.second;
  });
  if (closed != s.closing.end()) {
    file = *closed;
  } else if (auto it = s.files.find(id); it != s.files.end()) {
    // Open in this process already: the same process may open it again in any mode. (No second
    // descriptor of the file is opened here: closing it would drop SQLite's locks.)
    file = it->second;
  } else {
    // Until the end of DoOpen only this local pointer holds a new file, so an early return closes
    // it and leaves no entry in State.
    file = std::make_shared<OpenFile>();
    if (!file->lock.Open(path)) return kAccessDenied;
    if (!file->lock.Share()) return kFileInUse;  // another process has it open exclusively
    // The connection is opened by what the file's permissions allow, not by the mode asked for,
    // because later cursors will share it. A read-only open of a writable file is held back by its
    // own readOnly flag instead.
    const bool writable = ::access(path.c_str(), W_OK) == 0;
    if (!writable && mode != kOpenReadOnly) return kAccessDenied;
    if (const Status o = DatFile::Open(path, !writable, &file->dat); o != kOk) return o;
  }

  auto c = std::make_unique<Cursor>();
  c->readOnly = mode == kOpenReadOnly;
  const Owner& owner = file->dat->owner();
  // A missing or wrong owner name refuses the open, except under kOwnerReadOnlyAllowed, where it
  // succeeds for reading only. ownerKnown is kept because DoClearOwner asks for it later.
  if (owner.mode >= 0) {
    const std::string name = OwnerName(a.data, a.dataSize());
    c->ownerKnown = !name.empty() && SameDigest(OwnerDigest(name, owner.salt), owner.digest);
    if (!c->ownerKnown) {
      if (owner.mode != kOwnerReadOnlyAllowed) return kInvalidOwner;
      c->readOnly = true;
    }
  }
  // If this process already holds the exclusive lock, a further exclusive open shares it and is
  // only counted.
  if (exclusive && !file->lock.exclusive() && !file->lock.Exclude()) return kIncompatibleMode;
  // A file opened in the middle of a transaction joins it, so that DoEnd finds one to finish on
  // every file. A file taken back from closing is already part of it.
  if (s.inTransaction && !file->dat->inTransaction()) {
    if (const Status b = file->dat->BeginTransaction(); b != kOk) return b;
  }
  // The file moves from closing to files only now that nothing can fail any more; an earlier
  // return leaves it in closing for DoEnd. For a file that was open already, emplace changes
  // nothing.
  if (closed != s.closing.end()) s.closing.erase(closed);
  s.files.emplace(id, file);
  ++file->users;
  if (exclusive) ++file->exclusiveUsers;
  c->exclusive = exclusive;
  c->file = file;
  c->id = s.nextCursor++;
  // The block holds just the magic and the id. Everything else about the open stays in the Cursor,
  // out of the caller's memory.
  std::memset(a.pb, 0, kPositionBlockSize);
  std::memcpy(a.pb, kMagic, 4);
  Put32(a.pb + 4, c->id);
  s.cursors.emplace(c->id, std::move(c));
  return kOk;
}

Status DoClose(Cursor& c, const Args& a) {
  CloseCursor(c);
  std::memset(a.pb, 0, kPositionBlockSize);
  return kOk;
}

Status DoCreate(const Args& a) {
  Status st;
  const std::string path = PathOf(a, &st);
  if (st != kOk) return st;
  if (a.keyNumber != kCreateReplace && a.keyNumber != kCreateNoReplace) return kInvalidOperation;
  if (!a.data) return kDataBufferTooShort;
  FileStructure fs;
  // The description is parsed before the path is looked at, so a bad one cannot cost the caller an
  // existing file.
  if (const Status p = ParseStructure(a.data, a.dataSize(), &fs); p != kOk) return p;
  struct stat sb;
  if (::stat(path.c_str(), &sb) == 0) {
    if (a.keyNumber == kCreateNoReplace) return kFileExists;
    // A file in use, here or in another process, is not replaced under its users.
    if (EngineState().files.count({sb.st_dev, sb.st_ino})) return kFileInUse;
    for (const auto& f : EngineState().closing) {
      if (f->lock.device() == sb.st_dev && f->lock.inode() == sb.st_ino) return kFileInUse;
    }
    // Asked only once the checks above have ruled out that this process itself has the file open.
    if (LockedElsewhere(path)) return kFileInUse;
  }
  return DatFile::Create(path, fs, a.keyNumber == kCreateReplace);
}

Status DoStat(Cursor& c, const Args& a) {
  DatFile& dat = *c.file->dat;
  const FileStructure& fs = dat.structure();
  // The caller needs room for the whole block; unlike a record read, nothing is copied in part.
  if (a.dataSize() < fs.block.size()) return kDataBufferTooShort;
  // Works on a copy of the stored description and fills in the live counts, leaving the file's own
  // structure unchanged.
  Bytes block = fs.block;
  uint32_t count = 0;
  if (const Status s = dat.RecordCount(&count); s != kOk) return s;
  Put32(block.data() + 6, count);
  Put16(block.data() + 14, 0);  // unused pages
  size_t at = kFileSpecSize;
  for (size_t k = 0; k < fs.keys.size(); ++k) {
    uint32_t unique = 0;
    if (const Status s = dat.UniqueValues(static_cast<int>(k), &unique); s != kOk) return s;
    // The count belongs to the key but is repeated in the specification of each segment. With a
    // first key of two segments and a second of one, specifications 0 and 1 get the first key's
    // count and specification 2 the second's.
    for (size_t seg = 0; seg < fs.keys[k].segments.size(); ++seg, at += kKeySpecSize) Put32(block.data() + at + 6, unique);
  }
  std::memcpy(a.data, block.data(), block.size());
  *a.dataLength = static_cast<WORD>(block.size());
  if (a.key && a.keyLength > 0) a.key[0] = 0;  // no extension file
  return kOk;
}

Status DoVersion(const Args& a) {
  if (a.dataSize() < 5) return kDataBufferTooShort;
  Put16(a.data, kVersionMajor);
  Put16(a.data + 2, kVersionMinor);
  a.data[4] = 'W';
  *a.dataLength = 5;
  return kOk;
}

// ---- Records

// The record in the data buffer, of a length the file takes.
Status RecordFrom(const Cursor& c, const Args& a, Bytes* record) {
  const FileStructure& fs = c.file->dat->structure();
  const uint16_t n = a.dataSize();
  // With a recordLength of 80, a fixed-length file takes exactly 80 bytes and a variable-length
  // file 80 or more; 79 is refused for both.
  if (!a.data || n < fs.recordLength || (!fs.variableLength() && n != fs.recordLength)) return kDataBufferTooShort;
  record->assign(a.data, a.data + n);
  return kOk;
}

// Takes the value from the record's own bytes, not from the comparable form in Row::key. key must
// be valid here, not -1. Callers run CheckKeyBuffer beforehand, which is why they can ignore the
// status.
Status ReturnKey(const Cursor& c, const Args& a, int key, const Bytes& record) {
  const Key& k = c.file->dat->structure().keys[key];
  if (!a.key || a.keyLength < k.length) return kKeyBufferTooShort;
  CopyKeyValue(k, record.data(), a.key);
  return kOk;
}

// Runs before the file or the cursor's place is touched, so a key buffer that is too short changes
// nothing. Without a key there is nothing to return and any buffer will do.
Status CheckKeyBuffer(const Cursor& c, const Args& a, int key) {
  if (key < 0) return kOk;
  const Key& k = c.file->dat->structure().keys[key];
  return a.key && a.keyLength >= k.length ? kOk : kKeyBufferTooShort;
}

Status DoInsert(Cursor& c, const Args& a) {
  if (c.readOnly) return kAccessDenied;
  const int key = a.keyNumber;
  // With -1 the record is inserted and becomes the physical place, but the cursor is left without
  // a place on a key.
  if (key != -1 && !ValidKey(c, key)) return kInvalidKeyNumber;
  if (const Status s = CheckKeyBuffer(c, a, key); s != kOk) return s;
  Bytes record;
  if (const Status s = RecordFrom(c, a, &record); s != kOk) return s;
  uint32_t position = 0;
  if (const Status s = c.file->dat->Insert(&record, &position); s != kOk) return s;
  std::memcpy(a.data, record.data(), record.size());  // with the auto-increment values given
  Row row;
  row.position = position;
  row.data = std::move(record);
  // A new record's order among duplicates is taken to be its position, which spares reading it
  // back.
  row.dup = position;
  if (key >= 0) {
    const FileStructure& fs = c.file->dat->structure();
    // A record that has no entry in this key leaves row.key empty, and so the cursor without a
    // place on the key.
    if (!EncodeRecordKey(fs, fs.keys[key], row.data.data(), &row.key)) row.key.clear();
    ReturnKey(c, a, key, row.data);
  }
  SetReadCurrency(c, key, row, false);
  return kOk;
}

Status DoUpdate(Cursor& c, const Args& a) {
  if (c.readOnly) return kAccessDenied;
  if (!c.current) return kInvalidPositioning;
  const int key = a.keyNumber;
  if (key != -1 && !ValidKey(c, key)) return kInvalidKeyNumber;
  // After a keyed read the update must name that same key, and -1 is refused too. After a step
  // there is no place on a key, so any valid key or -1 will do.
  if (c.logical != Where::None && key != c.key) return kDifferentKeyNumber;
  if (LockedByOther(c, *c.current)) return kRecordInUse;
  if (const Status s = CheckKeyBuffer(c, a, key); s != kOk) return s;
  Bytes record;
  if (const Status s = RecordFrom(c, a, &record); s != kOk) return s;
  const uint32_t position = *c.current;
  if (const Status s = c.file->dat->Update(position, record); s != kOk) {
    // The record existed when this cursor read it, so a missing one has been deleted since, which
    // is reported as a conflict.
    return s == kInvalidRecordAddress ? kConflict : s;
  }
  Row row;
  // The update may have changed the key value, so the place is read afresh and the cursor follows
  // the record: Get Next goes on from the new value, not the old. If this read fails, the update
  // still counts and the old place stays.
  if (c.file->dat->ReadDirect(position, key, &row) == kOk) {
    if (key >= 0) ReturnKey(c, a, key, row.data);
    SetReadCurrency(c, key, row, false);
  }
  // Only the single-record lock ends with an update; a multiple lock on the record stays.
  ReleaseSingleLock(c);
  return kOk;
}

Status DoDelete(Cursor& c) {
  if (c.readOnly) return kAccessDenied;
  if (!c.current) return kInvalidPositioning;
  const uint32_t position = *c.current;
  if (LockedByOther(c, position)) return kRecordInUse;
  if (const Status s = c.file->dat->Delete(position); s != kOk) {
    return s == kInvalidRecordAddress ? kConflict : s;
  }
  // The place stays where the record was, so Next and Previous go on from there.
  ReleaseSingleLock(c);
  // A multiple lock goes as well, since its position no longer names a record.
  if (c.multipleLocks.erase(position)) c.file->recordLocks.erase(position);
  // A second Delete, or an Update, is now refused until another record is read.
  c.current.reset();
  return kOk;
}

// ---- Keyed reads

Status DoKeyedGet(Cursor& c, const Args& a, WORD op) {
  const int key = a.keyNumber;
  if (!ValidKey(c, key)) return kInvalidKeyNumber;
  if (const Status s = CheckKeyBuffer(c, a, key); s != kOk) return s;
  const FileStructure& fs = c.file->dat->structure();
  Seek how;
  Bytes value;
  switch (op) {
    case kGetFirst: how = Seek::First; break;
    case kGetLast: how = Seek::Last; break;
    case kGetNext:
    case kGetPrevious:
      if (c.logical == Where::None) return kInvalidPositioning;
      if (key != c.key) return kDifferentKeyNumber;
      how = op == kGetNext ? Seek::Next : Seek::Previous;
      // Before and After mean that an earlier read ran off that end of the key. From Before, Next
      // turns into First and Previous answers kEndOfFile without a search; After works the other
      // way round.
      if (c.logical == Where::Before) {
        if (how == Seek::Previous) return kEndOfFile;
        how = Seek::First;
      } else if (c.logical == Where::After) {
        if (how == Seek::Next) return kEndOfFile;
        how = Seek::Last;
      }
      value = c.keyValue;
      break;
    default:
      how = op == kGetEqual ? Seek::Equal
            : op == kGetGreater ? Seek::Greater
            : op == kGetGreaterOrEqual ? Seek::GreaterOrEqual
            : op == kGetLess ? Seek::Less
                             : Seek::LessOrEqual;
      value = EncodeKeyValue(fs, fs.keys[key], a.key);
      break;
  }
  Row row;
  const Status s = c.file->dat->SeekKey(key, how, value, c.dup, &row);
  if (s != kOk) {
    // A miss leaves the cursor past the end it was heading for. With keys 10, 20 and 30, Get
    // Greater on 30 leaves After, and a following Get Previous becomes Last and returns 30. A
    // failed Equal, or First or Last on an empty key, leaves no place. Other errors do not move
    // the cursor.
    if (s == kEndOfFile || s == kKeyNotFound) {
      c.current.reset();
      c.key = key;
      const bool forward = how == Seek::Next || how == Seek::Greater || how == Seek::GreaterOrEqual;
      const bool backward = how == Seek::Previous || how == Seek::Less || how == Seek::LessOrEqual;
      c.logical = forward ? Where::After : backward ? Where::Before : Where::None;
    }
    return s;
  }
  // Tested before the place changes, so a record in use leaves the cursor where it was. Key-only
  // reads are not tested and take no lock.
  if (!a.keyOnly) {
    if (const Status l = CheckLock(c, a.lockBias, row.position); l != kOk) return l;
  }
  ReturnKey(c, a, key, row.data);
  SetReadCurrency(c, key, row, a.keyOnly);
  if (a.keyOnly) {
    *a.dataLength = 0;
    return kOk;
  }
  TakeLock(c, a.lockBias, row.position);
  // The place and the lock are already set, so even a buffer that is too short leaves the cursor
  // on this record.
  return ReturnRecord(a, row.data);
}

Status DoGetPosition(Cursor& c, const Args& a) {
  if (!c.current) return kInvalidPositioning;
  if (a.dataSize() < 4) return kDataBufferTooShort;
  Put32(a.data, *c.current);
  *a.dataLength = 4;
  return kOk;
}

Status DoGetDirect(Cursor& c, const Args& a) {
  const int key = a.keyNumber;
  if (key != -1 && !ValidKey(c, key)) return kInvalidKeyNumber;
  if (a.dataSize() < 4) return kDataBufferTooShort;
  if (const Status s = CheckKeyBuffer(c, a, key); s != kOk) return s;
  // The same buffer brings the position in and takes the record out, so the position has to be
  // read first.
  const uint32_t position = Get32(a.data);
  Row row;
  if (const Status s = c.file->dat->ReadDirect(position, key, &row); s != kOk) return s;
  if (const Status l = CheckLock(c, a.lockBias, position); l != kOk) return l;
  if (key >= 0) ReturnKey(c, a, key, row.data);
  SetReadCurrency(c, key, row, false);
  TakeLock(c, a.lockBias, position);
  return ReturnRecord(a, row.data);
}

Status DoStep(Cursor& c, const Args& a, WORD op) {
  Seek how = op == kStepFirst ? Seek::First : op == kStepLast ? Seek::Last : op == kStepNext ? Seek::Next : Seek::Previous;
  if (how == Seek::Next || how == Seek::Previous) {
    if (c.physical == Where::None) return kInvalidPositioning;
    if (c.physical == Where::Before) {
      if (how == Seek::Previous) return kEndOfFile;
      how = Seek::First;
    } else if (c.physical == Where::After) {
      if (how == Seek::Next) return kEndOfFile;
      how = Seek::Last;
    }
  }
  Row row;
  const Status s = c.file->dat->Step(how, c.physicalPosition, &row);
  if (s != kOk) {
    if (s == kEndOfFile) {
      c.current.reset();
      // how may have been rewritten above: Next from Before has become First, and when that finds
      // no record the file is empty and no place is left.
      c.physical = how == Seek::Next ? Where::After : how == Seek::Previous ? Where::Before : Where::None;
    }
    return s;
  }
  // As with keyed reads, a refused lock must leave the cursor's place unchanged.
  if (const Status l = CheckLock(c, a.lockBias, row.position); l != kOk) return l;
  // Steps keep no place on a key.
  c.logical = Where::None;
  c.physical = Where::On;
  c.physicalPosition = row.position;
  c.current = row.position;
  TakeLock(c, a.lockBias, row.position);
  return ReturnRecord(a, row.data);
}

// Walks the key from the current place and collects the extracted parts of records that pass the
// filter, until enough are found, enough are rejected or the key ends.
Status DoExtended(Cursor& c, const Args& a, WORD op) {
  const int key = a.keyNumber;
  if (!ValidKey(c, key)) return kInvalidKeyNumber;
  if (c.logical == Where::None) return kInvalidPositioning;
  if (key != c.key) return kDifferentKeyNumber;
  if (!a.data) return kIncorrectDescriptor;
  DatFile& dat = *c.file->dat;
  const FileStructure& fs = dat.structure();
  ExtendedDescriptor d;
  if (const Status s = ParseExtended(a.data, a.dataSize(), fs, &d); s != kOk) return s;
  // Room for the fullest reply is demanded before anything is read: 2 bytes for the count, then 6
  // bytes and the extract for each record. Ten records with 20 extracted bytes need 2 + 10 * 26 =
  // 262.
  if (2 + static_cast<size_t>(d.maxRecords) * (6 + d.extractLength) > a.dataSize()) return kBufferTooSmall;

  const bool forward = op == kGetNextExtended;
  // The reply is built apart and copied at the end, so an error midway leaves the caller's buffer
  // as it was, although the cursor may have moved. The first two bytes are kept for the count.
  Bytes reply(2, 0);
  uint16_t found = 0, rejected = 0;
  Status result = kOk;
  Row row;
  bool first = true;
  for (;;) {
    Status s;
    // The current record can count only in the first round. If it cannot be read any more, the
    // walk goes on with its neighbour instead.
    if (first && d.includeCurrent && c.current && c.logical == Where::On &&
        dat.ReadDirect(*c.current, key, &row) == kOk) {
      s = kOk;
    } else if (c.logical == Where::On) {
      s = dat.SeekKey(key, forward ? Seek::Next : Seek::Previous, c.keyValue, c.dup, &row);
    } else if (c.logical == (forward ? Where::Before : Where::After)) {
      s = dat.SeekKey(key, forward ? Seek::First : Seek::Last, {}, 0, &row);
    } else {
      s = kEndOfFile;
    }
    first = false;
    if (s == kEndOfFile) {
      c.current.reset();
      c.logical = forward ? Where::After : Where::Before;
      // Records collected before the end are still returned, together with this status.
      result = kEndOfFile;
      break;
    }
    if (s != kOk) return s;
    // Rejected records move the place too, so a later call goes on from the last one examined.
    SetReadCurrency(c, key, row, false);
    if (PassesFilter(d, fs, row.data)) {
      AppendExtracted(d, row.position, row.data, &reply);
      if (++found == d.maxRecords) break;
    } else if (++rejected == d.maxRejects) {
      result = kRejectCountReached;
      break;
    }
  }
  Put16(reply.data(), found);
  std::memcpy(a.data, reply.data(), reply.size());
  *a.dataLength = static_cast<WORD>(reply.size());
  return result;
}

// ---- Owner, locks, transactions

Status DoSetOwner(Cursor& c, const Args& a) {
  const signed char mode = a.keyNumber;
  if (mode == kOwnerRequiredEncrypted || mode == kOwnerReadOnlyEncrypted) return kOperationNotAllowed;  // no encryption
  if (mode != kOwnerRequired && mode != kOwnerReadOnlyAllowed) return kInvalidOperation;
  if (c.readOnly) return kAccessDenied;
  DatFile& dat = *c.file->dat;
  if (dat.owner().mode >= 0) return kOwnerAlreadySet;
  const std::string name = OwnerName(a.data, a.dataSize());
  // The name has to be given twice, in the data buffer and in the key buffer, and both must agree
  // after being cut to the maximum length.
  if (name.empty() || name != OwnerName(a.key, a.keyLength)) return kInvalidOwner;
  if (const Status s = dat.SetOwner(mode, name); s != kOk) return s;
  c.ownerKnown = true;
  return kOk;
}

Status DoClearOwner(Cursor& c) {
  DatFile& dat = *c.file->dat;
  // Without an owner there is nothing to clear, and even a read-only cursor gets kOk.
  if (dat.owner().mode < 0) return kOk;
  if (!c.ownerKnown) return kInvalidOwner;
  if (c.readOnly) return kAccessDenied;
  return dat.ClearOwner();
}

// -1 frees the one multiple lock whose position is in the data buffer, -2 frees all multiple
// locks, and zero or above frees the single-record lock, succeeding even if none is held.
Status DoUnlock(Cursor& c, const Args& a) {
  switch (a.keyNumber) {
    case -1: {
      if (a.dataSize() < 4) return kDataBufferTooShort;
      const uint32_t position = Get32(a.data);
      if (!c.multipleLocks.erase(position)) return kLockError;
      c.file->recordLocks.erase(position);
      return kOk;
    }
    case -2:
      for (uint32_t p : c.multipleLocks) c.file->recordLocks.erase(p);
      c.multipleLocks.clear();
      return kOk;
    default:
      if (a.keyNumber < 0) return kInvalidOperation;
      ReleaseSingleLock(c);
      return kOk;
  }
}

// No file appears twice: CloseFile takes it out of files before adding it to closing, and DoOpen
// moves it back. A file listed twice would be committed twice.
std::vector<std::shared_ptr<OpenFile>> TransactionFiles() {
  State& s = EngineState();
  std::vector<std::shared_ptr<OpenFile>> all = s.closing;
  for (auto& [id, f] : s.files) all.push_back(f);
  return all;
}

// Called once every file is committed or rolled back, because clearing closing lets go of the
// files closed during the transaction. All record locks end here, including those taken before it
// began.
void EndTransactionState() {
  State& s = EngineState();
  s.inTransaction = false;
  s.lost = kOk;
  s.closing.clear();
  for (auto& [id, c] : s.cursors) ReleaseAllLocks(*c);
}

Status DoBegin() {
  State& s = EngineState();
  if (s.inTransaction) return kTransactionActive;
  std::vector<std::shared_ptr<OpenFile>> begun;
  for (auto& f : TransactionFiles()) {
    if (const Status st = f->dat->BeginTransaction(); st != kOk) {
      // Either every file is in the transaction or none is: if the third file fails to begin, the
      // first two are rolled back and inTransaction stays false.
      for (auto& b : begun) b->dat->RollbackTransaction();
      return st;
    }
    begun.push_back(f);
  }
  s.inTransaction = true;
  return kOk;
}

Status DoEnd(bool commit) {
  State& s = EngineState();
  if (!s.inTransaction) return kNoTransaction;
  // A lost transaction commits nothing: End rolls back what is left of it and answers why it was lost.
  // Once one file's commit fails, the files after it are rolled back rather than committed.
  const Status lost = commit ? s.lost : kOk;
  Status result = kOk;
  for (auto& f : TransactionFiles()) {
    // With files A, B and C, a failed commit of B leaves A committed, rolls C back and answers B's
    // status. Statuses of rollbacks are dropped, so an abort answers kOk.
    const bool commitThis = commit && lost == kOk && result == kOk;
    const Status st = commitThis ? f->dat->CommitTransaction() : f->dat->RollbackTransaction();
    if (result == kOk && commitThis) result = st;
  }
  EndTransactionState();
  return lost != kOk ? lost : result;
}

// Splits an operation code into its operation and biases; false when the combination is not one.
bool Decode(WORD code, WORD* op, Args* a) {
  WORD rest = code;
  // The concurrent bias is accepted on Begin Transaction alone and then dropped, so such a
  // transaction runs like a plain one.
  if (rest >= kConcurrentTransaction) {
    rest -= kConcurrentTransaction;
    if (rest % 100 != kBeginTransaction) return false;
  }
  // The hundreds are the lock bias and the last two digits the operation: 205 gives a bias of 200
  // and operation 5.
  a->lockBias = static_cast<WORD>(rest / 100 * 100);
  rest %= 100;
  if (a->lockBias > kMultipleNoWaitLock) return false;
  // Tested after the lock bias is gone, so a key-only read may carry one; DoKeyedGet then ignores
  // it.
  a->keyOnly = rest >= kGetEqual + kKeyOnlyBias && rest <= kGetLast + kKeyOnlyBias;
  if (a->keyOnly) rest -= kKeyOnlyBias;
  *op = rest;
  const bool known = rest <= kStat || (rest >= kBeginTransaction && rest <= kStepNext) ||
                     (rest >= kVersion && rest <= kUnlock) || rest == kSetOwner || rest == kClearOwner ||
                     (rest >= kStepFirst && rest <= kGetPreviousExtended);
  // A lock bias on an operation outside this set, such as Insert, makes the whole code invalid
  // instead of being ignored.
  const bool lockable = (rest >= kGetEqual && rest <= kGetLast) || rest == kGetDirect || rest == kStepNext ||
                        (rest >= kStepFirst && rest <= kGetPreviousExtended) || rest == kBeginTransaction;
  return known && (a->lockBias == 0 || lockable);
}

Status CursorCall(Cursor& c, const Args& a, WORD op) {
  switch (op) {
    case kInsert: return DoInsert(c, a);
    case kUpdate: return DoUpdate(c, a);
    case kDelete: return DoDelete(c);
    case kGetEqual: case kGetNext: case kGetPrevious: case kGetGreater: case kGetGreaterOrEqual:
    case kGetLess: case kGetLessOrEqual: case kGetFirst: case kGetLast:
      return DoKeyedGet(c, a, op);
    case kStat: return DoStat(c, a);
    case kGetPosition: return DoGetPosition(c, a);
    case kGetDirect: return DoGetDirect(c, a);
    case kStepNext: case kStepFirst: case kStepLast: case kStepPrevious: return DoStep(c, a, op);
    case kUnlock: return DoUnlock(c, a);
    case kSetOwner: return DoSetOwner(c, a);
    case kClearOwner: return DoClearOwner(c);
    case kGetNextExtended: case kGetPreviousExtended: return DoExtended(c, a, op);
    // Reached by codes that lie within Decode's known ranges but have no case here.
    default: return kInvalidOperation;
  }
}

}  // namespace

Status Call(WORD operation, void* positionBlock, void* dataBuffer, WORD* dataLength, void* keyBuffer, BYTE keyLength,
            signed char keyNumber) {
  ForgetIfForked();
  State& s = EngineState();
  if (!s.started) return kInactive;
  Args a{static_cast<uint8_t*>(positionBlock), static_cast<uint8_t*>(dataBuffer), dataLength,
         static_cast<uint8_t*>(keyBuffer), keyLength, keyNumber, 0, false};
  WORD op;
  if (!Decode(operation, &op, &a)) return kInvalidOperation;
  // Close and the transaction calls have no use for a length. The other operations may store a
  // result length without testing the pointer again.
  if (!a.dataLength && op != kClose && op != kBeginTransaction && op != kEndTransaction && op != kAbortTransaction) {
    return kDataBufferTooShort;
  }
  switch (op) {
    case kOpen:
      // In a lost transaction, opens and cursor operations answer the stored status. Close still
      // works, and End or Abort leads out of it.
      if (s.inTransaction && s.lost != kOk) return s.lost;
      return a.pb ? DoOpen(a) : kFileNotOpen;
    case kCreate: return DoCreate(a);
    case kVersion: return DoVersion(a);
    case kBeginTransaction: return DoBegin();
    case kEndTransaction: return DoEnd(true);
    case kAbortTransaction: return DoEnd(false);
    default: break;
  }
  Cursor* c = FindCursor(a.pb);
  if (!c) return kFileNotOpen;
  if (op == kClose) return DoClose(*c, a);
  if (s.inTransaction && s.lost != kOk) return s.lost;
  const std::shared_ptr<OpenFile> file = c->file;
  const Status result = CursorCall(*c, a, op);
  // The call during which the transaction was lost sets the status that later calls will get. If
  // that call itself succeeded, it still returns its own result, and the later ones get kIoError.
  if (s.inTransaction && s.lost == kOk && file->dat->transactionLost()) s.lost = result != kOk ? result : kIoError;
  return result;
}

// The options size the original engine's memory, pages and tables; this one has none of them to size.
Status Start(const char*) {
  ForgetIfForked();
  State& s = EngineState();
  if (s.started) return kAlreadyStarted;
  s.started = true;
  return kOk;
}

Status Stop() {
  ForgetIfForked();
  State& s = EngineState();
  // The rollback has to come while State still holds the files. Position blocks the caller keeps
  // stop working once the cursors are gone, and since nextCursor is not reset, a later Start does
  // not hand their ids out anew.
  if (s.inTransaction) DoEnd(false);
  s.cursors.clear();
  s.files.clear();
  s.started = false;
  return kOk;
}

}  // namespace btrieve
