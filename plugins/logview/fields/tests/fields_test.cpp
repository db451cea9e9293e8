// The field-type classes: every type code's text, empty text, comparison and key type, the
// round trip of each value through its cell editor under three [intl] settings, enumerations and
// passwords.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "btr_field.h"
#include "edit_fixture.h"
#include "farpool.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "ini_access.h"
#include "message_box.h"

namespace {

using edit_test::EditTest;
using valfmt_test::kGerman;
using valfmt_test::kIso;
using valfmt_test::kUs;

constexpr UINT kEndEditMessage = edit_test::kEndEdit;

// The list has static lifetime because the message box hook in the password test is a lambda
// without captures, which cannot reach a local variable. Entries outlive a case, so the test
// clears the list before it counts boxes.
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// A record buffer with the record manager's text base B3 of LOGVIEW's language library.
class TestTable : public FieldTable {
 public:
  explicit TestTable(size_t size) : buffer(size, 0) {}
  BYTE* RecordBuffer() override { return buffer.data(); }
  size_t RecordBufferSize() const override { return buffer.size(); }
  int ErrorTextBase(int n) const override { return n == 3 ? 2500 : -1; }
  // Only grows, and the new bytes are zero. Growth can move the vector's storage, so a pointer
  // taken from RecordBuffer() before the call may be stale afterwards.
  BOOL ResizeRecord(size_t length) override {
    if (length > buffer.size()) buffer.resize(length, 0);
    return TRUE;
  }
  BOOL StoreTotalLength(size_t total) override {
    totalLength = total;
    return TRUE;
  }
  void MarkModified() override { modified = true; }
  // Cuts to fixedLength, which starts as 0. A test that ends the edit of a variable text has to
  // set it first, or the buffer ends up empty.
  void ShrinkToFixedPart() override { buffer.resize(fixedLength); }
  std::vector<BYTE> buffer;
  size_t totalLength = 0;
  size_t fixedLength = 0;
  bool modified = false;
};

// Codes with a size of their own ignore w4: Field(3, 8) still makes a 4-byte column, while
// Field(0, 8) makes one of 8 bytes. Code 38 takes 68 bytes: 32 for the class name, 32 for the
// value and 4 from byte 64 on.
WORD FixedLength(WORD code, WORD w4) {
  switch (code) {
    case 19: case 26: case 28: return 1;
    case 2: case 9: case 20: case 21: case 23: case 27: case 29: return 2;
    case 10: return 3;
    case 3: case 6: case 13: case 15: case 16: case 18: case 24: case 25: case 33: case 36: case 37: case 52:
      return 4;
    case 53: return 8;
    case 7: return 10;
    case 38: return 68;
    default: return w4;
  }
}

// Fields made by one test share table_ and the same offset, so two of them overlay each other's
// bytes. Write the column again before reading it through another field.
class FieldTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    language_ = LoadLibrary(LANG_DIR "/LOGVIEW_.QVL");
    // LoadLibrary reports an error as a small number and not just as 0, hence the comparison with
    // 32. A failure here skips the test body.
    ASSERT_GT(language_, 32);
    qv::SetResourceModule(language_);
  }
  void TearDown() override {
    // The resource module is reset before the library is freed, so that no text lookup can use a
    // handle that is already gone.
    qv::SetResourceModule(0);
    FreeLibrary(language_);
    EditTest::TearDown();
  }
  // A field at offset 4 of a table of 300 bytes.
  std::unique_ptr<BtrField> Field(WORD code, WORD w4 = 0, std::vector<std::pair<WORD, WORD>> pairs = {},
                                  WORD w6 = 0) {
    FieldDescription d;
    d.typeCode = code;
    d.name = "Column";
    d.offset = 4;
    d.length = FixedLength(code, w4);
    d.pairs = std::move(pairs);
    d.extra = w6;
    // The field works on the table through this pointer, so it must not outlive the fixture. An
    // unknown code gives an empty pointer, which the table-driven tests check before they use the
    // field.
    return MakeBtrField(d, &table_, language_);
  }
  // Copies the value's own size and not the column's length. A longer value therefore puts bytes
  // behind the column, which shows whether Format stops at its end; a shorter one leaves the rest
  // of the column as it was.
  std::string Shown(BtrField& f, const std::vector<BYTE>& value) {
    std::memcpy(table_.buffer.data() + 4, value.data(), value.size());
    char out[600];
    f.Format(out, sizeof out);
    return out;
  }
  std::string Empty(BtrField& f) {
    char out[600];
    f.FormatEmpty(out, sizeof out);
    return out;
  }
  std::vector<BYTE> Column(const BtrField& f) const {
    return std::vector<BYTE>(table_.buffer.begin() + 4, table_.buffer.begin() + 4 + f.Length());
  }
  void ClearColumn(const BtrField& f) { std::memset(table_.buffer.data() + 4, 0, f.Length()); }
  // Low byte first, as the record stores numbers: Le(0x01020304, 4) gives 4, 3, 2, 1. Keep n at 4
  // or below, since shifting a DWORD by 32 bits or more is undefined.
  static std::vector<BYTE> Le(DWORD v, size_t n) {
    std::vector<BYTE> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<BYTE>(v >> (8 * i));
    return b;
  }

  TestTable table_{300};
  HINSTANCE language_ = 0;
};

