/*
 * Reads and inserts the records of one Btrieve file. Call passes operations to the record manager
 * and keeps the last status, which Reopen uses to tell a stopped record manager from other
 * failures. The screen reads open the file on demand, place it on a record with Read or Anchor,
 * and step on until they have n rows or a read fails. The current record is kept in the position
 * block, so a step depends on the call before it. With a key the steps follow the selection key,
 * otherwise the physical order.
 */
#include "table_file.h"

#include <algorithm>
#include <cstring>

#include "win_paths.h"

namespace dbbrowser {

TableFile::~TableFile() { Close(); }

// Operations without data pass null for length and get a local zero instead, since BTRCALL is
// given a pointer in either case.
SHORT TableFile::Call(WORD operation, void* data, WORD* length, void* key, signed char keyNumber) {
  WORD none = 0;
  status_ = BTRCALL(operation, positionBlock_, data, length ? length : &none, key, 255, keyNumber);
  return status_;
}

bool TableFile::Open() {
  // open_ records what this object did last. It stays true when the record manager is stopped
  // elsewhere, which is why Reopen clears it first.
  if (open_) return true;
  std::string path = win::MapPath(definition_.FilePath());
  // No call is made here, so status_ keeps its earlier value; Insert has a fallback for a status
  // of 0.
  if (path.empty()) return false;
  path.push_back('\0');
  open_ = Call(btrieve::kOpen, nullptr, nullptr, path.data(), btrieve::kOpenNormal) == btrieve::kOk;
  return open_;
}

void TableFile::Close() {
  if (open_) Call(btrieve::kClose, nullptr, nullptr, nullptr, 0);
  open_ = false;
}

// The record manager stopped and started again (a plug-in's WBTRVSTOP closes every file of the
// process): the file is opened anew.
bool TableFile::Reopen() {
  // Other statuses, such as the end of the file or a duplicate key, are no reason to open the file
  // again.
  if (status_ != btrieve::kFileNotOpen && status_ != btrieve::kInactive) return false;
  if (status_ == btrieve::kInactive) WBTRVINIT("");
  open_ = false;
  return Open();
}

SHORT TableFile::Insert(const std::vector<BYTE>& record) {
  if (!Open() && !Reopen()) return status_ ? status_ : static_cast<SHORT>(btrieve::kFileNotOpen);
  std::vector<BYTE> data = record;
  WORD length = static_cast<WORD>(data.size());
  BYTE key[255];
  // One retry after a successful reopen. The length is set again because the call may have changed
  // it. If the reopen itself fails, the status returned is the one it left.
  if (Call(btrieve::kInsert, data.data(), &length, key, 0) != btrieve::kOk && Reopen()) {
    length = static_cast<WORD>(data.size());
    Call(btrieve::kInsert, data.data(), &length, key, 0);
  }
  return status_;
}

// One read: the record and its position; with a key, only while the key holds its value.
bool TableFile::Read(WORD operation, Row* row, const std::vector<BYTE>* key) {
  // Cleared for each read, so a shorter record leaves zeros behind its data and nothing of the row
  // before.
  row->data.assign(definition_.recordLength, 0);
  WORD length = definition_.recordLength;
  std::vector<BYTE> keyBuffer(255, 0);
  if (key) std::copy(key->begin(), key->end(), keyBuffer.begin());
  const signed char keyNumber = key ? static_cast<signed char>(definition_.selectionKey) : 0;
  if (Call(operation, row->data.data(), &length, keyBuffer.data(), keyNumber) != btrieve::kOk) return false;
  // A step along the key goes on into the next key value with a good status, and a first read
  // without an exact match lands on a neighbour. The comparison ends the run in both cases.
  if (key && !std::equal(key->begin(), key->end(), keyBuffer.begin())) return false;
  BYTE position[4];
  WORD four = 4;
  // The position is that of the current record, so it must be asked for before the next read.
  if (Call(btrieve::kGetPosition, position, &four, nullptr, 0) != btrieve::kOk) return false;
  row->position = position[0] | (position[1] << 8) | (position[2] << 16) | (static_cast<DWORD>(position[3]) << 24);
  return true;
}

// Makes the record at position the current one. The position goes in through the first four bytes
// of the data buffer, which then receives the record, hence the minimum size of 4. The key number
// decides which order the following steps can take: the selection key's, or none with -1.
bool TableFile::Anchor(DWORD position, const std::vector<BYTE>* key) {
  std::vector<BYTE> data(std::max<size_t>(definition_.recordLength, 4));
  for (int i = 0; i < 4; ++i) data[i] = static_cast<BYTE>(position >> (8 * i));
  WORD length = static_cast<WORD>(data.size());
  BYTE keyBuffer[255] = {};
  return Call(btrieve::kGetDirect, data.data(), &length, keyBuffer,
              key ? static_cast<signed char>(definition_.selectionKey) : -1) == btrieve::kOk;
}

// Reads backwards from the end and then turns the rows round: of records a to e with n = 3 it
// reads e, d, c and returns c, d, e.
std::vector<Row> TableFile::Last(size_t n, const std::vector<BYTE>* key) {
  std::vector<Row> rows;
  if (!Open() || n == 0) return rows;
  Row row;
  const WORD last = key ? btrieve::kGetLessOrEqual : btrieve::kStepLast;
  // If the record manager was stopped since the last use, the first read notices it and is tried
  // once more on the reopened file.
  if (!Read(last, &row, key) && !(Reopen() && Read(last, &row, key))) return rows;
  rows.push_back(row);
  while (rows.size() < n && Read(key ? btrieve::kGetPrevious : btrieve::kStepPrevious, &row, key)) rows.push_back(row);
  std::reverse(rows.begin(), rows.end());
  return rows;
}

// The mirror of Last: it reads forwards, so the rows are already in order.
std::vector<Row> TableFile::First(size_t n, const std::vector<BYTE>* key) {
  std::vector<Row> rows;
  if (!Open() || n == 0) return rows;
  Row row;
  const WORD first = key ? btrieve::kGetGreaterOrEqual : btrieve::kStepFirst;
  if (!Read(first, &row, key) && !(Reopen() && Read(first, &row, key))) return rows;
  rows.push_back(row);
  while (rows.size() < n && Read(key ? btrieve::kGetNext : btrieve::kStepNext, &row, key)) rows.push_back(row);
  return rows;
}

// The loop starts with a step back, so the anchor record itself is left out. The rows nearest to
// it are read first, which leaves the gap, if there are too few, at the start of the file.
std::vector<Row> TableFile::Before(DWORD position, size_t n, const std::vector<BYTE>* key) {
  std::vector<Row> rows;
  if (!Open() || !Anchor(position, key)) return rows;
  Row row;
  while (rows.size() < n && Read(key ? btrieve::kGetPrevious : btrieve::kStepPrevious, &row, key)) rows.push_back(row);
  std::reverse(rows.begin(), rows.end());
  return rows;
}

// An anchor that cannot be found gives no rows, the same result as an anchor on the last record.
std::vector<Row> TableFile::After(DWORD position, size_t n, const std::vector<BYTE>* key) {
  std::vector<Row> rows;
  if (!Open() || !Anchor(position, key)) return rows;
  Row row;
  while (rows.size() < n && Read(key ? btrieve::kGetNext : btrieve::kStepNext, &row, key)) rows.push_back(row);
  return rows;
}

}  // namespace dbbrowser
