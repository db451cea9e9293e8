// The table's record operations over the record manager.
#include <algorithm>
#include <cstring>

#include "btr_table.h"
#include "byte_order.h"
#include "farpool.h"

namespace btr {

// Records pass through dataBuffer_ and search keys through keyBuffer_; the field methods work on
// the record there and set modified_ when they change it. Update writes only while modified_ is
// set, and first makes the record current again by its position. Insert, Update and Delete forward
// to Base methods, which do the record manager calls. In several field methods index -1 means the
// record's position in the file, not a column.
BtrTable::BtrTable() : positionBlock_(btrieve::kPositionBlockSize) {}

BtrTable::BtrTable(LPCSTR descriptionName, HINSTANCE module, LPCSTR section) : BtrTable() {
  Init(descriptionName, module, section);
}

BtrTable::~BtrTable() { Close(); }

// The description is loaded only if its name was accepted.
BOOL BtrTable::Init(LPCSTR descriptionName, HINSTANCE module, LPCSTR section) {
  return SetDescriptionName(descriptionName) && LoadDescription(descriptionName, module, section);
}

void BtrTable::ResizeBuffers(WORD recordLength) {
  recordLength_ = recordLength;
  // FindEqual needs both sizes: its reply puts 8 bytes before the record, and its request takes
  // 27. A record of 100 gets 108 bytes, one of 10 gets 27. Old contents are lost.
  dataBuffer_.assign(std::max<size_t>(recordLength + 8u, 27u), 0);
  secondBuffer_.assign(recordLength, 0);
  keyBuffer_.assign(std::max<size_t>(recordLength, 64u), 0);
}

// Unwritten changes are dropped, not saved. If the close fails, the table still counts as open and
// modified_ is kept.
BOOL BtrTable::Close() {
  if (!isOpen_) return TRUE;
  WORD length = 0;
  if (!Call(btrieve::kClose, nullptr, &length, nullptr, 0)) return FALSE;
  isOpen_ = FALSE;
  modified_ = FALSE;
  return TRUE;
}

BOOL BtrTable::BaseInsert() {
  WORD length = recordLength_;
  const SHORT s = Raw(btrieve::kInsert, dataBuffer_.data(), &length, keyBuffer_.data(),
                      static_cast<signed char>(keyNumber_));
  if (s != btrieve::kOk) return Report(btrieve::kInsert, s);
  // Cleared only on success, so a failed insert leaves the record marked as changed.
  modified_ = FALSE;
  atEnd_ = FALSE;
  return TRUE;
}

BOOL BtrTable::Insert() { return BaseInsert(); }

// Makes the record in the buffer the record manager's current one again (a keyed read may have
// moved on since), reading it into the second buffer so the caller's changes stay.
BOOL BtrTable::PositionOnCurrent() {
  const BOOL report = SetReportErrors(FALSE);
  DWORD position = 0;
  BOOL ok = GetPosition(&position);
  if (ok) {
    // At least four bytes, because the position goes in at the front before the record comes back.
    std::vector<BYTE> buffer(std::max<size_t>(secondBuffer_.size(), 4));
    put32(buffer.data(), position);
    WORD length = static_cast<WORD>(buffer.size());
    // A buffer that is too short still counts as success: only the position matters here, and a
    // variable-length record may be longer than the buffer.
    ok = Raw(btrieve::kGetDirect, buffer.data(), &length, keyBuffer_.data(), static_cast<signed char>(keyNumber_)) ==
         btrieve::kOk || status_ == btrieve::kDataBufferTooShort;
  }
  SetReportErrors(report);
  return ok;
}

BOOL BtrTable::BaseUpdate() {
  // An unchanged record is not written, and the call still succeeds.
  if (!modified_) return TRUE;
  if (!PositionOnCurrent()) return FALSE;  // no current record: nothing was written
  WORD length = recordLength_;
  const SHORT s = Raw(btrieve::kUpdate, dataBuffer_.data(), &length, keyBuffer_.data(),
                      static_cast<signed char>(keyNumber_));
  if (s != btrieve::kOk) return Report(btrieve::kUpdate, s);
  // On the failing paths modified_ stays set, so a later Update tries again.
  modified_ = FALSE;
  return TRUE;
}

BOOL BtrTable::Update() { return BaseUpdate(); }

BOOL BtrTable::BaseDelete() {
  // PositionOnCurrent runs without boxes, so its failure has to be reported here.
  if (!PositionOnCurrent()) return Report(btrieve::kDelete, status_);
  WORD length = 0;
  return Call(btrieve::kDelete, nullptr, &length, nullptr, static_cast<signed char>(keyNumber_));
}

BOOL BtrTable::Delete() { return BaseDelete(); }

// The key must supply as many bytes as the current key field is long. With no key given, the
// search uses what keyBuffer_ already holds.
BOOL BtrTable::KeyedGet(WORD operation, const void* key, BOOL keyOnly) {
  if (key && currentKeyField_ >= 0) {
    const Column& c = columns_[currentKeyField_];
    std::memcpy(keyBuffer_.data(), key, std::min<size_t>(c.length, keyBuffer_.size()));
  }
  return CallGet(operation + (keyOnly ? btrieve::kKeyOnlyBias : 0));
}

BOOL BtrTable::GetEqualText(LPCSTR text, BOOL keyOnly) {
  std::fill(keyBuffer_.begin(), keyBuffer_.end(), 0);
  if (text) {
    // One byte is kept back, so that the text always ends in a zero; longer texts are cut.
    const size_t n = std::min(std::strlen(text), keyBuffer_.size() - 1);
    std::memcpy(keyBuffer_.data(), text, n);
  }
  return CallGet(btrieve::kGetEqual + (keyOnly ? btrieve::kKeyOnlyBias : 0));
}

BOOL BtrTable::GetPosition(DWORD* position) {
  BYTE buffer[4] = {};
  WORD length = sizeof buffer;
  if (!Call(btrieve::kGetPosition, buffer, &length, nullptr, 0)) return FALSE;
  if (position) *position = get32(buffer);
  return TRUE;
}

// Without a buffer the record replaces the one in dataBuffer_. With one, dataBuffer_ stays as it
// is and only the caller's buffer is filled, which is how BtrVarTable fetches a whole record
// beside the changed one.
BOOL BtrTable::GetDirect(DWORD position, WORD bias, BYTE* buffer, WORD length) {
  if (!buffer) {
    put32(dataBuffer_.data(), position);
    return CallNav(btrieve::kGetDirect + bias);
  }
  // The position is passed in the first four bytes, so a smaller buffer cannot make the call.
  if (length < 4) return FALSE;
  put32(buffer, position);
  const SHORT s = Raw(btrieve::kGetDirect + bias, buffer, &length, keyBuffer_.data(),
                      static_cast<signed char>(keyNumber_));
  if (s == btrieve::kOk) {
    atEnd_ = FALSE;
    return TRUE;
  }
  return Report(btrieve::kGetDirect + bias, s);
}

// Builds an extended request with one condition: the four-byte unsigned number at record offset 2
// equals the value. It takes 8 bytes of header, 7 + 4 for the condition and 8 for what to return,
// 27 in all. Request and reply share dataBuffer_, so the former record is lost even if nothing is
// found.
BOOL BtrTable::FindEqual(WORD operation, DWORD value) {
  BYTE* d = dataBuffer_.data();
  std::fill(dataBuffer_.begin(), dataBuffer_.end(), 0);
  put16(d + 0, 27);
  d[2] = 'E';
  d[3] = 'G';
  put16(d + 4, 0);
  put16(d + 6, 1);
  d[8] = btrieve::kUnsignedBinary;
  put16(d + 9, 4);
  put16(d + 11, 2);
  d[13] = 1;
  d[14] = 0;
  put32(d + 15, value);
  put16(d + 19, 1);
  put16(d + 21, 1);
  // Asks for recordLength_ bytes from offset 0, that is the whole record.
  put16(d + 23, recordLength_);
  put16(d + 25, 0);
  // The whole buffer, not just the 27 bytes, because the reply comes back in it.
  WORD length = static_cast<WORD>(dataBuffer_.size());
  if (!CallExt(operation, d, &length)) return FALSE;
  // Eight bytes precede the record in the reply. The ranges overlap, so memcpy would not do.
  std::memmove(d, d + 8, recordLength_);
  return TRUE;
}

std::vector<BYTE> BtrTable::GetStat() {
  // Three key segments and one collating sequence need 16 + 48 + 265 = 329 bytes.
  std::vector<BYTE> block(16 + 16 * static_cast<size_t>(keySegments_) + 265 * static_cast<size_t>(collatingSequences_));
  BYTE name[64] = {};
  WORD length = static_cast<WORD>(block.size());
  if (!Call(btrieve::kStat, block.data(), &length, name, 0)) return {};
  // Cut to the length the record manager returned; an empty block means the call failed.
  block.resize(length);
  return block;
}

LONG BtrTable::GetRecordCount() {
  const std::vector<BYTE> block = GetStat();
  // The count is in bytes 6 to 9; -1 means it could not be read.
  return block.size() >= 10 ? static_cast<LONG>(get32(block.data() + 6)) : -1;
}

SHORT BtrTable::GetFileRecordLength() {
  const std::vector<BYTE> block = GetStat();
  return block.size() >= 2 ? static_cast<SHORT>(get16(block.data())) : -1;
}

// Any of the three pointers may be null when that part is not wanted.
BOOL BtrTable::GetVersion(int* major, int* minor, char* engine) {
  BYTE buffer[5] = {};
  WORD length = sizeof buffer;
  if (!Call(btrieve::kVersion, buffer, &length, nullptr, 0)) return FALSE;
  if (major) *major = get16(buffer);
  if (minor) *minor = get16(buffer + 2);
  if (engine) *engine = static_cast<char>(buffer[4]);
  return TRUE;
}

BOOL BtrTable::UnlockAll() {
  WORD length = 0;
  return Call(btrieve::kUnlock, nullptr, &length, nullptr, -2);
}

BOOL BtrTable::SetOwner(signed char accessMode, LPCSTR name) {
  if (name) ownerName_ = name;
  // Seven characters leave room for the terminating zero in the eight-byte key.
  if (ownerName_.size() >= 8) ownerName_.resize(7);
  if (ownerName_.empty()) return FALSE;
  const BOOL report = SetReportErrors(FALSE);
  BYTE key[8] = {};
  std::memcpy(key, ownerName_.data(), ownerName_.size());
  std::vector<BYTE> data(ownerName_.begin(), ownerName_.end());
  data.push_back(0);
  WORD length = static_cast<WORD>(data.size());
  BOOL ok = Call(btrieve::kSetOwner, data.data(), &length, key, accessMode);
  // A file that already has an owner is cleared first, then the call is made once more.
  if (!ok && status_ == btrieve::kOwnerAlreadySet && ClearOwner()) {
    // Set again, since the first call got a pointer to it and may have changed it.
    length = static_cast<WORD>(data.size());
    ok = Call(btrieve::kSetOwner, data.data(), &length, key, accessMode);
  }
  SetReportErrors(report);
  return ok;
}

BOOL BtrTable::ClearOwner() {
  WORD length = 0;
  return Call(btrieve::kClearOwner, nullptr, &length, nullptr, 0);
}

// Writes nothing and does not move the position: Insert stores this as a new record, while Update
// would put it over the current one.
void BtrTable::NewRecord() {
  std::fill(dataBuffer_.begin(), dataBuffer_.end(), 0);
  modified_ = TRUE;
}

// Returns the previous index, so the caller can go back to it. A bad index gives 0 and a field
// without a key -1; both leave the current key as it was.
SHORT BtrTable::SetCurrentKeyField(int index) {
  if (index < 0 || index >= FieldCount()) return 0;
  if (columns_[index].keyNumber < 0) return -1;
  const SHORT previous = static_cast<SHORT>(currentKeyField_);
  currentKeyField_ = index;
  keyNumber_ = columns_[index].keyNumber;
  return previous;
}

// Returns the old setting so that quiet stretches can nest: each caller puts back what it found.
BOOL BtrTable::SetReportErrors(BOOL flag) {
  const BOOL previous = reportErrors_;
  reportErrors_ = flag;
  return previous;
}

const Column* BtrTable::FieldAt(int index) const {
  return index >= 0 && index < FieldCount() ? &columns_[index] : nullptr;
}

// Of two fields with the same name the first is found; a null name finds none.
int BtrTable::FindField(LPCSTR name) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (name && columns_[i].name == name) return i;
  return -1;
}

