// One record-manager file of a table definition, opened on first use and kept open, read a screen at
// a time: nothing of the file is held but the rows asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "btrieve.h"
#include "table_definition.h"

namespace dbbrowser {

struct Row {
  DWORD position = 0;
  std::vector<BYTE> data;
};

class TableFile {
 public:
  explicit TableFile(const TableDefinition& definition) : definition_(definition) {}
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  bool Open();
  void Close();
  // 0 or the record manager's status.
  SHORT Insert(const std::vector<BYTE>& record);

  // Records in the order they came (physical order), or only those whose selection key equals key.
  // Up to n rows ending with the last record.
  std::vector<Row> Last(size_t n, const std::vector<BYTE>* key);
  // Up to n rows from the first record on.
  std::vector<Row> First(size_t n, const std::vector<BYTE>* key);
  // Up to n rows before the record at position (not including it), in order.
  std::vector<Row> Before(DWORD position, size_t n, const std::vector<BYTE>* key);
  // Up to n rows after the record at position.
  std::vector<Row> After(DWORD position, size_t n, const std::vector<BYTE>* key);
  SHORT Status() const { return status_; }

 private:
  SHORT Call(WORD operation, void* data, WORD* length, void* key, signed char keyNumber);
  bool Read(WORD operation, Row* row, const std::vector<BYTE>* key);
  bool Anchor(DWORD position, const std::vector<BYTE>* key);
  bool Reopen();

  const TableDefinition& definition_;
  BYTE positionBlock_[btrieve::kPositionBlockSize] = {};
  bool open_ = false;
  SHORT status_ = 0;
};

}  // namespace dbbrowser