TEST_F(FieldTest, TextsOfTheTypesThatIgnoreTheLocale) {
  struct Case {
    WORD code, w4;
    std::vector<BYTE> value;
    const char* text;
    const char* empty;
  };
  // The empty text is not always the text of a zero value: code 21 shows 0 as "No limit" but its
  // empty text is "0", and code 24 shows zero as "---". In code 51 the first byte counts the
  // characters and is capped by the column, so a count of 9 in 3 bytes yields the two that are
  // there. The code 53 bytes are the double 0xC004000000000000, which is -2.5.
  const Case cases[] = {
      {0, 8, {'p', 'u', 'b', 0, 'x'}, "pub", ""},
      {1, 3, {0x0A, 0xFF, 0}, "0AFF00", "000000"},
      {9, 0, {3, 10}, "3.10", "---"},
      {9, 0, {0, 0}, "---", "---"},
      {10, 0, {1, 2, 3}, "1.2.3", "---"},
      {10, 0, {0, 0, 0}, "---", "---"},
      {19, 0, {0x1F}, "1F", "00"},
      {20, 0, {1, 0}, "Yes", "---"},
      {20, 0, {0, 1}, "No", "---"},
      {21, 0, {0, 0}, "No limit", "0"},
      {21, 0, {5, 0}, "5", "0"},
      {24, 0, {0, 0, 0, 0}, "---", "0"},
      {24, 0, {0xFF, 0xFF, 0xFF, 0xFF}, "4294967295", "0"},
      {25, 0, {0xFF, 0xFF, 0xFF, 0xFF}, "---", "---"},
      {34, 8, {'s', 'e', 'c', 0}, "***", ""},
      {51, 6, {3, 'a', 'b', 'c', 'd', 'e'}, "abc", "000000000000"},
      {51, 3, {9, 'a', 'b'}, "ab", "000000"},
      {40, 6, {2, 'a', 'b', 1, 'c', 0}, "abc", "000000000000"},
      {52, 0, Le(0x3FC00000, 4), "1.5", "0"},
      {53, 0, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}, "-2.5", "0"},
      {7, 0, std::vector<BYTE>(10, 0), "", ""},
  };
  for (const Case& c : cases) {
    // Code 40 needs the extra word w6, for which the case table has no member. Its value is a run
    // of counted pieces: 2 "ab", then 1 "c", joined to "abc".
    auto f = c.code == 40 ? Field(40, 6, {}, 2) : Field(c.code, c.w4);
    ASSERT_TRUE(f) << c.code;
    EXPECT_EQ(Shown(*f, c.value), c.text) << "code " << c.code;
    EXPECT_EQ(Empty(*f), c.empty) << "code " << c.code;
  }
  // A typed address: the 32-byte address value as text, then its 32 bytes in hexadecimal.
  auto address = Field(38);
  std::vector<BYTE> v(68, 0);
  std::memcpy(v.data(), "10.0.0.7", 8);
  v[32] = 10;
  v[35] = 7;
  // The four bytes set above give 8 hexadecimal digits and the 28 zero bytes behind them 56 more,
  // so the value part has 64 digits.
  EXPECT_EQ(Shown(*address, v), "10.0.0.7:0A000007" + std::string(56, '0'));
}

