// Inserts of 471-byte trap records (an auto-increment key and a string key) through BTRCALL beside a
// plain SQLite insert loop of the same durability, and Get Next over 100,000 records.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "btrieve.h"
#include "dat_file.h"

namespace {

using namespace btrieve;

// Record writes text of up to 255 bytes at offset 188, which can reach byte 443, so the length
// must not fall below that.
constexpr uint16_t kLen = 471;

// mkdtemp replaces the X's in the string itself, so it needs a writable buffer. The caller has to
// remove the directory.
std::string ScratchDir() {
  std::string t = "/var/tmp/btrieve-bench-XXXXXX";
  if (!mkdtemp(t.data())) std::abort();
  return t;
}

// Numbers go in low byte first: the length 471 is 0x01D7, stored as D7 01. A 16-byte file part is
// followed by two 16-byte key segments.
std::vector<uint8_t> TrapStructure() {
  std::vector<uint8_t> b(16 + 32, 0);
  b[0] = kLen & 0xFF;
  b[1] = kLen >> 8;
  b[2] = 0x00;
  b[3] = 0x10;  // 4096
  b[4] = 2;
  auto seg = [&](int at, uint16_t pos, uint16_t len, uint16_t flags, uint8_t type) {
    b[at] = pos & 0xFF;
    b[at + 1] = pos >> 8;
    b[at + 2] = len & 0xFF;
    b[at + 3] = len >> 8;
    flags |= kKeyExtendedType;
    b[at + 4] = flags & 0xFF;
    b[at + 5] = flags >> 8;
    b[at + 10] = type;
  };
  // Key positions count from 1, so 1 and 73 mean the record offsets 0 and 72 that Record fills.
  seg(16, 1, 4, 0, kAutoIncrement);
  seg(32, 73, 32, kKeyDuplicates, kString);
  return b;
}

// Owns an open file in a directory of its own for one benchmark run. dir must stay declared before
// path, whose initialiser reads it.
struct TrapFile {
  std::string dir = ScratchDir();
  std::string path = dir + "/QVTRAP2.DAT";
  uint8_t pb[kPositionBlockSize] = {};
  TrapFile() {
    // A later TrapFile in the same process gets kAlreadyStarted here, so the answer is not tested.
    WBTRVINIT(nullptr);
    std::vector<uint8_t> key(path.begin(), path.end()), data = TrapStructure();
    key.resize(255, 0);
    WORD len = static_cast<WORD>(data.size());
    if (BTRCALL(kCreate, pb, data.data(), &len, key.data(), 255, kCreateReplace) != kOk) std::abort();
    len = 0;
    if (BTRCALL(kOpen, pb, data.data(), &len, key.data(), 255, kOpenNormal) != kOk) std::abort();
  }
  // The file is closed before its directory is removed from under it.
  ~TrapFile() {
    WORD len = 0;
    BTRCALL(kClose, pb, nullptr, &len, nullptr, 0, 0);
    std::filesystem::remove_all(dir);
  }
};

// Bytes 0 to 3 stay zero, which makes the record manager assign the auto-increment value. The name
// repeats every 200 records, so key 1 gets duplicates: 5 and 205 both give "node-5".
void Record(uint8_t* r, int64_t i) {
  std::memset(r, 0, kLen);
  std::snprintf(reinterpret_cast<char*>(r + 72), 32, "node-%lld", static_cast<long long>(i % 200));
  std::snprintf(reinterpret_cast<char*>(r + 188), 255, "linkDown trap number %lld", static_cast<long long>(i));
}

void BM_BtrieveInsert(benchmark::State& state) {
  // The setting is read when a file is created or opened, so it must come before TrapFile.
  SetDurability(state.range(0) ? Durability::PowerLoss : Durability::ProcessCrash);
  TrapFile f;
  uint8_t r[kLen], key[255];
  int64_t i = 0;
  for (auto _ : state) {
    Record(r, i++);
    // The call can write a length back, so it is set again for each insert.
    WORD len = kLen;
    if (BTRCALL(kInsert, f.pb, r, &len, key, 255, 0) != kOk) state.SkipWithError("insert failed");
  }
  state.SetItemsProcessed(state.iterations());
  // The setting is global to the process and would otherwise carry over into the next benchmark.
  SetDurability(Durability::ProcessCrash);
}
BENCHMARK(BM_BtrieveInsert)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same rows into a table of the same shape with the record manager's pragmas, one autocommitted
// INSERT each through one prepared statement: the least any insert of this durability costs. The
// auto-increment value is written into the record and its key takes the same comparable form.
void BM_PlainSqliteInsert(benchmark::State& state) {
  const std::string dir = ScratchDir();
  sqlite3* db = nullptr;
  sqlite3_open((dir + "/plain.db").c_str(), &db);
  const std::string pragmas = std::string("PRAGMA page_size=4096; PRAGMA journal_mode=WAL; PRAGMA synchronous=") +
                              (state.range(0) ? "FULL" : "NORMAL") +
                              "; PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384; PRAGMA wal_autocheckpoint=4096";
  sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE TABLE records(position INTEGER PRIMARY KEY, data BLOB NOT NULL, key0 BLOB, dup0 INTEGER, "
               "key1 BLOB, dup1 INTEGER); CREATE UNIQUE INDEX k0 ON records(key0); "
               "CREATE INDEX k1 ON records(key1, dup1)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v3(db, "INSERT INTO records VALUES (?, ?, ?, ?, ?, ?)", -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  uint8_t r[kLen];
  // Starts at 1, the first number the record manager would assign. Record gets i - 1, so the texts
  // match those of BM_BtrieveInsert.
  int64_t i = 1;
  for (auto _ : state) {
    Record(r, i - 1);
    for (int b = 0; b < 4; ++b) r[b] = static_cast<uint8_t>(i >> (8 * b));
    // High byte first with the sign bit flipped, so that byte order is numeric order: 258 becomes
    // 80 00 01 02.
    const uint8_t k0[4] = {static_cast<uint8_t>((i >> 24) ^ 0x80), static_cast<uint8_t>(i >> 16),
                           static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
    sqlite3_bind_int64(st, 1, i);
    // SQLITE_STATIC makes SQLite keep the pointer only, so r and k0 must stay unchanged until the
    // step has run.
    sqlite3_bind_blob(st, 2, r, kLen, SQLITE_STATIC);
    sqlite3_bind_blob(st, 3, k0, 4, SQLITE_STATIC);
    sqlite3_bind_int64(st, 4, i);
    sqlite3_bind_blob(st, 5, r + 72, 32, SQLITE_STATIC);
    sqlite3_bind_int64(st, 6, i);
    if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
    sqlite3_reset(st);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainSqliteInsert)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The file is filled once, outside the timed loop and in one transaction, so the 100,000 inserts
// do not commit one by one.
void BM_GetNext(benchmark::State& state) {
  TrapFile f;
  uint8_t r[kLen], key[255];
  WORD len = 0;
  BTRCALL(kBeginTransaction, f.pb, nullptr, &len, nullptr, 0, 0);
  for (int64_t i = 0; i < 100000; ++i) {
    Record(r, i);
    len = kLen;
    BTRCALL(kInsert, f.pb, r, &len, key, 255, 0);
  }
  BTRCALL(kEndTransaction, f.pb, nullptr, &len, nullptr, 0, 0);
  for (auto _ : state) {
    len = kLen;
    SHORT s = BTRCALL(kGetFirst, f.pb, r, &len, key, 255, state.range(0));
    int64_t n = 0;
    while (s == kOk) {
      ++n;
      len = kLen;
      s = BTRCALL(kGetNext, f.pb, r, &len, key, 255, state.range(0));
    }
    // A walk that stops early on any status other than end of file also shows up here, as a short
    // count.
    if (n != 100000) state.SkipWithError("records missing");
    state.SetItemsProcessed(state.items_processed() + n);
  }
}
BENCHMARK(BM_GetNext)->ArgName("key")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
