// Records whose last field runs past the fixed part: a read cut short at the buffer completes the
// record with a Get Direct of its whole length.
#include <cstring>

#include "btr_table.h"
#include "byte_order.h"
#include "message_boxes.h"

namespace btr {

// Handles one field of type 30, 31 or 100 whose data may run past the record buffer; a second one
// in a description is refused. Reads get the front of a record and accept the too-short status as
// success. ReadVariablePart then takes the total from the length field, fetches the whole record
// by its position and enlarges the buffers. Update does this before it writes and afterwards
// shrinks the buffers to the fixed part.
BOOL BtrVarTable::ParseField(Column* column, int number, const BYTE*& at, const BYTE* end) {
  const WORD code = column->typeCode;
  if (code != 30 && code != 31 && code != 100) return BtrTable::ParseField(column, number, at, end);
  if (variableField_ >= 0) {
    AlertBoxF(0, "WARNING!", "Error in resource script.\nTwo variable length fields.\nFile :%s\nField number :%i\nField type %i.",
              fileName_.c_str(), number, static_cast<int>(code));
    return FALSE;
  }
  if (end - at < 2) return FALSE;
  column->length = get16(at);
  at += 2;
  column->lengthField = column->keyNumber;  // W2 names the field that holds the total length
  column->keyNumber = -1;
  // The field number counts from 1 and the index from 0: field 5 is column 4.
  variableField_ = number - 1;
  return TRUE;
}

WORD BtrVarTable::StoredRecordLength() const {
  const Column* lengthColumn = variableField_ >= 0 ? FieldAt(columns_[variableField_].lengthField) : nullptr;
  // Without a length field the buffer's own length counts as the total, so ReadVariablePart finds
  // nothing more to read.
  if (!lengthColumn) return recordLength_;
  const BYTE* p = dataBuffer_.data() + lengthColumn->offset;
  return lengthColumn->length >= 2 ? get16(p) : p[0];
}

void BtrVarTable::StoreRecordLength() { StoreTotalLength(recordLength_); }

BOOL BtrVarTable::AcceptShort(BOOL result) {
  reRead_ = FALSE;
  if (!result && variableField_ >= 0 && status_ == btrieve::kDataBufferTooShort) {
    // Notes that only the front of the record is in the buffer; ReadVariablePart clears this after
    // fetching the rest.
    reRead_ = TRUE;
    atEnd_ = FALSE;
    return TRUE;
  }
  return result;
}

BOOL BtrVarTable::CallNav(WORD operation) {
  if (variableField_ < 0) return BtrTable::CallNav(operation);
  // Quiet because a short read is normal here. Real errors are reported below, but a missing key
  // or the end of the file is left to the caller.
  const BOOL report = SetReportErrors(FALSE);
  BOOL result = BtrTable::CallNav(operation);
  SetReportErrors(report);
  result = AcceptShort(result);
  if (!result && status_ != btrieve::kOk && status_ != btrieve::kKeyNotFound && status_ != btrieve::kEndOfFile)
    Report(operation, status_);
  return result;
}

BOOL BtrVarTable::CallGet(WORD operation) { return CallNav(operation); }

BOOL BtrVarTable::ResizeRecord(size_t requested) {
  // Keeps the buffer size, length + 8, within a WORD: 65527 is the largest record. A refusal
  // changes nothing.
  if (requested > 0xFFFF - 8) return FALSE;
  const WORD length = static_cast<WORD>(requested);
  std::vector<BYTE> data(std::max<size_t>(length + 8u, 27u), 0);
  // The front of the record survives and added bytes are zero; secondBuffer_ is simply cleared.
  std::memcpy(data.data(), dataBuffer_.data(), std::min(data.size(), dataBuffer_.size()));
  dataBuffer_.swap(data);
  secondBuffer_.assign(length, 0);
  if (keyBuffer_.size() < length) keyBuffer_.resize(length);
  recordLength_ = length;
  return TRUE;
}

void BtrVarTable::ShrinkToFixedPart() {
  if (variableField_ < 0) return;
  // Worked out once: a variable field at offset 40 with length 2 gives 42.
  if (fixedLength_ == 0) fixedLength_ = static_cast<WORD>(columns_[variableField_].offset + columns_[variableField_].length);
  ResizeRecord(fixedLength_);
}

BOOL BtrVarTable::StoreTotalLength(size_t total) {
  const Column* lengthColumn = variableField_ >= 0 ? FieldAt(columns_[variableField_].lengthField) : nullptr;
  if (!lengthColumn || total > 0xFFFF) return FALSE;
  BYTE* p = dataBuffer_.data() + lengthColumn->offset;
  if (lengthColumn->length >= 2) put16(p, static_cast<uint16_t>(total));
  else p[0] = static_cast<BYTE>(total);
  return TRUE;
}

BOOL BtrVarTable::ReadVariablePart() {
  if (variableField_ < 0) return TRUE;
  if (fixedLength_ == 0) fixedLength_ = static_cast<WORD>(columns_[variableField_].offset + columns_[variableField_].length);
  const WORD total = StoredRecordLength();
  if (total == recordLength_) return TRUE;
  if (total < recordLength_) {
    // Never below the fixed part: with a total of 30 and a fixed part of 42 the record stays at
    // 42.
    ResizeRecord(std::max(total, fixedLength_));
    return TRUE;
  }
  const BOOL report = SetReportErrors(FALSE);
  DWORD position = 0;
  BOOL ok = GetPosition(&position);
  // Read into a separate buffer, so the caller's changes in dataBuffer_ are not overwritten.
  std::vector<BYTE> whole(total);
  if (ok) ok = GetDirect(position, 0, whole.data(), total);
  SetReportErrors(report);
  if (!ok) return atEnd_;
  const WORD old = recordLength_;
  ResizeRecord(total);
  // Only the missing tail is taken over: from 42 to 100, bytes 42 to 99.
  std::memcpy(dataBuffer_.data() + old, whole.data() + old, total - old);
  reRead_ = FALSE;
  return TRUE;
}

BOOL BtrVarTable::Insert() {
  // Must precede the write, since later reads take the total from this field.
  StoreRecordLength();
  return BtrTable::Insert();
}

BOOL BtrVarTable::Update() {
  if (!modified_) return TRUE;
  // The write covers recordLength_ bytes, so without the tail in the buffer only the fixed part
  // would be written back.
  if (!ReadVariablePart()) return FALSE;
  const BOOL result = BtrTable::Update();
  // Done after a failed write too, so that the next read starts with the fixed size.
  ShrinkToFixedPart();
  return result;
}

}  // namespace btr