// A typed address of a class the host knows reads as that class names it, as the operator reads an
// address; one the class cannot name keeps the class and the value's bytes.
TEST_F(FieldTest, ATypedAddressReadsAsItsClassNamesIt) {
  hubx::Reset();
  ASSERT_TRUE(hostobjects::RegisterHostClasses());
  struct Case {
    const char* className;
    std::vector<BYTE> value;
    std::string text;
  };
  const Case cases[] = {
      {"IP Address", {127, 0, 0, 1}, "127.0.0.1"},
      {"IP Address", {10, 200, 30, 255}, "10.200.30.255"},
      {"OBJECT_ID Address", {0x44, 0x33, 0x22, 0x11}, "OBJECT_ID Address:44332211" + std::string(56, '0')},
      {"Unknown Address", {1, 2, 3, 4}, "Unknown Address:01020304" + std::string(56, '0')},
      {"", {}, ":" + std::string(64, '0')},
  };
  auto address = Field(38);
  for (const Case& c : cases) {
    std::vector<BYTE> v(68, 0);
    // The copy leaves out the NUL; the zero-filled vector supplies it. The zeros also pad the
    // value to 32 bytes, which is why a four-byte value that no class can name ends in 56 zeros.
    std::memcpy(v.data(), c.className, std::strlen(c.className));
    std::copy(c.value.begin(), c.value.end(), v.begin() + 32);
    v[64] = 9;  // the origin id is never shown
    EXPECT_EQ(Shown(*address, v), c.text) << c.className;
  }
  hostobjects::ShutDownHostClasses();
  hubx::DispatchPosts();
  hubx::Reset();
}

TEST_F(FieldTest, TextsOfTheLocaleTypesUnderThreeSettings) {
  struct Case {
    WORD code;
    std::vector<BYTE> value;
    const char *us, *german, *iso;
  };
  // 951868799 is the last second of 29 February 2000, and 2147483648 is one past the largest
  // signed 32-bit number. Years that two digits cannot carry, 2106 and 1850, read as "---" unless
  // the setting has four-digit years. Code 33 counts days with 1 January of year 1 as day 1 and
  // ignores the top byte, hence 0xFF000000 in one case. For code 18, 86399 is the last second of a
  // day and 86400 is already out of range.
  const Case cases[] = {
      {2, {0x39, 0x30}, "12,345", "12.345", "12 345"},
      {3, {0, 0, 0, 0}, "0", "0", "0"},
      {3, {0xFF, 0xFF, 0xFF, 0xFF}, "4,294,967,295", "4.294.967.295", "4 294 967 295"},
      {25, {0, 0, 0, 0}, "0", "0", "0"},
      {6, Le(951868799, 4), "2/29/00 11:59:59 PM", "29.02.00 23:59:59", "2000-02-29 23.59.59"},
      {6, Le(2147483648u, 4), "1/19/38 3:14:08 AM", "19.01.38 3:14:08", "2038-01-19 03.14.08"},
      {6, Le(4294967295u, 4), "---", "---", "2106-02-07 06.28.15"},
      {6, Le(0, 4), "---", "---", "---"},
      {13, Le(951868799, 4), "2/29/00", "29.02.00", "2000-02-29"},
      {16, Le(0, 4), "---", "---", "---"},
      {18, Le(86399, 4), "11:59:59 PM", "23:59:59", "23.59.59"},
      {18, Le(86400, 4), "---", "---", "---"},
      {33, Le(730179, 4), "2/29/00", "29.02.00", "2000-02-29"},
      {33, Le(0xFF000000u | 675485, 4), "---", "---", "1850-06-01"},
      {15, Le(123456, 4), "$1,234.56", "1.234,56 DM", "kr 1 234,56"},
      {15, Le(4294967295u, 4), "$42,949,672.95", "42.949.672,95 DM", "kr 42 949 672,95"},
      {7, {0, 0, 0, 0x1F, 0, 0, 0x1B, 0x2C, 0x3D, 0x4E}, "0000001F:00001B2C3D4E", "0000001F:00001B2C3D4E",
       "0000001F:00001B2C3D4E"},
  };
  for (const char* intl : {kUs, kGerman, kIso}) {
    UseIntl(intl);
    for (const Case& c : cases) {
      auto f = Field(c.code);
      // The setting is picked by comparing pointers, which works because the loop runs over these
      // same constants. The field is made after UseIntl, so it cannot hold anything read under the
      // previous setting.
      EXPECT_EQ(Shown(*f, c.value), intl == kUs ? c.us : intl == kGerman ? c.german : c.iso) << "code " << c.code;
    }
  }
}

