// Files changed behind the record manager's back: the input describes rows written straight into a
// file of ours with SQLite (any position, any record bytes) and a change to its schema; the record
// manager then opens the file and walks it every way. It must answer statuses, never read outside a
// record, and every walk must end within as many steps as the file has rows.
//
// Input: byte 0 picks the schema change; then rows of {8-byte position, 1-byte length, the bytes}.
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine.h"
#include "file_structure.h"
#include "key_codec.h"

namespace {

using namespace btrieve;

constexpr uint16_t kLen = 24;
constexpr BYTE kKeyLength = 255;

// Key 0: a 4-byte integer; key 1: an 8-byte string with duplicates at offset 8.
Bytes StructureBlock() {
  Bytes b(16 + 32, 0);
  b[0] = kLen;
  b[3] = 0x10;  // page size 4096
  b[4] = 2;
  uint8_t* k0 = &b[16];
  k0[0] = 1;
  k0[2] = 4;
  k0[4] = static_cast<uint8_t>(kKeyExtendedType);
  k0[5] = static_cast<uint8_t>(kKeyExtendedType >> 8);
  k0[10] = kInteger;
  uint8_t* k1 = &b[32];
  k1[0] = 9;
  k1[2] = 8;
  k1[4] = static_cast<uint8_t>(kKeyExtendedType | kKeyDuplicates);
  k1[5] = static_cast<uint8_t>((kKeyExtendedType | kKeyDuplicates) >> 8);
  k1[10] = kString;
  return b;
}

const char* kSchemaChanges[] = {
    nullptr,
    "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'data BLOB NOT NULL', "
    "'data BLOB NOT NULL CHECK (length(data) > 100)') WHERE name = 'records'; PRAGMA writable_schema = OFF",
    "CREATE TRIGGER t AFTER INSERT ON records BEGIN DELETE FROM records; END",
    "CREATE INDEX extra ON records(data)",
    "UPDATE btrieve_file SET next_position = 9000000000",
    "UPDATE btrieve_file SET next_position = -5",
};

std::string Dir() {
  static const std::string dir = [] {
    std::string tmpl = "/tmp/btrieve-file-fuzz-XXXXXX";
    if (!mkdtemp(tmpl.data())) abort();
    return tmpl;
  }();
  return dir;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

SHORT Run(WORD op, uint8_t* pb, Bytes* data, Bytes* key, signed char keyNumber) {
  WORD length = static_cast<WORD>(data->size());
  return Call(op, pb, data->data(), &length, key->data(), kKeyLength, keyNumber);
}

// Get First then Get Next (or Step First then Step Next ...) until a status; the number of records met.
int Walk(uint8_t* pb, WORD first, WORD next, signed char key, int rows) {
  Bytes data(512), keyBuffer(255);
  int met = 0;
  int64_t last = -1;
  for (SHORT s = Run(first, pb, &data, &keyBuffer, key); s == kOk; s = Run(next, pb, &data, &keyBuffer, key)) {
    Check(++met <= rows);
    if (next == kStepNext) {
      Bytes position(4);
      Check(Run(kGetPosition, pb, &position, &keyBuffer, key) == kOk);
      const int64_t p = position[0] | position[1] << 8 | position[2] << 16 | int64_t{position[3]} << 24;
      Check(p > last);  // physical order only goes forward
      last = p;
    }
  }
  return met;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 1) return 0;
  static const bool started = Start(nullptr) == kOk;
  Check(started);
  const std::string path = Dir() + "/FUZZ.DAT";
  unlink(path.c_str());
  {
    Bytes block = StructureBlock();
    Bytes key(path.begin(), path.end());
    key.resize(255, 0);
    WORD length = static_cast<WORD>(block.size());
    Check(Call(kCreate, nullptr, block.data(), &length, key.data(), kKeyLength, kCreateReplace) == kOk);
  }
  FileStructure fs;
  const Bytes block = StructureBlock();
  Check(ParseStructure(block.data(), block.size(), &fs) == kOk);

  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db) == SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO records(position, data, key0, dup0, key1, dup1) "
                               "VALUES (?1, ?2, ?3, ?1, ?4, ?1)",
                           -1, &insert, nullptr) == SQLITE_OK);
  int rows = 0;
  for (size_t at = 1; at + 9 <= size;) {
    int64_t position;
    std::memcpy(&position, input + at, 8);
    const size_t n = std::min<size_t>(input[at + 8], size - at - 9);
    const uint8_t* bytes = input + at + 9;
    at += 9 + n;
    // The keys are made from the record as far as it goes, as a hand-made row would have them.
    Bytes padded(bytes, bytes + n);
    padded.resize(std::max<size_t>(n, kLen), 0);
    Bytes k0, k1;
    EncodeRecordKey(fs, fs.keys[0], padded.data(), &k0);
    EncodeRecordKey(fs, fs.keys[1], padded.data(), &k1);
    sqlite3_bind_int64(insert, 1, position);
    sqlite3_bind_blob(insert, 2, bytes, static_cast<int>(n), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 3, k0.data(), static_cast<int>(k0.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 4, k1.data(), static_cast<int>(k1.size()), SQLITE_STATIC);
    if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(db) > 0) ++rows;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  if (const char* change = kSchemaChanges[input[0] % std::size(kSchemaChanges)]) {
    sqlite3_exec(db, change, nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);

  uint8_t pb[kPositionBlockSize] = {};
  Bytes key(path.begin(), path.end());
  key.resize(255, 0);
  Bytes none(1);
  if (Run(kOpen, pb, &none, &key, kOpenNormal) != kOk) return 0;
  Bytes stat(1024);
  Run(kStat, pb, &stat, &key, 0);
  for (signed char k = 0; k < 2; ++k) {
    Walk(pb, kGetFirst, kGetNext, k, rows);
    Walk(pb, kGetLast, kGetPrevious, k, rows);
  }
  Walk(pb, kStepFirst, kStepNext, 0, rows);
  Walk(pb, kStepLast, kStepPrevious, 0, rows);
  Bytes record(kLen, 0x41);
  Run(kInsert, pb, &record, &key, 0);
  Run(kClose, pb, &none, &key, 0);
  return 0;
}
