#include "wal_batch_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace btrieve {

namespace {

// A commit of a few frames fits; a larger transaction is written a buffer at a time.
constexpr int kBufferSize = 64 * 1024;
constexpr int kFrameHeaderSize = 24;

sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;

// Our file, followed in the same allocation by the default VFS's file it forwards to.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  File* wal;  // a database's WAL while it is open: written out before every shared-memory lock
  File* db;   // a WAL's database
  bool isWal;
  bool commitFrame;  // the frame header just buffered ends a transaction
  unsigned char* buffer;
  int used;
  sqlite3_int64 start;
  // A write of the WAL failed: what was buffered is gone, so the transaction that wrote it must not
  // go on. Until its write lock is released, writes fail and reads of the frames from lostFrom on fail.
  int lostRc;
  sqlite3_int64 lostFrom;
};

File* FileOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// A failed write drops what it held: those frames belong to a transaction that SQLite now rolls
// back, and written later they would extend the WAL with a commit that answered failure.
int Flush(File* f) {
  if (f->used == 0) return SQLITE_OK;
  const int rc = f->real->pMethods->xWrite(f->real, f->buffer, f->used, f->start);
  if (rc != SQLITE_OK && f->lostRc == SQLITE_OK) {
    f->lostRc = rc;
    f->lostFrom = f->start;
  }
  f->used = 0;
  f->commitFrame = false;
  return rc;
}

// The writer's transaction is over, committed or rolled back, and the next one writes afresh. What is
// still buffered goes out first: after a commit frame SQLite may rewrite the checksums of earlier frame
// headers, and dropped they would break the chain that the WAL index already publishes. Frames of a
// transaction that failed never reach the buffer (Write refuses them once a write was lost).
void EndWalWrite(File* wal) {
  Flush(wal);
  wal->used = 0;
  wal->commitFrame = false;
  wal->lostRc = SQLITE_OK;
}

int FlushWal(File* f) {
  if (f->isWal) return Flush(f);
  return f->wal ? Flush(f->wal) : SQLITE_OK;
}

int Close(sqlite3_file* file) {
  File* f = FileOf(file);
  int rc = FlushWal(f);
  if (f->isWal && f->db) f->db->wal = nullptr;
  if (f->wal) f->wal->db = nullptr;
  sqlite3_free(f->buffer);
  f->buffer = nullptr;
  const int closeRc = f->real->pMethods->xClose(f->real);
  return rc == SQLITE_OK ? closeRc : rc;
}

int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  File* f = FileOf(file);
  if (const int rc = FlushWal(f); rc != SQLITE_OK) return rc;
  if (f->isWal && f->lostRc != SQLITE_OK && offset + amount > f->lostFrom) return SQLITE_IOERR_READ;
  return f->real->pMethods->xRead(f->real, out, amount, offset);
}

