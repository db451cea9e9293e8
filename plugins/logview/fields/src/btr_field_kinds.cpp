// The field classes by type code.
#include <cstdio>
#include <cstring>

#include "address_text.h"
#include "btr_field.h"
#include "cell_combo_box.h"
#include "cell_editor.h"
#include "message_boxes.h"
#include "password_confirm.h"
#include "valfmt.h"
#include "win_strings.h"

namespace {

// Assembles a number stored low byte first, whatever the machine's own byte order: 2C 01 gives
// 0x012C, which is 300. The width must not exceed 4, the bytes a DWORD can hold.
DWORD Read(const BYTE* p, size_t width) {
  DWORD v = 0;
  for (size_t i = 0; i < width; ++i) v |= static_cast<DWORD>(p[i]) << (8 * i);
  return v;
}

// Counterpart of Read. Bits above the width are dropped, so 300 written with width 1 leaves 2C.
void Write(BYTE* p, size_t width, DWORD v) {
  for (size_t i = 0; i < width; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

std::string Hex(const BYTE* p, size_t n) {
  std::string out;
  char two[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02X", p[i]);
    out += two;
  }
  return out;
}

// The 64-bit difference lets two unsigned 32-bit values be subtracted without wrapping: 0 less
// 0xFFFFFFFF stays negative.
int Sign(long long d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }

// An editor object made and created, or deleted again when it could not be.
template <class E, class... A>
E* Made(A&&... args) {
  auto* e = new E;
  // Success moves ownership to the window: the editor deletes itself when the window is destroyed,
  // so callers pass on the handle and must not delete the object.
  if (!e->Create(std::forward<A>(args)...)) {
    delete e;
    return nullptr;
  }
  return e;
}

// Both ends travel in lParam, start 0 and end 0xFFFF, which covers the whole text.
void SelectAll(HWND h) { ::SendMessage(h, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF)); }

// Text columns (0, 22, 32, 50) and passwords (34, 35).
class TextField : public BtrField {
 public:
  TextField(const FieldDescription& d, FieldTable* t) : BtrField(d, t) {}
  WORD KeyType() const override { return kKeyZString; }
  WORD FirstFlag() const override { return typeCode_ == 50 ? 1 : 0; }

  // The text up to its NUL and at most length - 1 characters, terminated, the rest of the column
  // cleared; upper-case columns turn each character to upper case.
  BOOL SetRaw(const void* source, BYTE* record) override {
    BYTE* column = Column(record);
    if (!column || !source || length_ == 0) return FALSE;
    const auto* text = static_cast<const char*>(source);
    // One byte is kept for the NUL, so a column of length 8 takes at most 7 characters. The check
    // above keeps length_ - 1 from wrapping at length 0.
    const size_t n = strnlen(text, length_ - 1u);
    // Clearing the whole column also removes the tail of a longer former text, so equal texts end
    // up as equal bytes.
    std::memset(column, 0, length_);
    std::memcpy(column, text, n);
    if (Upper()) AnsiUpperBuff(reinterpret_cast<LPSTR>(column), static_cast<UINT>(n));
    return TRUE;
  }
  int CompareValue(const void* value, const BYTE* record) const override {
    const BYTE* column = Column(record, -1);
    if (!column || !value) return 0;
    const auto* a = static_cast<const BYTE*>(value);
    // Ends at the first NUL both sides share, so leftovers behind it do not count. Bytes compare
    // unsigned; "AB" against a column "ABC" meets 0 against 'C' and gives -1.
    for (size_t i = 0; i < length_; ++i) {
      if (a[i] != column[i]) return a[i] > column[i] ? 1 : -1;
      if (!a[i]) break;
    }
    return 0;
  }
  BOOL EditorToRecord(HWND editor) override;

 protected:
  bool Password() const { return typeCode_ == 34 || typeCode_ == 35; }
  bool Upper() const { return typeCode_ == 32 || typeCode_ == 35; }
  std::string Text(const BYTE* v) const override {
    // Three stars whatever is stored, so neither the length nor an empty password shows.
    if (Password()) return "***";
    // Bounded by the column, because the stored bytes may fill it without a NUL.
    return std::string(reinterpret_cast<const char*>(v), strnlen(reinterpret_cast<const char*>(v), length_));
  }
  std::string EmptyText() const override { return ""; }
  HWND MakeEditor(HWND parent, const RECT& rect, UINT message, DWORD owner, const BYTE* value) override {
    // The password style is kCellStyle with ES_PASSWORD (0x20) added.
    auto* e = Made<TextCellEdit>(Password() ? 0x408100A0u : kCellStyle, rect, parent, kEditorId, message, owner);
    if (!e) return 0;
    if (value) {
      // The editor takes a C string, so the value is copied to get a NUL of its own, and cut to
      // the length - 1 characters SetRaw would keep.
      const std::string text(reinterpret_cast<const char*>(value),
                             strnlen(reinterpret_cast<const char*>(value), length_ > 0 ? length_ - 1u : 0u));
      e->SendMessage(CEM_SETVALUE, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    e->SendMessage(EM_LIMITTEXT, length_ > 0 ? length_ - 1 : 0);
    SelectAll(e->m_hWnd);
    return e->m_hWnd;
  }
  // Gives a NUL-terminated text in length_ + 1 bytes, one more than the column has. Cutting,
  // clearing and upper-casing are left to SetRaw.
  bool ReadEditor(HWND editor, std::vector<BYTE>& value) override {
    value.assign(length_ + 1u, 0);
    ::GetWindowText(editor, reinterpret_cast<LPSTR>(value.data()), length_ + 1);
    return true;
  }
};

// A password is stored only after it has been typed a second time in the confirmation dialog.
// FALSE comes back only for a mismatch, after a message box; a cancelled dialog answers TRUE and
// leaves the record as it was.
BOOL TextField::EditorToRecord(HWND editor) {
  if (!Password()) return BtrField::EditorToRecord(editor);
  if (!editor || !::IsWindow(editor)) return TRUE;
  std::vector<BYTE> typed;
  ReadEditor(editor, typed);
  const std::string first(reinterpret_cast<const char*>(typed.data()));
  std::string again;
  if (!RunPasswordConfirm(editor, &again)) return TRUE;  // cancelled: nothing stored
  // The match is exact in case even for code 35, since upper-casing happens later, in SetRaw.
  if (again != first) {
    const int b3 = table_ ? table_->ErrorTextBase(3) : -1;
    MsgBoxF(qv::BoxOwner(static_cast<int>(editor)), qv::LoadBoxText(static_cast<WORD>(b3 + 4)).c_str(),
            qv::LoadBoxText(static_cast<WORD>(b3 + 5)).c_str());
    return FALSE;
  }
  SetRaw(first.c_str(), nullptr);
  return TRUE;
}

// Code 31: a text whose variable part runs on past the fixed part.
class VariableTextField : public TextField {
 public:
  VariableTextField(const FieldDescription& d, FieldTable* t) : TextField(d, t) {}
  // Both reading the whole text and storing it bring the variable part into the buffer; the end of
  // the edit has the table cut the record back.
  void EndEdit() override {
    if (table_) table_->ShrinkToFixedPart();
  }

 protected:
  std::string Text(const BYTE* v) const override {
    // The shown text comes from the fixed part alone, so formatting a row needs no read of the
    // variable part.
    return std::string(reinterpret_cast<const char*>(v), strnlen(reinterpret_cast<const char*>(v), length_ - 1u));
  }
  // The whole text from the column to the end of the record.
  std::string WholeText() const {
    // The whole record must be in before the pointer and size are taken, since reading it may
    // change both.
    if (!table_ || !table_->ReadVariablePart() || !table_->RecordBuffer()) return "";
    const size_t size = table_->RecordBufferSize();
    if (offset_ >= size) return "";
    const char* start = reinterpret_cast<const char*>(table_->RecordBuffer() + offset_);
    // Stops at the end of the buffer when the record has no closing NUL.
    return std::string(start, strnlen(start, size - offset_));
  }
  // The value argument is ignored, because it covers only the column's fixed bytes; the text is
  // taken from the table's own record instead.
  HWND MakeEditor(HWND parent, const RECT& rect, UINT message, DWORD owner, const BYTE*) override {
    auto* e = new MultiLineCellEdit;
    if (!e->CreateInCell(rect, parent, kEditorId, message, owner)) {
      delete e;
      return 0;
    }
    const std::string text = WholeText();
    e->SendMessage(CEM_SETVALUE, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SelectAll(e->m_hWnd);
    return e->m_hWnd;
  }

 public:
  BOOL EditorToRecord(HWND editor) override {
    if (!editor || !::IsWindow(editor) || !table_) return TRUE;
    const int n = ::GetWindowTextLength(editor);
    // One character more than the text, for the NUL GetWindowText writes; the resize afterwards
    // drops it again.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(editor, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    // At least the fixed part; the text, then a NUL at the end of the area.
    const size_t area = std::max<size_t>(text.size() + 1, length_);
    // The order matters: the whole record is read before it is resized, and the total is stored
    // only once the buffer holds it. At offset 20 with length 64, a text of 100 characters needs
    // an area of 101 and a total of 121; one of 5 characters keeps the area at 64.
    if (!table_->ReadVariablePart() || !table_->ResizeRecord(offset_ + area) ||
        !table_->StoreTotalLength(offset_ + area))
      return TRUE;
    // The pointer is taken after the resize, which may have moved the buffer.
    BYTE* at = table_->RecordBuffer() + offset_;
    std::memset(at, 0, area);
    std::memcpy(at, text.data(), text.size());
    table_->MarkModified();
    return TRUE;
  }
};

// Bytes shown in hexadecimal (1, 30, 39, 100).
class HexField : public BtrField {
 public:
  HexField(const FieldDescription& d, FieldTable* t) : BtrField(d, t) {}
  WORD KeyType() const override { return kKeyString; }

 protected:
  std::string Text(const BYTE* v) const override { return Hex(v, length_); }
  // Zeros in the width of a real value: a 3-byte column gives 000000.
  std::string EmptyText() const override { return std::string(2u * length_, '0'); }
};

// Unsigned numbers of 1, 2 or 4 bytes edited with the integer editor.
class NumberField : public BtrField {
 public:
  NumberField(const FieldDescription& d, FieldTable* t) : BtrField(d, t) {}
  // Code 19 is keyed and compared as raw bytes, in step with its hexadecimal text; the other codes
  // count as unsigned numbers.
  WORD KeyType() const override { return typeCode_ == 19 ? kKeyString : kKeyUnsigned; }
  int CompareValue(const void* value, const BYTE* record) const override {
    const BYTE* column = Column(record, -1);
    if (typeCode_ == 19 || !column || !value) return BtrField::CompareValue(value, record);
    return Sign(static_cast<long long>(Read(static_cast<const BYTE*>(value), length_)) -
                static_cast<long long>(Read(column, length_)));
  }

 protected:
  std::string Text(const BYTE* v) const override {
    const DWORD n = Read(v, length_);
    char buf[32];
    switch (typeCode_) {
      // The two bytes are separate numbers here: 03 0C reads 3.12.
      case 9: std::snprintf(buf, sizeof buf, "%u.%u", v[0], v[1]); return buf;
      case 19: return Hex(v, 1);
      case 21:
        if (n == 0) return "No limit";
        std::snprintf(buf, sizeof buf, "%u", n);
        return buf;
      case 24:
        if (n == 0) return "---";
        std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(n));
        return buf;
      default: QV_FORMATDWORD_N2S(buf, n); return buf;
    }
  }
  // Two codes have a value that stands for nothing: two zero bytes in code 9, and all bits set in
  // code 25. The latter is read as four bytes, so that column must be at least that long.
  bool Showable(const BYTE* v) const override {
    if (typeCode_ == 9) return v[0] || v[1];
    if (typeCode_ == 25) return Read(v, 4) != 0xFFFFFFFFu;
    return true;
  }
  std::string EmptyText() const override {
    switch (typeCode_) {
      case 9:
      case 25: return "---";
      case 19: return "00";
      default: return "0";
    }
  }
  // The low bits follow IntegerRules: 0x10 for 8-bit numbers, 0x40 for 32-bit, neither for 16-bit,
  // and 0x80 for unsigned. The editor then refuses what the column cannot hold, such as 256 in a
  // single byte.
  DWORD EditorStyle() const { return length_ == 1 ? 0x40810090u : length_ == 2 ? 0x40810080u : 0x408100C0u; }
  HWND MakeEditor(HWND parent, const RECT& rect, UINT message, DWORD owner, const BYTE* value) override {
    auto* e = Made<IntegerCellEdit>(EditorStyle(), rect, parent, kEditorId, message, owner);
    if (!e) return 0;
    if (value) e->SendMessage(CEM_SETVALUE, 0, static_cast<LPARAM>(Read(value, length_)));
    SelectAll(e->m_hWnd);
    return e->m_hWnd;
  }
  bool ReadEditor(HWND editor, std::vector<BYTE>& value) override {
    Write(value.data(), length_, static_cast<DWORD>(::SendMessage(editor, CEM_GETVALUE, 0, 0)));
    return true;
  }
};

// Code 20: yes or no by the first byte, in the record manager's texts.
class YesNoField : public NumberField {
 public:
  // Key type, comparison and editor are inherited, so the cell is edited as a plain number and
  // only shown as a word.
  YesNoField(const FieldDescription& d, FieldTable* t, HINSTANCE module) : NumberField(d, t), module_(module) {}

 protected:
  std::string Text(const BYTE* v) const override {
    // A nonzero first byte picks text b3 + 6 and zero picks b3 + 7: with a base of 2000, the byte
    // 01 loads string 2006. An unknown base gives no text, which Format turns into "---".
    const int b3 = table_ ? table_->ErrorTextBase(3) : -1;
    if (b3 < 0) return "";
    char buf[256] = "";
    ::LoadString(module_, static_cast<UINT>(b3 + (v[0] ? 6 : 7)), buf, sizeof buf);
    return buf;
  }
  bool Showable(const BYTE*) const override { return true; }
  std::string EmptyText() const override { return "---"; }
  HINSTANCE module_;
};

// Points in time (6, 13, 16, 18) and the long date (33).
class DateTimeField : public BtrField {
 public:
  DateTimeField(const FieldDescription& d, FieldTable* t) : BtrField(d, t) {}
  WORD KeyType() const override { return kKeyUnsigned; }
  int CompareValue(const void* value, const BYTE* record) const override {
    const BYTE* column = Column(record, -1);
    if (!column || !value) return 0;
    return Sign(static_cast<long long>(Read(static_cast<const BYTE*>(value), 4)) -
                static_cast<long long>(Read(column, 4)));
  }

 protected:
  std::string Text(const BYTE* v) const override {
    const DWORD n = Read(v, 4);
    // Starts empty, so that a converter that writes nothing leads Format to the empty text.
    char buf[99] = "";
    switch (typeCode_) {
      case 6: QV_NUM2DATETIME(buf, n, 1); break;
      case 18: QV_NUM2TIME(buf, n, 1); break;
      case 33: {
        // The long converter takes the 8-byte form, with the time half in bytes 0 to 3 and the
        // date half in bytes 4 to 7. The time stays zero and the date gets the lower 24 bits.
        BYTE value[8] = {};
        Write(value + 4, 4, n & 0xFFFFFF);
        QV_L_NUM2DATE(buf, value, 0);
        break;
      }
      default: QV_NUM2DATE(buf, n, 1); break;
    }
    return buf;
  }
  // Zero means no point in time, so a cleared column shows "---".
  bool Showable(const BYTE* v) const override { return Read(v, 4) != 0; }
  std::string EmptyText() const override { return "---"; }
  HWND MakeEditor(HWND parent, const RECT& rect, UINT message, DWORD owner, const BYTE* value) override {
    CWnd* e = nullptr;
    switch (typeCode_) {
      case 6: e = Made<DateTimeCellEdit>(kCellStyle, rect, parent, kEditorId, message, owner); break;
      case 18: e = Made<TimeCellEdit>(kCellStyle, rect, parent, kEditorId, message, owner); break;
      // On top of kCellStyle, 0x4000 sets the conversion flag to 0, as Text does for code 33; the
      // default case below uses 0x2000, which asks for the 32-bit short date.
      case 33: e = Made<DateCellEdit>(0x40814080u, rect, parent, kEditorId, message, owner); break;
      default: e = Made<DateCellEdit>(0x40812080u, rect, parent, kEditorId, message, owner); break;
    }
    if (!e) return 0;
    if (value) {
      const DWORD n = Read(value, 4);
      // Masked as in Text, so the editor opens with the date the cell showed.
      e->SendMessage(CEM_SETVALUE, 0, static_cast<LPARAM>(typeCode_ == 33 ? n & 0xFFFFFF : n));
    }
    // Nothing is selected here, unlike in the number and text editors: these edits overtype a
    // fixed pattern from the caret.
    return e->m_hWnd;
  }
  bool ReadEditor(HWND editor, std::vector<BYTE>& value) override {
    // Four bytes are written whatever length_ says, and callers size the vector by length_, so
    // these columns must be at least four bytes long.
    Write(value.data(), 4, static_cast<DWORD>(::SendMessage(editor, CEM_GETVALUE, 0, 0)));
    return true;
  }
};

// Code 7: a 10-byte IPX address.
class IpxField : public BtrField {
 public:
  IpxField(const FieldDescription& d, FieldTable* t) : BtrField(d, t) {}
  WORD KeyType() const override { return kKeyString; }

 protected:
  std::string Text(const BYTE* v) const override {
    char buf[32] = "";
    QV_IPXADDRESS_N2S(buf, v, TRUE);
    return buf;
  }
  bool Showable(const BYTE* v) const override {
    // Ten zero bytes count as no address and show as blank; one nonzero byte anywhere is enough to
    // show it.
    for (size_t i = 0; i < 10; ++i)
      if (v[i]) return true;
    return false;
  }
  std::string EmptyText() const override { return ""; }
  HWND MakeEditor(HWND parent, const RECT& rect, UINT message, DWORD owner, const BYTE* value) override {
    auto* e = Made<IpxCellEdit>(kCellStyle, rect, parent, kEditorId, message, owner);
    if (!e) return 0;
    // The message carries a pointer, not the value itself, and the editor reads ten bytes from it.
    if (value) e->SendMessage(CEM_SETVALUE, 0, reinterpret_cast<LPARAM>(value));
    SelectAll(e->m_hWnd);
    return e->m_hWnd;
  }
  bool ReadEditor(HWND editor, std::vector<BYTE>& value) override {
    BYTE address[10] = {};
    // A text that is no address answers 0. The false result then keeps EditorToRecord from
    // overwriting the stored address.
    if (!::SendMessage(editor, CEM_GETVALUE, 0, reinterpret_cast<LPARAM>(address))) return false;
    std::memcpy(value.data(), address, 10);
    return true;
  }
};

// Code 15: a price in hundredths.
class PriceField : public DateTimeField {
 public:
  // The base class supplies the unsigned key type, the 32-bit comparison and the four-byte
  // read-back, which fits the editor's answer of units * 100 + cents.
  PriceField(const FieldDescription& d, FieldTable* t) : DateTimeField(d, t) {}

 protected:
  std::string Text(const BYTE* v) const override {
    char buf[40] = "";
    QV_PRICEDWORD_N2S(buf, Read(v, 4), 1);
    return buf;
  }
  // Lifts the base class's rule for zero: a price of 0 is a real value and goes through the
  // converter.
  bool Showable(const BYTE*) const override { return true; }
  std::string EmptyText() const override { return ""; }
  HWND MakeEditor(HWND parent, const RECT& rect, UINT message, DWORD owner, const BYTE* value) override {
    auto* e = new CurrencyCellEdit;
    if (!e->CreateInCell(rect, parent, kEditorId, message, owner)) {
      delete e;
      return 0;
    }
    // Set through the object, because CEM_SETVALUE takes whole units only and would make the cents
    // 00. A stored 1999 becomes 19 units and 99 cents.
    if (value) e->SetValue(Read(value, 4) / 100, static_cast<WORD>(Read(value, 4) % 100));
    return e->m_hWnd;
  }
};

// Enumerations (26 to 29): a value and its text from the language library.
class EnumField : public BtrField {
 public:
  EnumField(const FieldDescription& d, FieldTable* t, HINSTANCE module) : BtrField(d, t), module_(module) {
    // The order of the description is kept and becomes the order in which the drop list is filled.
    for (const auto& [value, text] : d.pairs) map_.push_back({value, text});
  }
  WORD KeyType() const override { return length_ == 1 ? kKeyString : kKeyUnsigned; }
  WORD AllowedOperators() const override { return kEqualityOperators; }
  int CompareValue(const void* value, const BYTE* record) const override {
    const BYTE* column = Column(record, -1);
    // One-byte values compare as a byte, in step with their string key type; wider ones compare as
    // 16-bit numbers from their first two bytes.
    if (length_ == 1 || !column || !value) return BtrField::CompareValue(value, record);
    return Sign(static_cast<long long>(Read(static_cast<const BYTE*>(value), 2)) -
                static_cast<long long>(Read(column, 2)));
  }
  // Answers FALSE when the list gives no usable selection, where the base class would answer TRUE;
  // the record is untouched in that case.
  BOOL EditorToRecord(HWND editor) override {
    if (!editor || !::IsWindow(editor)) return TRUE;
    std::vector<BYTE> value(length_, 0);
    if (!ReadEditor(editor, value)) return FALSE;
    return SetRaw(value.data(), nullptr);
  }
  // The two lists and the selection describe one edit and refer to each other by position, so they
  // are reset together.
  void EndEdit() override {
    texts_.clear();
    values_.clear();
    selected_ = 0xFFFF;
  }

 protected:
  // The first pair with the value decides: if its string cannot be loaded, a later pair with the
  // same value is not tried. On false, *text is left alone.
  bool LabelOf(DWORD value, std::string* text) const {
    for (const auto& [v, id] : map_) {
      if (v != value) continue;
      char buf[256] = "";
      if (::LoadString(module_, id, buf, sizeof buf) <= 0) return false;
      *text = buf;
      return true;
    }
    return false;
  }
  std::string Text(const BYTE* v) const override {
    const DWORD n = Read(v, length_);
    std::string label;
    if (LabelOf(n, &label)) return label;
    // A value without a text shows its number, so no value reads like another (codes 28 and 29
    // in hexadecimal).
    char buf[16];
    // Value 10 without a text reads 10 under code 26 and 0xA under code 28.
    std::snprintf(buf, sizeof buf, typeCode_ == 26 || typeCode_ == 27 ? "%u" : "0x%X", n);
    return buf;
  }
  std::string EmptyText() const override { return "---"; }
  HWND MakeEditor(HWND parent, const RECT& rect, UINT message, DWORD owner, const BYTE* value) override {
    // Empties the lists first, so entries of an earlier edit cannot shift the positions.
    EndEdit();
    // The map holds 16-bit values, so 0xFFFFFFFF matches none of them and nothing is preselected
    // when no value is given.
    const DWORD initial = value ? Read(value, length_) : 0xFFFFFFFFu;
    for (const auto& [v, id] : map_) {
      std::string label;
      // An entry without a text is left out of both lists, which keeps their positions in step.
      // With values 1, 2 and 5, where 2 has no text, position 1 stands for 5.
      if (!LabelOf(v, &label)) continue;
      // Taken before the push, when the size equals the position this entry is about to get.
      if (v == initial) selected_ = static_cast<WORD>(texts_.size());
      texts_.push_back(label);
      values_.push_back(v);
    }
    auto* combo = new CellComboBox;
    if (combo->CreateDropList(rect, parent, kEditorId, &texts_, message, owner, &selected_) != 1) {
      // Without a window nothing would ever trigger the object's self-deletion, so it is deleted
      // directly.
      if (!combo->m_hWnd) delete combo;
      else combo->DestroyWindow();  // the editor deletes itself with its window
      EndEdit();
      return 0;
    }
    return combo->m_hWnd;
  }
  bool ReadEditor(HWND editor, std::vector<BYTE>& value) override {
    const LRESULT sel = ::SendMessage(editor, CB_GETCURSEL, 0, 0);
    // The item data, not the row number, is used as the index into values_, so the lookup does not
    // depend on how the list orders its rows. No selection (a negative answer) is passed along as
    // -1.
    const LRESULT at = sel < 0 ? -1 : ::SendMessage(editor, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0);
    if (at < 0 || static_cast<size_t>(at) >= values_.size()) {
      EndEdit();
      return false;
    }
    Write(value.data(), length_, values_[static_cast<size_t>(at)]);
    return true;
  }

  std::vector<std::pair<WORD, WORD>> map_;
  HINSTANCE module_;
  // Texts offered in the current edit; the combo box is given the address of this list, so the
  // field must outlive its editor.
  std::vector<std::string> texts_;
  std::vector<WORD> values_;
  // Position in texts_ to preselect, 0xFFFF for none.
  WORD selected_ = 0xFFFF;
};

// Bytes with a shape of their own and no editor: 10, 38, 40, 51.
class ShapedBytesField : public BtrField {
 public:
  ShapedBytesField(const FieldDescription& d, FieldTable* t) : BtrField(d, t), elements_(d.extra) {}
  WORD KeyType() const override { return kKeyString; }

 protected:
  // A string whose first byte is its length, within size bytes.
  static std::string Counted(const BYTE* p, size_t size) {
    if (size == 0) return "";
    // The length byte is capped by the space behind it, so a wrong one cannot read past the area:
    // 200 in a 16-byte area gives 15 characters.
    const size_t n = std::min<size_t>(p[0], size - 1);
    return std::string(reinterpret_cast<const char*>(p + 1), n);
  }
  std::string Text(const BYTE* v) const override {
    char buf[16];
    switch (typeCode_) {
      case 10: std::snprintf(buf, sizeof buf, "%u.%u.%u", v[0], v[1], v[2]); return buf;
      case 38: {
        // A typed address reads as its class names it (127.0.0.1); the class and the value's bytes
        // are shown only for an address no class names.
        if (length_ >= 68)
          if (const auto name = AddressClassText(v)) return *name;
        const char* address = reinterpret_cast<const char*>(v);
        return std::string(address, strnlen(address, 32)) + ":" + Hex(v + 32, length_ >= 36 ? length_ - 36u : 0u);
      }
      case 40: {
        std::string out;
        // The column is cut into equal slots, each a counted string, joined without a separator:
        // 60 bytes for 4 elements make slots of 15. A count of 0, or one above the column's
        // length, makes the slot size 0 and the text empty.
        const size_t size = elements_ ? length_ / elements_ : 0;
        for (size_t i = 0; size && i < elements_; ++i) out += Counted(v + i * size, size);
        return out;
      }
      default: return Counted(v, length_);
    }
  }
  // Only code 10 has an absent value, three zero bytes; the other codes go to Text whatever they
  // hold.
  bool Showable(const BYTE* v) const override { return typeCode_ != 10 || v[0] || v[1] || v[2]; }
  std::string EmptyText() const override { return typeCode_ == 10 ? "---" : std::string(2u * length_, '0'); }
  WORD elements_;
};

// Floating-point numbers (52: 4 bytes, 53: 8 bytes).
class FloatField : public BtrField {
 public:
  FloatField(const FieldDescription& d, FieldTable* t) : BtrField(d, t) {}
  WORD KeyType() const override { return kKeyFloat; }
  int CompareValue(const void* value, const BYTE* record) const override {
    const BYTE* column = Column(record, -1);
    if (!column || !value) return 0;
    const double a = Of(static_cast<const BYTE*>(value)), b = Of(column);
    // A NaN on either side is neither greater nor smaller, so it compares as equal.
    return a > b ? 1 : a < b ? -1 : 0;
  }

 protected:
  // The bytes are copied because a column may start at any offset, where reading through a float
  // or double pointer could be misaligned. Any length other than 4 reads eight bytes.
  double Of(const BYTE* p) const {
    if (length_ == 4) {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return d;
  }
  std::string Text(const BYTE* v) const override {
    char buf[40];
    // Six significant digits at most: 1234567 shows as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", Of(v));
    return buf;
  }
  std::string EmptyText() const override { return "0"; }
};

}  // namespace

// One class serves several codes and tells them apart by typeCode_, so a code added here must also
// be checked against that class's switches, where it would take the default branch. The table
// pointer is kept, not owned, and must outlive the field. The module reaches only the two classes
// that load their texts from it.
std::unique_ptr<BtrField> MakeBtrField(const FieldDescription& d, FieldTable* table, HINSTANCE textModule) {
  switch (d.typeCode) {
    case 0: case 22: case 32: case 34: case 35: case 50: return std::make_unique<TextField>(d, table);
    case 31: return std::make_unique<VariableTextField>(d, table);
    case 1: case 30: case 39: case 100: return std::make_unique<HexField>(d, table);
    case 2: case 3: case 9: case 19: case 21: case 23: case 24: case 25: case 36: case 37:
      return std::make_unique<NumberField>(d, table);
    case 20: return std::make_unique<YesNoField>(d, table, textModule);
    case 6: case 13: case 16: case 18: case 33: return std::make_unique<DateTimeField>(d, table);
    case 7: return std::make_unique<IpxField>(d, table);
    case 15: return std::make_unique<PriceField>(d, table);
    case 26: case 27: case 28: case 29: return std::make_unique<EnumField>(d, table, textModule);
    case 10: case 38: case 40: case 51: return std::make_unique<ShapedBytesField>(d, table);
    case 52: case 53: return std::make_unique<FloatField>(d, table);
    default: return nullptr;
  }
}
