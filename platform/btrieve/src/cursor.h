// What a position block stands for: an open file, the access it was opened with, and its currency.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "bytes.h"
#include "dat_file.h"
#include "file_lock.h"

namespace btrieve {

// A file open in this process, shared by every position block open on it.
struct OpenFile {
  FileLock lock;  // declared first, so it is released after the database
  std::unique_ptr<DatFile> dat;
  int users = 0;
  int exclusiveUsers = 0;
  struct RecordLock {
    uint32_t cursor;
    bool multiple;
  };
  std::map<uint32_t, RecordLock> recordLocks;  // by position
};

// A place in an order: on a record (which may have been deleted since), before the first or after
// the last, or nowhere.
enum class Where { None, On, Before, After };

struct Cursor {
  uint32_t id = 0;
  std::shared_ptr<OpenFile> file;
  bool exclusive = false;
  bool readOnly = false;
  bool ownerKnown = false;  // opened with the owner name, or set it

  // Logical currency: the place on one key.
  int key = -1;
  Where logical = Where::None;
  Bytes keyValue;
  int64_t dup = 0;
  // Physical currency: the place in position order.
  Where physical = Where::None;
  uint32_t physicalPosition = 0;
  // The record last read, for Get Position, Update and Delete.
  std::optional<uint32_t> current;

  std::optional<uint32_t> singleLock;
  std::set<uint32_t> multipleLocks;
};

}  // namespace btrieve
