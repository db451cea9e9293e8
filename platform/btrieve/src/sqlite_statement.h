// A prepared SQLite statement that resets itself when a use ends.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "bytes.h"

namespace btrieve {

// Keeps one compiled statement for repeated runs: Prepare compiles it, and a run goes through a
// Use that binds, steps and reads columns. Use borrows the handle, so the Statement must outlive
// it and not be prepared again meanwhile. Two live Uses of one Statement would share bindings and
// cursor.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  int Prepare(sqlite3* db, const std::string& sql) {
    // Finalizing null does nothing, so a first Prepare needs no special case.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    return sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  bool ready() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  // A use: binds, steps and reads, and resets at its end.
  class Use {
   public:
    explicit Use(Statement& s) : stmt_(s.stmt_) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
      // Ends any read the statement still holds open; sqlite3_reset alone would keep the bindings.
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    // SQLITE_STATIC makes no copy: v must stay alive and unchanged until the Use ends.
    void Bind(int i, const Bytes& v) { sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC); }
    void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
    int Step() { return sqlite3_step(stmt_); }
    int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
    size_t Size(int col) const { return static_cast<size_t>(sqlite3_column_bytes(stmt_, col)); }
    bool IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    Bytes Blob(int col) const {
      const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, col));
      return Bytes(p, p + sqlite3_column_bytes(stmt_, col));
    }
    void BlobInto(int col, Bytes* out) const {
      const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, col));
      // A NULL or empty blob gives a null pointer and zero bytes, leaving *out empty.
      out->assign(p, p + sqlite3_column_bytes(stmt_, col));
    }

   private:
    sqlite3_stmt* stmt_;
  };

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace btrieve