TEST_F(FieldTest, EnumerationsShowTheirTextOrTheirNumber) {
  // Each pair is a column value and the number of its text; 60000 is a number the language library
  // has no text for. The three fields share the pairs and differ in width and in how a bare number
  // reads: decimal for code 26, hexadecimal for 28 (one byte) and 29 (two bytes, so 34 12 reads
  // 0x1234).
  const std::vector<std::pair<WORD, WORD>> pairs = {{1, 5}, {2, 7}, {3, 60000}};
  auto plain = Field(26, 0, pairs), hex = Field(28, 0, pairs), wide = Field(29, 0, pairs);
  EXPECT_EQ(Shown(*plain, {1}), "Trap Browser");
  EXPECT_EQ(Shown(*plain, {3}), "3") << "a text that is missing: the number";
  EXPECT_EQ(Shown(*plain, {9}), "9") << "a value without a text: the number";
  EXPECT_EQ(Empty(*plain), "---");
  EXPECT_EQ(Shown(*hex, {0x1F}), "0x1F");
  EXPECT_EQ(Shown(*wide, {0x34, 0x12}), "0x1234");
  EXPECT_EQ(Shown(*wide, {2, 0}), "Trap Database");
  EXPECT_EQ(plain->AllowedOperators(), kEqualityOperators);
  EXPECT_EQ(Field(3)->AllowedOperators(), kAllOperators);
}

TEST_F(FieldTest, KeyTypesFlagsAndUnknownCodes) {
  const std::pair<WORD, WORD> keys[] = {{0, 11}, {1, 0},  {2, 14},  {3, 14},  {6, 14},  {7, 0},   {9, 14},
                                        {10, 0}, {13, 14}, {15, 14}, {18, 14}, {19, 0},  {20, 14}, {21, 14},
                                        {22, 11}, {26, 0}, {27, 14}, {31, 11}, {32, 11}, {33, 14}, {34, 11},
                                        {38, 0}, {39, 0},  {40, 0},  {50, 11}, {51, 0},  {52, 2},  {53, 2}};
  for (const auto& [code, key] : keys) {
    // One call serves all codes: the length 8 counts just for those without a size of their own,
    // and the extra word 2 is there for code 40.
    auto f = Field(code, 8, {}, 2);
    ASSERT_TRUE(f) << code;
    EXPECT_EQ(f->KeyType(), key) << code;
    EXPECT_EQ(f->FirstFlag(), code == 50 ? 1 : 0);
    EXPECT_EQ(f->SecondFlag(), 0);
  }
  for (WORD code : {4, 5, 8, 11, 12, 14, 17, 41, 49, 54, 99}) EXPECT_FALSE(Field(code, 4)) << code;
}

TEST_F(FieldTest, FormatWritesWithinTheCallersBuffer) {
  auto f = Field(1, 100);
  std::memset(table_.buffer.data() + 4, 0xAB, 100);
  char out[8];
  std::memset(out, 'x', sizeof out);
  // Size 5 leaves room for four digits and the NUL out of the 200 digits the column would need, so
  // the text is cut and still terminated.
  f->Format(out, 5);
  EXPECT_STREQ(out, "ABAB");
  EXPECT_EQ(out[5], 'x') << "nothing past the size";
  f->FormatEmpty(out, 1);
  EXPECT_STREQ(out, "");
  // A text without its NUL is still shown within its column.
  auto t = Field(0, 4);
  EXPECT_EQ(Shown(*t, {'a', 'b', 'c', 'd', 'e'}), "abcd");
  // A column outside the table's buffer shows its empty text.
  FieldDescription d;
  // The column would end at 298 + 4 = 302, past the 300 bytes of the buffer. Code 24 tells the
  // fallback from a read of zeros: a stored zero shows "---", the empty text is "0".
  d.typeCode = 24;
  d.offset = 298;
  d.length = 4;
  auto outside = MakeBtrField(d, &table_, language_);
  outside->Format(out, sizeof out);
  EXPECT_STREQ(out, "0");
  EXPECT_EQ(outside->GetRaw(nullptr), nullptr);
}