// WAL writes follow each other: the header, then each frame's header and page. They gather until the
// page of a frame that ends a transaction, which goes out with the rest before the commit goes on to
// publish the frames to other connections.
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  File* f = FileOf(file);
  if (!f->isWal || !f->buffer) return f->real->pMethods->xWrite(f->real, data, amount, offset);
  if (f->lostRc != SQLITE_OK) return f->lostRc;
  if (f->used > 0 && (offset != f->start + f->used || f->used + amount > kBufferSize)) {
    if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
  }
  if (amount > kBufferSize) return f->real->pMethods->xWrite(f->real, data, amount, offset);
  if (f->used == 0) f->start = offset;
  std::memcpy(f->buffer + f->used, data, amount);
  f->used += amount;
  if (amount == kFrameHeaderSize) {
    // Bytes 4 to 7 of a frame header are the database size after a commit, 0 in other frames.
    const auto* h = static_cast<const unsigned char*>(data);
    f->commitFrame = (h[4] | h[5] | h[6] | h[7]) != 0;
    return SQLITE_OK;
  }
  if (f->commitFrame) {
    f->commitFrame = false;
    return Flush(f);
  }
  return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  File* f = FileOf(file);
  if (const int rc = FlushWal(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xTruncate(f->real, size);
}

int Sync(sqlite3_file* file, int flags) {
  File* f = FileOf(file);
  if (const int rc = FlushWal(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xSync(f->real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  File* f = FileOf(file);
  if (const int rc = FlushWal(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xFileSize(f->real, size);
}

int Lock(sqlite3_file* file, int level) {
  File* f = FileOf(file);
  if (const int rc = FlushWal(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xLock(f->real, level);
}

int Unlock(sqlite3_file* file, int level) {
  File* f = FileOf(file);
  if (const int rc = FlushWal(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xUnlock(f->real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
  return FileOf(file)->real->pMethods->xCheckReservedLock(FileOf(file)->real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
  File* f = FileOf(file);
  if (const int rc = FlushWal(f); rc != SQLITE_OK) return rc;
  return f->real->pMethods->xFileControl(f->real, op, arg);
}

int SectorSize(sqlite3_file* file) { return FileOf(file)->real->pMethods->xSectorSize(FileOf(file)->real); }

int DeviceCharacteristics(sqlite3_file* file) {
  return FileOf(file)->real->pMethods->xDeviceCharacteristics(FileOf(file)->real);
}

int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return FileOf(file)->real->pMethods->xShmMap(FileOf(file)->real, page, size, extend, out);
}

// Before any lock on the WAL index changes hands, the WAL holds everything written to it. The lock in
// slot 0 is the WAL's write lock.
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  File* f = FileOf(file);
  if (offset == 0 && (flags & SQLITE_SHM_UNLOCK) && (flags & SQLITE_SHM_EXCLUSIVE) && f->wal) {
    EndWalWrite(f->wal);
  } else if (const int rc = FlushWal(f); rc != SQLITE_OK) {
    return rc;
  }
  return f->real->pMethods->xShmLock(f->real, offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) { FileOf(file)->real->pMethods->xShmBarrier(FileOf(file)->real); }

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  return FileOf(file)->real->pMethods->xShmUnmap(FileOf(file)->real, deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  File* f = FileOf(file);
  if (f->real->pMethods->iVersion < 3) {
    *out = nullptr;
    return SQLITE_OK;
  }
  return f->real->pMethods->xFetch(f->real, offset, amount, out);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* p) {
  File* f = FileOf(file);
  if (f->real->pMethods->iVersion < 3) return SQLITE_OK;
  return f->real->pMethods->xUnfetch(f->real, offset, p);
}

const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  File* f = FileOf(file);
  std::memset(f, 0, sizeof(File));
  f->real = reinterpret_cast<sqlite3_file*>(f + 1);
  const int rc = g_base->xOpen(g_base, name, f->real, flags, outFlags);
  if (rc != SQLITE_OK) {
    // Our file is not open, so SQLite will not close it; the default VFS's may be.
    if (f->real->pMethods) f->real->pMethods->xClose(f->real);
    return rc;
  }
  if ((flags & SQLITE_OPEN_WAL) && name) {
    f->buffer = static_cast<unsigned char*>(sqlite3_malloc(kBufferSize));
    f->isWal = true;
    // The database is ours too (it opened through this VFS), so its lock calls can write the WAL out.
    sqlite3_file* db = sqlite3_database_file_object(name);
    if (db && db->pMethods == &kMethods) {
      f->db = FileOf(db);
      FileOf(db)->wal = f;
    }
  }
  file->pMethods = &kMethods;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_base->xDelete(g_base, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_base->xAccess(g_base, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_base->xFullPathname(g_base, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_base->xDlError(g_base, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_base->xDlSym(g_base, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_base->xDlClose(g_base, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_base->xRandomness(g_base, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_base->xSleep(g_base, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_base->xCurrentTime(g_base, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_base->xGetLastError(g_base, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_base->xCurrentTimeInt64(g_base, out); }

}  // namespace

const char* WalBatchVfs() {
  static const char* name = [] {
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = sqlite3_vfs{};
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_base->szOsFile;
    g_vfs.mxPathname = g_base->mxPathname;
    g_vfs.zName = "tolvex-wal-batch";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&g_vfs, 0);
    return g_vfs.zName;
  }();
  return name;
}

}  // namespace btrieve