BtrField* BtrTable::Field(int index) const {
  return index >= 0 && index < static_cast<int>(fields_.size()) ? fields_[index].get() : nullptr;
}

int BtrTable::ErrorTextBase(int n) const { return ErrorBase(n); }

BOOL BtrTable::GetFieldRaw(int index, void* destination, const BYTE* record) {
  if (index == -1) {
    // Past the end there is no current record whose position could be given. The destination needs
    // four bytes.
    if (atEnd_ || !destination) return FALSE;
    DWORD position = 0;
    if (!GetPosition(&position)) return FALSE;
    put32(static_cast<BYTE*>(destination), position);
    return TRUE;
  }
  BtrField* f = Field(index);
  if (!f || !destination) return FALSE;
  return f->GetRaw(destination, record) != nullptr;
}

BOOL BtrTable::SetFieldRaw(int index, const void* source) {
  BtrField* f = Field(index);
  if (!f || !source || !f->SetRaw(source)) return FALSE;
  modified_ = TRUE;
  return TRUE;
}

BOOL BtrTable::ClearField(int index) {
  BtrField* f = Field(index);
  if (!f) return FALSE;
  f->ClearValue();
  modified_ = TRUE;
  return TRUE;
}

// The sign tells how the given value stands to the record: value 20 against position 10 gives 1.
// -2 means that no comparison was possible.
int BtrTable::CompareField(int index, const void* value, const BYTE* record) {
  if (!value) return -2;
  if (index == -1) {
    DWORD mine = 0;
    if (atEnd_ || !GetPosition(&mine)) return -2;
    const DWORD theirs = get32(static_cast<const BYTE*>(value));
    return theirs > mine ? 1 : theirs < mine ? -1 : 0;
  }
  BtrField* f = Field(index);
  return f ? f->CompareValue(value, record) : -2;
}