TEST_F(FieldTest, SetRawTerminatesTextsAndClearsWhatIsLeft) {
  auto f = Field(0, 8);
  // The column is filled with a visible letter first, so that a byte SetRaw fails to clear shows
  // up in the comparison.
  std::memset(table_.buffer.data() + 4, 'z', 8);
  f->SetRaw("abc");
  EXPECT_EQ(Column(*f), (std::vector<BYTE>{'a', 'b', 'c', 0, 0, 0, 0, 0}));
  f->SetRaw("0123456789");
  EXPECT_EQ(Column(*f), (std::vector<BYTE>{'0', '1', '2', '3', '4', '5', '6', 0}));
  auto upper = Field(32, 8);
  upper->SetRaw("abc");
  EXPECT_EQ(Shown(*upper, Column(*upper)), "ABC");
  // The value block: its size counts itself.
  auto n = Field(3);
  // For a number SetRaw takes the raw bytes and not a text. The temporary vector lives until the
  // end of the statement, so its pointer is valid during the call.
  n->SetRaw(Le(0x01020304, 4).data());
  // Without a buffer GetRaw allocates a block that the caller frees. A four-byte size comes first
  // and includes itself, so a 4-byte column gives 4 + 4 = 8, followed by the value.
  auto* block = static_cast<BYTE*>(n->GetRaw(nullptr));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::vector<BYTE>(block, block + 8), (std::vector<BYTE>{8, 0, 0, 0, 4, 3, 2, 1}));
  GLOBALFREEPOINTER(block);
  n->ClearValue();
  EXPECT_EQ(Column(*n), Le(0, 4));
  auto* zero = static_cast<BYTE*>(n->NewValueBlock());
  EXPECT_EQ(std::vector<BYTE>(zero, zero + 8), (std::vector<BYTE>{8, 0, 0, 0, 0, 0, 0, 0}));
  GLOBALFREEPOINTER(zero);
}

TEST_F(FieldTest, ComparisonsByTheColumnsKind) {
  struct Case {
    WORD code, w4;
    std::vector<BYTE> column, value;
    int want;
  };
  // The result says where the given value stands relative to the column: 255 against a stored 256
  // gives -1. The pairs are chosen to tell the kinds apart: 256 and 255 would order the other way
  // byte by byte, 0x80000000 must count as large and not negative, 0xE9 must rank above 'z', and
  // the floats 1.5 and -1.0 would be reversed as unsigned integers. Texts end at their NUL, so the
  // bytes behind it do not matter.
  const Case cases[] = {
      {3, 0, Le(256, 4), Le(255, 4), -1},     {3, 0, Le(1, 4), Le(0x80000000u, 4), 1},
      {2, 0, Le(7, 2), Le(7, 2), 0},          {1, 2, {0x80, 0}, {0x7F, 0xFF}, -1},
      {0, 6, {'a', 'b', 0, 'x'}, {'a', 'b', 0, 'y'}, 0}, {0, 6, {'a', 0xE9, 0}, {'a', 'z', 0}, -1},
      {52, 0, Le(0x3FC00000, 4), Le(0xBF800000, 4), -1}, {6, 0, Le(10, 4), Le(11, 4), 1},
  };
  for (const Case& c : cases) {
    auto f = Field(c.code, c.w4);
    std::memcpy(table_.buffer.data() + 4, c.column.data(), c.column.size());
    EXPECT_EQ(f->CompareValue(c.value.data()), c.want) << "code " << c.code;
  }
}

