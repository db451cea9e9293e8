// The usage counter, key and colour columns of the derived tables.
#include <cstring>

#include "btr_table.h"
#include "browser_boxes.h"
#include "byte_order.h"
#include "language_texts.h"
#include "message_boxes.h"

namespace btr {
namespace {

// Gives the index of the first column whose name starts with the mark, or -1; later columns with
// the same mark are ignored.
int FirstNamed(const std::vector<Column>& columns, char mark) {
  for (size_t i = 0; i < columns.size(); ++i)
    if (!columns[i].name.empty() && columns[i].name[0] == mark) return static_cast<int>(i);
  return -1;
}

}  // namespace

BOOL BtrCounterTable::ParseResource(const BYTE* data, DWORD size) {
  if (!BtrVarTable::ParseResource(data, size)) return FALSE;
  counterField_ = FirstNamed(columns_, '@');
  return TRUE;
}

SHORT BtrCounterTable::ReadCounter() const {
  const Column* c = FieldAt(counterField_);
  return c && c->length >= 2 ? static_cast<SHORT>(get16(dataBuffer_.data() + c->offset)) : 0;
}

// The count is zeroed in the buffer before the insert, so a record made from a copy of one in use
// starts unused.
BOOL BtrCounterTable::Insert() {
  if (const Column* c = FieldAt(counterField_)) std::fill_n(dataBuffer_.data() + c->offset, c->length, 0);
  return BtrVarTable::Insert();
}

BOOL BtrCounterTable::Delete() {
  // The count comes from the data buffer, not the file, so the record to delete must have been
  // read first.
  if (counterField_ >= 0 && ReadCounter() > 0) {
    // The record manager is not called here, so the operation and status that Raw would set are
    // set by hand.
    lastOperation_ = btrieve::kDelete;
    status_ = kStatusInUse;
    return Report(btrieve::kDelete, kStatusInUse);
  }
  return BtrVarTable::Delete();
}

int BtrCounterTable::AddUse() {
  const Column* c = FieldAt(counterField_);
  if (!c || c->length < 2) return -1;
  const SHORT count = ReadCounter();
  // The count stops at 32767; one more would turn negative as a SHORT, and Delete would take the
  // record for unused.
  const SHORT next = count < 0x7FFF ? static_cast<SHORT>(count + 1) : count;
  put16(dataBuffer_.data() + c->offset, static_cast<uint16_t>(next));
  modified_ = TRUE;
  return Update() ? next : -1;
}

int BtrCounterTable::ReleaseUse() {
  const Column* c = FieldAt(counterField_);
  if (!c || c->length < 2) return -1;
  const SHORT count = ReadCounter();
  // A count of 0 or below gives 0, so a surplus release cannot make it negative.
  const SHORT next = count > 0 ? static_cast<SHORT>(count - 1) : 0;
  put16(dataBuffer_.data() + c->offset, static_cast<uint16_t>(next));
  modified_ = TRUE;
  return Update() ? next : -1;
}

BOOL BtrKeyTable::ParseResource(const BYTE* data, DWORD size) {
  if (!BtrCounterTable::ParseResource(data, size)) return FALSE;
  keyField_ = FirstNamed(columns_, '#');
  return TRUE;
}

BOOL BtrKeyTable::InsertWithKey(DWORD* key) {
  NewRecord();
  const Column* keyColumn = FieldAt(keyField_);
  const DWORD given = key ? *key : 0;
  // The key goes in after NewRecord has prepared the buffer and before Insert writes it.
  if (keyColumn && key && keyColumn->length >= 4) put32(dataBuffer_.data() + keyColumn->offset, given);
  if (!Insert()) return FALSE;
  // A caller's own key, or no place to return one, needs no reading back.
  if (given != 0 || !key) return TRUE;
  if (!GetVersion(nullptr, nullptr, nullptr)) return TRUE;
  DWORD position = 0;
  if (!keyColumn) {
    // Without a key column the record's position serves as its key.
    if (GetPosition(&position) && GetDirect(position)) *key = position;
    return TRUE;
  }
  const SHORT previous = SetCurrentKeyField(keyField_);
  // The new key is taken from the record with the highest key, read again by its position. The
  // record is already stored, so a failure here still answers TRUE and leaves *key at 0.
  if (GetLast() && GetPosition(&position) && GetDirect(position) && keyColumn->length >= 4)
    *key = get32(dataBuffer_.data() + keyColumn->offset);
  if (previous >= 0) SetCurrentKeyField(previous);
  return TRUE;
}

BOOL BtrColorTable::ParseField(Column* column, int number, const BYTE*& at, const BYTE* end) {
  const WORD code = column->typeCode;
  if (code != 36 && code != 37) return BtrKeyTable::ParseField(column, number, at, end);
  int& slot = code == 36 ? colorField1_ : colorField2_;
  // Each colour code may occur once; a second column with the same code refuses the whole
  // description.
  if (slot >= 0) {
    LPCSTR text = GetLanguageText(code == 36 ? 769 : 770);
    BrowserMsgBoxHwndF(qv::kIconExclamation, 0, "ColorDatabase", text ? text : "", fileName_.c_str(), number - 1,
                       static_cast<int>(code));
    return FALSE;
  }
  if (end - at < 4) return FALSE;
  noColor_ = get32(at);
  at += 4;
  column->noColor = noColor_;
  column->length = 4;
  // number counts from 1 and column indexes from 0: field number 5 is stored as 4.
  slot = number - 1;
  return TRUE;
}

BOOL BtrColorTable::GetColor(int which, DWORD* color) const {
  // The output is cleared first, so a caller that ignores the result still gets 0.
  if (color) *color = 0;
  const Column* c = FieldAt(ColorField(which));
  if (!c) return FALSE;
  const DWORD value = get32(dataBuffer_.data() + c->offset);
  if (value == noColor_) return FALSE;
  if (color) *color = value;
  return TRUE;
}

}  // namespace btr