// For a position, the first four bytes hold the block size, 8, and four remain for the value. The
// result is null if the allocation fails.
void* BtrTable::NewFieldBlock(int index) {
  if (index == -1) {
    auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(8));
    if (block) put32(block, 8);
    return block;
  }
  BtrField* f = Field(index);
  return f ? f->NewValueBlock() : nullptr;
}

BOOL BtrTable::FormatField(int index, LPSTR out, size_t size, const BYTE* record) const {
  BtrField* f = Field(index);
  if (!f || !out || size == 0) return FALSE;
  f->Format(out, size, record);
  return TRUE;
}

BOOL BtrTable::FormatFieldEmpty(int index, LPSTR out, size_t size) const {
  BtrField* f = Field(index);
  if (!f || !out || size == 0) return FALSE;
  f->FormatEmpty(out, size);
  return TRUE;
}

WORD BtrTable::FieldColumnWord(int index) const { return Field(index) ? Field(index)->ColumnWord() : 0; }
// A position takes four bytes, as GetFieldRaw writes it.
WORD BtrTable::FieldLength(int index) const { return index == -1 ? 4 : Field(index) ? Field(index)->Length() : 0; }
WORD BtrTable::FieldKeyType(int index) const { return Field(index) ? Field(index)->KeyType() : 0; }
WORD BtrTable::FieldOffset(int index) const { return Field(index) ? Field(index)->GetOffset() : 0; }
WORD BtrTable::FieldFirstFlag(int index) const { return Field(index) ? Field(index)->FirstFlag() : 0; }
WORD BtrTable::FieldSecondFlag(int index) const { return Field(index) ? Field(index)->SecondFlag() : 0; }

}  // namespace btr
