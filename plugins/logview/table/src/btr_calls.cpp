// The four call slots and their status handling: which statuses a call accepts, when it ran past
// the end of the file, and which it reports in a box.
#include "btr_engine.h"
#include "btr_table.h"

namespace btr {

// The other call methods here go through this one, so status_ and lastOperation_ describe the last
// call even when it failed.
SHORT BtrTable::Raw(WORD operation, void* data, WORD* length, void* key, signed char keyNumber) {
  WORD none = 0;
  lastOperation_ = operation;
  // The call needs a length it can write to, so a null length is replaced by a local zero.
  status_ = CurrentEngine().call(operation, positionBlock_.data(), data, length ? length : &none, key, 255,
                                 keyNumber);
  return status_;
}

BOOL BtrTable::Report(WORD operation, SHORT status) {
  ShowRecordManagerError(operation, status);
  return FALSE;
}

BOOL BtrTable::Call(WORD operation, void* data, WORD* length, void* key, signed char keyNumber) {
  if (Raw(operation, data, length, key, keyNumber) == btrieve::kOk) return TRUE;
  return Report(operation, status_);
}

BOOL BtrTable::CallNav(WORD operation) {
  WORD length = static_cast<WORD>(dataBuffer_.size());
  const SHORT s = Raw(operation, dataBuffer_.data(), &length, keyBuffer_.data(), static_cast<signed char>(keyNumber_));
  // The mark goes even when the read fails, so changes not yet written must be saved before
  // moving.
  modified_ = FALSE;
  if (s == btrieve::kOk) {
    atEnd_ = FALSE;
    return TRUE;
  }
  if (s == btrieve::kKeyNotFound || s == btrieve::kEndOfFile) {
    // Running past either end is an answer, not an error: FALSE without a box, and AtEnd() tells
    // it from a failure.
    atEnd_ = TRUE;
    return FALSE;
  }
  return Report(operation, s);
}

BOOL BtrTable::CallGet(WORD operation) { return CallNav(operation); }

BOOL BtrTable::CallExt(WORD operation, BYTE* data, WORD* length) {
  const SHORT s = Raw(operation, data, length, keyBuffer_.data(), static_cast<signed char>(keyNumber_));
  if (s == btrieve::kOk) return TRUE;
  if (s == btrieve::kKeyNotFound || s == btrieve::kEndOfFile || s == btrieve::kFilterLimitReached) {
    atEnd_ = TRUE;
    return FALSE;
  }
  // A reached reject count leaves atEnd_ alone, so the caller can tell it from the end of the
  // file.
  if (s == btrieve::kRejectCountReached) return FALSE;
  return Report(operation, s);
}

}  // namespace btr
