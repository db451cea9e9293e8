// The field-type classes of the trap browser's tables: one object per column of a table
// description, of the class its type code names. A field knows where its bytes lie in the record,
// copies them in and out, shows them as text, compares them, says which filter comparisons and which
// record-manager key type it has, and makes the cell editor that edits it in place.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx.h"
#include "windows.h"

// What a field needs of the table that owns it.
class FieldTable {
 public:
  virtual ~FieldTable() = default;
  // The table's record buffer: the record a field reads when it is given none.
  virtual BYTE* RecordBuffer() = 0;
  virtual size_t RecordBufferSize() const = 0;
  // Tables of the variable-length kind: the whole record in the buffer; the buffer made to hold
  // `length` bytes; the record marked modified; the record cut back to its fixed part.
  virtual BOOL ReadVariablePart() { return TRUE; }
  virtual BOOL ResizeRecord(size_t length) { return length <= RecordBufferSize(); }
  virtual void MarkModified() {}
  virtual void ShrinkToFixedPart() {}
  // Stores the record's total length in the column that holds it.
  virtual BOOL StoreTotalLength(size_t total) { return FALSE; }
  // The record manager's text base n of BT_ERR_SCRIPT (B0 to B6), -1 when it is not known.
  virtual int ErrorTextBase(int n) const { return -1; }
};

// A column as the description gives it.
struct FieldDescription {
  WORD typeCode = 0;
  std::string name;
  WORD columnWord = 0;  // W0
  SHORT keyNumber = -1;  // W2; -1 when not keyed
  WORD offset = 0;
  WORD length = 0;
  WORD extra = 0;         // W6 of codes 39 and 40
  SHORT lengthField = -1;  // codes 31 and 100: the column that holds the record's total length
  std::vector<std::pair<WORD, WORD>> pairs;  // enumerations: value, string-table number
};

// Filter comparisons, in the order of their texts " ==", " >", " <", " !=", " >=", " <=".
constexpr WORD kAllOperators = 63;
constexpr WORD kEqualityOperators = 9;
// Record-manager key types.
constexpr WORD kKeyString = 0, kKeyFloat = 2, kKeyZString = 11, kKeyUnsigned = 14;
constexpr UINT kEditorId = 100;

class BtrField : public CObject {
 public:
  BtrField(const FieldDescription& d, FieldTable* table);

  virtual WORD KeyType() const = 0;
  virtual WORD GetOffset() const { return offset_; }
  // The cell editor over `rect` of `parent` with the value given (null: none), its end told by
  // `notifyMessage` to `owner` (0: to the parent window); its window, or 0 (no editor, or it could
  // not be made).
  virtual HWND CreateEditor(HWND parent, const RECT& rect, UINT notifyMessage, DWORD owner, const BYTE* value);
  HWND CreateEditorFromRecord(HWND parent, const RECT& rect, UINT notifyMessage, DWORD owner);
  HWND CreateEditorForValue(const BYTE* value, HWND parent, const RECT& rect, UINT notifyMessage, DWORD owner) {
    return CreateEditor(parent, rect, notifyMessage, owner, value);
  }
  // The editor's value into the record (1), or, for a window that is gone, nothing (1 as well).
  virtual BOOL EditorToRecord(HWND editor);
  virtual void EndEdit() {}
  virtual WORD AllowedOperators() const { return kAllOperators; }
  // The editor's value as a value block (see NewValueBlock); 0 without one.
  virtual void* EditorToBlock(HWND editor);
  virtual WORD FirstFlag() const { return 0; }
  virtual WORD SecondFlag() const { return 0; }

  // The value's text into out (at most size - 1 characters and a NUL); record null: the table's
  // buffer, offset below 0: the column's own. A value that cannot be shown gives FormatEmpty.
  void Format(LPSTR out, size_t size, const BYTE* record = nullptr, int offset = -1) const;
  void FormatEmpty(LPSTR out, size_t size) const;
  // The column's bytes into destination, or without one a new value block (0 when out of memory).
  void* GetRaw(void* destination, const BYTE* record = nullptr, int offset = -1) const;
  virtual BOOL SetRaw(const void* source, BYTE* record = nullptr);
  virtual void ClearValue(BYTE* record = nullptr);
  // 1 when value is greater than the column's, -1 when smaller, 0 when equal.
  virtual int CompareValue(const void* value, const BYTE* record = nullptr) const;
  // A FARPOOL block: 32-bit size (length + 4), then the column's bytes, zeroed; the receiver frees it.
  void* NewValueBlock() const;

  WORD TypeCode() const { return typeCode_; }
  WORD ColumnWord() const { return columnWord_; }
  SHORT KeyNumber() const { return keyNumber_; }
  WORD Length() const { return length_; }
  const std::string& Name() const { return name_; }

 protected:
  // The value as text (a converter that fails gives "", shown as the empty text); Showable false:
  // the value shows the empty text.
  virtual std::string Text(const BYTE* value) const = 0;
  virtual bool Showable(const BYTE* value) const { return true; }
  virtual std::string EmptyText() const = 0;
  // The editor of this column: made, value set, but not yet selected.
  virtual HWND MakeEditor(HWND parent, const RECT& rect, UINT notifyMessage, DWORD owner, const BYTE* value) {
    return 0;
  }
  // The editor's value in the column's form; false when there is none.
  virtual bool ReadEditor(HWND editor, std::vector<BYTE>& value) { return false; }
  const BYTE* Column(const BYTE* record, int offset) const;
  BYTE* Column(BYTE* record);
  static void* Block(const BYTE* bytes, size_t length);

  WORD typeCode_;
  WORD columnWord_;
  SHORT keyNumber_;
  FieldTable* table_;
  WORD offset_;
  WORD length_;
  std::string name_;
};

// The field object of a column, or null for a type code no class has.
std::unique_ptr<BtrField> MakeBtrField(const FieldDescription& d, FieldTable* table, HINSTANCE textModule);
