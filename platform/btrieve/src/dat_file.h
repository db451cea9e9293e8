// One record-manager file: an SQLite database holding the file's structure, its records by physical
// position and one index per key over the keys' comparable forms. Schema: docs/btrieve-store.md.
#pragma once

#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "btrieve.h"
#include "bytes.h"
#include "file_structure.h"
#include "sqlite_statement.h"

namespace btrieve {

// How far a mutating call is durable when it returns: against a crash of the process (WAL,
// synchronous=NORMAL) or also against the loss of power (synchronous=FULL).
enum class Durability { ProcessCrash, PowerLoss };
void SetDurability(Durability d);

// Where a keyed read goes, from a key value or from the current position on the key.
enum class Seek { First, Last, Next, Previous, Equal, Greater, GreaterOrEqual, Less, LessOrEqual };

// A record as read, with its place on the key it was read by.
struct Row {
  uint32_t position = 0;
  Bytes data;
  Bytes key;        // comparable form; empty when the record is not in the key
  int64_t dup = 0;  // order among duplicates
};

struct Owner {
  int mode = -1;  // -1 none, else the Set Owner access mode
  Bytes salt;
  Bytes digest;
};

class DatFile {
 public:
  // kOk, kFileExists (replace not set), or the status of a failed create.
  static Status Create(const std::string& path, const FileStructure& fs, bool replace);
  // kOk, kFileNotFound, kNotABtrieveFile (not ours or its structure is damaged), kIoError.
  static Status Open(const std::string& path, bool readOnly, std::unique_ptr<DatFile>* out);
  ~DatFile();

  const FileStructure& structure() const { return fs_; }
  const Owner& owner() const { return owner_; }
  bool readOnly() const { return readOnly_; }

  // Inserts a record, filling in auto-increment values that were 0.
  Status Insert(Bytes* record, uint32_t* position);
  Status Update(uint32_t position, const Bytes& record);
  Status Delete(uint32_t position);

  // A record by position, with its place on key (or none for -1); kInvalidRecordAddress when missing.
  Status ReadDirect(uint32_t position, int key, Row* row);
  // kOk, kEndOfFile or kKeyNotFound (Equal). value and dup give the current place for Next and Previous.
  Status SeekKey(int key, Seek how, const Bytes& value, int64_t dup, Row* row);
  // Physical order: kFirst, kLast, kNext and kPrevious from position.
  Status Step(Seek how, uint32_t position, Row* row);

  Status RecordCount(uint32_t* count);
  Status UniqueValues(int key, uint32_t* count);

  Status SetOwner(int mode, const std::string& name);
  Status ClearOwner();

  Status BeginTransaction();
  Status CommitTransaction();
  Status RollbackTransaction();
  bool inTransaction() const { return inTransaction_; }
  // SQLite rolled the transaction back by itself (a write it could not make, such as a full disk).
  bool transactionLost() const { return inTransaction_ && sqlite3_get_autocommit(db_); }

 private:
  class WriteScope;
  struct KeyStatements {
    std::array<Statement, 9> seek;
    std::array<Statement, 2> scan;  // Next and Previous without a limit, kept running
    Statement highest;  // for the next auto-increment value
    Statement direct;
    Statement distinct;
  };

  // What the next Insert takes from the file: the next position and each auto-increment key's highest
  // value. It holds while the file's data version shows no write but this connection's own inserts;
  // any other write, failed call or rollback drops it.
  struct InsertCache {
    bool valid = false;
    unsigned version = 0;
    int64_t next = 0;
    std::vector<int64_t> highest;  // per key; 0 for keys without auto-increment or without records
  };

  DatFile() = default;
  Status Prepare();
  unsigned DataVersion();
  bool CacheHolds();
  Status LoadInsertCache();
  Status LoadHeader();
  Status CheckSchema();
  Status CheckPositions();
  Status CheckRow(int64_t position, size_t length) const;
  Status Exec(const char* sql);
  Status NextPosition(int64_t* next);
  Status FillAutoIncrement(Bytes* record);
  Status ReadRow(Statement::Use& use, bool withKey, Row* row);
  Status Fail(int rc);
  Status ContinueScan(int key, bool forward, const Bytes& value, int64_t dup, Row* row);
  void StopScan();

  // A run of Get Next (or Get Previous) on one key steps one statement on instead of seeking again
  // for every record. It stops before every write and transaction boundary, so it never sees a
  // half-made change of this process.
  struct Scan {
    sqlite3_stmt* stmt = nullptr;
    int key = -1;
    bool forward = true;
    Bytes value;
    int64_t dup = 0;
  } scan_;

  sqlite3* db_ = nullptr;
  FileStructure fs_;
  Owner owner_;
  bool readOnly_ = false;
  bool inTransaction_ = false;
  InsertCache cache_;
  std::vector<Bytes> encs_;  // the keys' comparable forms of the record being inserted, kept for their buffers
  std::vector<bool> present_;
  // Transaction control, prepared once: a call outside a Btrieve transaction is BEGIN IMMEDIATE …
  // COMMIT, one inside it a savepoint.
  Statement begin_, commit_, rollback_, savepoint_, release_, rollbackTo_;
  Statement insert_, update_, delete_, direct_, old_, maxPosition_, writeNext_, writeOwner_, count_;
  std::array<Statement, 4> step_;
  std::vector<KeyStatements> keys_;
};

// Maps an SQLite result code to the status it means for a caller.
Status StatusOf(int sqliteCode);

}  // namespace btrieve
