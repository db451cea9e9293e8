// The derived tables: a variable-length record, the usage counter and the key column.
#include <cstring>

#include "byte_order.h"
#include "farpool.h"
#include "table_fixture.h"
#include "trap_file.h"

namespace btr_test {
namespace {

class DerivedTables : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Description d;
    d.Word(2).Text("NOTES.DAT").Text("").Word(0).Word(4);
    d.Word(2).Text("@Uses").Word(0).Word(0xFFFF);
    d.Word(3).Text("#Id").Word(0).Word(0);
    d.Word(2).Text("Length").Word(0).Word(0xFFFF);
    d.Word(31).Text("Note").Word(0).Word(2).Word(10);  // W2: the length is in field 2
    AttachDescriptions({{"NOTES", d.Bytes()}});
    ASSERT_TRUE(table_.LoadDescription("NOTES", kDescriptions, "LOGVIEW"));
    CreateFileFor(table_);
    ASSERT_TRUE(table_.Open());
  }
  void TearDown() override {
    table_.Close();
    TableTest::TearDown();
  }
  btr::BtrColorTable table_;
};

TEST_F(DerivedTables, AVariableLengthRecordIsReadWhole) {
  EXPECT_EQ(table_.RecordLength(), 18);
  EXPECT_EQ(table_.VariableField(), 3);
  const std::string note = "a note longer than the fixed part";
  table_.NewRecord();
  table_.ResizeRecord(static_cast<WORD>(8 + note.size() + 1));
  std::memcpy(table_.DataBuffer() + 8, note.c_str(), note.size() + 1);
  ASSERT_TRUE(table_.Insert());
  table_.ResizeRecord(18);
  // The read is cut at the buffer: it answers success and the record is completed.
  ASSERT_TRUE(table_.GetFirst());
  EXPECT_TRUE(table_.ReRead());
  EXPECT_EQ(btr::get16(table_.DataBuffer() + 6), 8 + note.size() + 1);
  ASSERT_TRUE(table_.ReadVariablePart());
  EXPECT_EQ(table_.RecordLength(), 8 + note.size() + 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(table_.DataBuffer() + 8), note.c_str());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DerivedTables, ARecordInUseCannotBeDeleted) {
  table_.NewRecord();
  ASSERT_TRUE(table_.Insert());
  ASSERT_TRUE(table_.GetFirst());
  EXPECT_EQ(table_.AddUse(), 1);
  EXPECT_FALSE(table_.Delete());
  EXPECT_EQ(table_.LastOperation(), btrieve::kDelete);
  EXPECT_EQ(table_.Status(), btr::kStatusInUse);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("Status 200: The record is in use and cannot be deleted"), std::string::npos)
      << Boxes()[0].text;
  EXPECT_EQ(table_.ReleaseUse(), 0);
  EXPECT_EQ(table_.ReleaseUse(), 0);  // never below 0
  ASSERT_TRUE(table_.GetFirst());
  EXPECT_EQ(btr::get16(table_.DataBuffer()), 0);
  EXPECT_TRUE(table_.Delete());
  EXPECT_EQ(table_.GetRecordCount(), 0);
}

TEST_F(DerivedTables, InsertWithKeyStoresTheKeyGiven) {
  DWORD key = 42;
  ASSERT_TRUE(table_.InsertWithKey(&key));
  EXPECT_EQ(key, 42u);
  DWORD none = 0;
  ASSERT_TRUE(table_.InsertWithKey(&none));  // 0: the key column's last value is read back
  EXPECT_EQ(none, 42u);
  EXPECT_EQ(table_.GetRecordCount(), 2);
  // Insert puts the counter back to 0 whatever the buffer held.
  table_.NewRecord();
  btr::put16(table_.DataBuffer(), 7);
  ASSERT_TRUE(table_.Insert());
  ASSERT_TRUE(table_.GetLast());
  EXPECT_EQ(btr::get16(table_.DataBuffer()), 0);
}

}  // namespace
}  // namespace btr_test

namespace btr_test {
namespace {

TEST_F(DerivedTables, FieldsFormatAndBlocksThroughTheTable) {
  DWORD key = 4200;
  ASSERT_TRUE(table_.InsertWithKey(&key));
  ASSERT_TRUE(table_.GetFirst());
  char text[64] = "";
  ASSERT_TRUE(table_.FormatField(1, text, sizeof text));
  EXPECT_STREQ(text, "4,200");  // the VALFMT form of the key column (code 3)
  EXPECT_EQ(table_.FieldKeyType(1), 14);
  EXPECT_EQ(table_.FieldOffset(2), 6);
  EXPECT_EQ(table_.FieldLength(-1), 4);
  EXPECT_FALSE(table_.FormatField(9, text, sizeof text));
  auto* block = static_cast<BYTE*>(table_.NewFieldBlock(-1));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(btr::get32(block), 8u);
  EXPECT_EQ(btr::get32(block + 4), 0u);
  GLOBALFREEPOINTER(block);
  auto* value = static_cast<BYTE*>(table_.NewFieldBlock(1));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(btr::get32(value), 8u);  // the column's 4 bytes and the size
  GLOBALFREEPOINTER(value);
}

}  // namespace
}  // namespace btr_test