TEST_F(FieldTest, EveryEditedValueComesBackFromItsEditorUnderThreeSettings) {
  struct Case {
    WORD code;
    std::vector<BYTE> value;
  };
  // The code 13 value lies on midnight, 951868799 - 86399 = 951782400, because the text of a date
  // carries no time of day and any other second of that day could not come back.
  const Case cases[] = {
      {2, Le(65535, 2)},       {3, Le(4294967295u, 4)},  {19, {0xFF}},             {21, Le(0, 2)},
      {6, Le(951868799, 4)},   {6, Le(2147483648u, 4)},  {13, Le(951782400, 4)},    {18, Le(86399, 4)},
      {18, Le(1, 4)},          {33, Le(730179, 4)},      {33, Le(675485, 4)},
      {7, {0, 0, 0, 0x1F, 0, 0, 0x1B, 0x2C, 0x3D, 0x4E}}, {7, {0x12, 0x34, 0x56, 0x78, 1, 2, 3, 4, 5, 6}},
  };
  for (const char* intl : {kUs, kGerman, kIso}) {
    UseIntl(intl);
    for (const Case& c : cases) {
      auto f = Field(c.code);
      if (c.code == 33 && intl != kIso && c.value == Le(675485, 4)) continue;  // 1850 has no two-digit year
      std::memcpy(table_.buffer.data() + 4, c.value.data(), c.value.size());
      const HWND editor = f->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0);
      ASSERT_NE(editor, 0) << c.code;
      // With the column cleared, the value compared below can only have come out of the editor.
      ClearColumn(*f);
      EXPECT_TRUE(f->EditorToRecord(editor));
      EXPECT_EQ(Column(*f), c.value) << "code " << c.code << " as " << Text(editor);
      DestroyWindow(editor);
    }
  }
}

TEST_F(FieldTest, PricesAndTextsThroughTheirEditors) {
  auto price = Field(15);
  std::memcpy(table_.buffer.data() + 4, Le(123456, 4).data(), 4);
  HWND editor = price->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0);
  // The editor's text has no thousands separator, unlike the "$1,234.56" that Format shows for the
  // same 123456 cents.
  EXPECT_EQ(Text(editor), "$1234.56");
  ClearColumn(*price);
  price->EditorToRecord(editor);
  EXPECT_EQ(Column(*price), Le(123456, 4));
  DestroyWindow(editor);

  auto text = Field(0, 8);
  text->SetRaw("router");
  editor = text->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0);
  // EM_GETSEL returns the start in the low word and the end in the high word. Because the whole
  // text is selected, the typing below replaces "router" instead of adding to it.
  EXPECT_EQ(SendMessage(editor, EM_GETSEL, 0, 0), MAKELONG(0, 6)) << "all of it selected";
  Type("switch12");
  EXPECT_EQ(Text(editor), "switch1") << "at most length - 1 characters";
  text->EditorToRecord(editor);
  EXPECT_EQ(Shown(*text, Column(*text)), "switch1");
  void* block = text->EditorToBlock(editor);
  ASSERT_NE(block, nullptr);
  // The text starts behind the block's four-byte size.
  EXPECT_STREQ(static_cast<char*>(block) + 4, "switch1");
  GLOBALFREEPOINTER(block);
  DestroyWindow(editor);
  EXPECT_TRUE(text->EditorToRecord(editor)) << "a window that is gone: nothing read";
  EXPECT_EQ(text->EditorToBlock(editor), nullptr);
  // Columns without an editor.
  EXPECT_EQ(Field(1, 4)->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0), 0);
  EXPECT_EQ(Field(38)->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0), 0);
}

TEST_F(FieldTest, EnumerationsAreEditedInASortedDropList) {
  // Sorting turns the pairs round: value 2, "Trap Browser", is entry 0 and value 1, "Trap
  // Database", is entry 1. The field has to map the selected entry back to its value and must not
  // store the index.
  const std::vector<std::pair<WORD, WORD>> pairs = {{1, 7}, {2, 5}, {3, 60000}};  // "Trap Database", "Trap Browser"
  auto f = Field(27, 0, pairs);
  std::memcpy(table_.buffer.data() + 4, Le(1, 2).data(), 2);
  HWND combo = f->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0);
  ASSERT_NE(combo, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2) << "a value whose text is missing is not offered";
  char first[32];
  SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(first, "Trap Browser");
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1) << "Trap Database, the current value";
  // Moves from entry 1 to entry 0, so the record has to change from 1 to 2.
  Key(VK_UP);
  EXPECT_TRUE(f->EditorToRecord(combo));
  EXPECT_EQ(Column(*f), Le(2, 2));
  // An index of -1 clears the selection. The read then has to fail and leave the 2 stored before.
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_FALSE(f->EditorToRecord(combo)) << "no selection";
  EXPECT_EQ(Column(*f), Le(2, 2));
  f->EndEdit();
  DestroyWindow(combo);
}

