/*
 * Carries the type-independent half of a column: finding its bytes, copying them in and out, and
 * turning editor windows back into values. The public calls first resolve the column's address
 * through Column and do without a value when there is none; text, editors and parsing come from
 * virtual methods of the concrete class. Values travel as raw column bytes or as blocks with a
 * four-byte size in front.
 */
#include "btr_field.h"

#include <cstring>

#include "farpool.h"

BtrField::BtrField(const FieldDescription& d, FieldTable* table)
    : typeCode_(d.typeCode),
      columnWord_(d.columnWord),
      keyNumber_(d.keyNumber),
      table_(table),
      offset_(d.offset),
      length_(d.length),
      name_(d.name) {}

const BYTE* BtrField::Column(const BYTE* record, int offset) const {
  // Zero is a real offset, so only a negative one selects the column's own. A caller's record is
  // not bounds-checked and must reach at + length_.
  const size_t at = offset < 0 ? offset_ : static_cast<size_t>(offset);
  if (record) return record + at;
  // The table's own buffer: the column must lie inside it.
  if (!table_ || !table_->RecordBuffer() || at + length_ > table_->RecordBufferSize()) return nullptr;
  return table_->RecordBuffer() + at;
}

BYTE* BtrField::Column(BYTE* record) {
  return const_cast<BYTE*>(static_cast<const BtrField*>(this)->Column(record, -1));
}

void* BtrField::Block(const BYTE* bytes, size_t length) {
  auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(static_cast<DWORD>(length + 4)));
  if (!block) return nullptr;
  const DWORD size = static_cast<DWORD>(length + 4);
  // The size goes low byte first and counts itself: a 2-byte column gives 06 00 00 00, then its
  // two bytes.
  for (int i = 0; i < 4; ++i) block[i] = static_cast<BYTE>(size >> (8 * i));
  if (bytes)
    std::memcpy(block + 4, bytes, length);
  else
    std::memset(block + 4, 0, length);
  return block;
}

void* BtrField::NewValueBlock() const { return Block(nullptr, length_); }

namespace {
void CopyText(const std::string& text, LPSTR out, size_t size) {
  if (!out || size == 0) return;
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}
}  // namespace

void BtrField::Format(LPSTR out, size_t size, const BYTE* record, int offset) const {
  const BYTE* value = Column(record, offset);
  if (!value || !Showable(value)) return FormatEmpty(out, size);
  const std::string text = Text(value);
  if (text.empty() && !EmptyText().empty()) return FormatEmpty(out, size);
  CopyText(text, out, size);
}

void BtrField::FormatEmpty(LPSTR out, size_t size) const { CopyText(EmptyText(), out, size); }

void* BtrField::GetRaw(void* destination, const BYTE* record, int offset) const {
  const BYTE* value = Column(record, offset);
  if (!value) return nullptr;
  if (!destination) return Block(value, length_);
  std::memcpy(destination, value, length_);
  return destination;
}

BOOL BtrField::SetRaw(const void* source, BYTE* record) {
  BYTE* column = Column(record);
  if (!column || !source) return FALSE;
  std::memcpy(column, source, length_);
  return TRUE;
}

void BtrField::ClearValue(BYTE* record) {
  if (BYTE* column = Column(record)) std::memset(column, 0, length_);
}

int BtrField::CompareValue(const void* value, const BYTE* record) const {
  const BYTE* column = Column(record, -1);
  if (!column || !value) return 0;
  // Bytes are compared from the lowest address up, which is not numeric order for numbers stored
  // low byte first: 256 (00 01) would rank below 1 (01 00).
  const int c = std::memcmp(value, column, length_);
  return c > 0 ? 1 : c < 0 ? -1 : 0;
}

HWND BtrField::CreateEditor(HWND parent, const RECT& rect, UINT notifyMessage, DWORD owner, const BYTE* value) {
  return MakeEditor(parent, rect, notifyMessage, owner, value);
}

HWND BtrField::CreateEditorFromRecord(HWND parent, const RECT& rect, UINT notifyMessage, DWORD owner) {
  const BYTE* column = Column(nullptr, -1);
  if (!column) return 0;
  // Copied out, so the value handed on stays fixed even when making the editor touches the record
  // buffer.
  const std::vector<BYTE> value(column, column + length_);
  return CreateEditor(parent, rect, notifyMessage, owner, value.data());
}

BOOL BtrField::EditorToRecord(HWND editor) {
  if (!editor || !::IsWindow(editor)) return TRUE;
  std::vector<BYTE> value(length_, 0);
  // SetRaw is virtual, so a text column still gets its cutting and upper-casing here.
  if (ReadEditor(editor, value)) SetRaw(value.data());
  return TRUE;
}

void* BtrField::EditorToBlock(HWND editor) {
  if (!editor || !::IsWindow(editor)) return nullptr;
  std::vector<BYTE> value(length_, 0);
  if (!ReadEditor(editor, value)) return nullptr;
  return Block(value.data(), length_);
}