TEST_F(FieldTest, AVariableTextIsEditedWholeAndStoredWithItsLength) {
  auto f = Field(31, 8);
  const char* text = "a trap text longer than its fixed part";
  std::memcpy(table_.buffer.data() + 4, text, std::strlen(text) + 1);
  // Shown copies the column's 8 bytes back onto themselves, so the rest of the text behind them
  // stays intact for the editor.
  EXPECT_EQ(Shown(*f, Column(*f)), "a trap ") << "the fixed part shows at most length - 1 characters";
  const HWND editor = f->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0);
  ASSERT_NE(editor, 0);
  EXPECT_EQ(Text(editor), text) << "the editor has all of it";
  // 38 + 17 + 400 = 455 characters; with the offset 4 and the NUL that is 460 bytes, more than the
  // table's 300, so storing the text has to grow the record.
  const std::string longer = std::string(text) + ", and then some: " + std::string(400, 'x');
  SetWindowText(editor, longer.c_str());
  EXPECT_TRUE(f->EditorToRecord(editor));
  EXPECT_EQ(table_.totalLength, 4 + longer.size() + 1);
  EXPECT_TRUE(table_.modified);
  EXPECT_STREQ(reinterpret_cast<char*>(table_.buffer.data() + 4), longer.c_str());
  // Offset 4 plus the fixed length 8. It is set just before EndEdit, which does the cutting
  // through ShrinkToFixedPart.
  table_.fixedLength = 12;
  f->EndEdit();
  EXPECT_EQ(table_.buffer.size(), 12u) << "the record is cut back to its fixed part";
  DestroyWindow(editor);
}

// Drives the confirmation dialog from a timer: types into edit 101 and presses OK or Cancel.
struct Confirmation {
  std::string retype;
  bool ok = true;
};
// A timer callback gets no pointer from its caller, so the answer is handed over in this global,
// set before the timer starts.
Confirmation confirmation;
void CALLBACK AnswerDialog(HWND window, UINT, UINT id, DWORD) {
  // The timer would otherwise fire again every 10 ms and answer a second time.
  KillTimer(window, id);
  const HWND dialog = GetActiveWindow();
  SetDlgItemText(dialog, 101, confirmation.retype.c_str());
  // Posted and not sent, so that the callback has returned before the dialog acts on the button
  // and closes.
  PostMessage(dialog, WM_COMMAND, confirmation.ok ? IDOK : IDCANCEL, 0);
}

TEST_F(FieldTest, APasswordIsStoredOnlyWhenTheSecondTypingAgrees) {
  qv::SetMessageBoxProc([](HWND, LPCSTR text, LPCSTR caption, UINT) {
    Boxes().push_back(std::string(caption) + "|" + text);
    return IDOK;
  });
  auto f = Field(35, 12);
  f->SetRaw("OLD");
  struct Case {
    const char* typed;
    Confirmation answer;
    BOOL result;
    const char* stored;
  };
  // Three outcomes: a different second typing fails with a message and keeps the old text, Cancel
  // keeps it too but counts as success without a message, and an equal typing is stored in
  // capitals.
  const Case cases[] = {
      {"secret", {"secret!", true}, FALSE, "OLD"},
      {"secret", {"secret", false}, TRUE, "OLD"},
      {"secret", {"secret", true}, TRUE, "SECRET"},
  };
  for (const Case& c : cases) {
    Boxes().clear();
    const HWND editor = f->CreateEditorFromRecord(parent, edit_test::kCell, kEndEditMessage, 0);
    ASSERT_NE(editor, 0);
    EXPECT_EQ(Text(editor), "OLD") << "the editor shows the stored text, hidden";
    SetWindowText(editor, c.typed);
    confirmation = c.answer;
    // The timer has to run before EditorToRecord is called, since that call stays in the dialog's
    // message loop until the dialog is answered.
    SetTimer(parent, 7, 10, &AnswerDialog);
    EXPECT_EQ(f->EditorToRecord(editor), c.result) << c.answer.retype;
    char out[16];
    f->GetRaw(out);
    EXPECT_STREQ(out, c.stored);
    EXPECT_EQ(Boxes().size(), c.result ? 0u : 1u);
    if (!c.result) {
      EXPECT_EQ(Boxes()[0], "Password|The two passwords differ; the old one is kept.");
    }
    DestroyWindow(editor);
    // Restores the starting text after a case that changed it, so that the cases do not depend on
    // their order.
    if (std::string(c.stored) != "OLD") f->SetRaw("OLD");
  }
  qv::SetMessageBoxProc(nullptr);
}

}  // namespace
