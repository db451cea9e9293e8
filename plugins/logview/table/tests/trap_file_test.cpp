// The trap file's check at registration, and the upgrade of the previous layout record for record.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "byte_order.h"
#include "table_fixture.h"
#include "trap_file.h"
#include "upgrade_fixture.h"

namespace btr_test {
namespace {

class TrapFileCheck : public TableTest {};

TEST_F(TrapFileCheck, ANewInstallationGetsAnEmptyFileInTheCurrentLayout) {
  ASSERT_FALSE(std::filesystem::exists(TrapFile()));
  ASSERT_TRUE(btr::CheckTrapFile(0));
  EXPECT_TRUE(Boxes().empty());
  btr::BtrColorTable table;
  ASSERT_TRUE(table.Init("DB_TRAPS", 0, nullptr));
  ASSERT_TRUE(table.Open());
  EXPECT_EQ(table.GetFileRecordLength(), 479);
  EXPECT_EQ(table.GetRecordCount(), 0);
  // The keys: the address, then the time of logging.
  const std::vector<BYTE> stat = table.GetStat();
  ASSERT_EQ(stat.size(), 48u);
  EXPECT_EQ(btr::get16(stat.data() + 4), 2);
  EXPECT_EQ(btr::get16(stat.data() + 16), 1);
  EXPECT_EQ(btr::get16(stat.data() + 18), 68);
  EXPECT_EQ(btr::get16(stat.data() + 32), 105);
  EXPECT_EQ(btr::get16(stat.data() + 34), 4);
}

TEST_F(TrapFileCheck, ACurrentFileIsCheckedWithoutAQuestion) {
  ASSERT_TRUE(btr::CheckTrapFile(0));
  ASSERT_TRUE(btr::CheckTrapFile(0));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(TrapFileCheck, AFileOfAnotherRecordLengthIsRefusedBeforeAnyQuestion) {
  WriteOldFile(*this, 3, /*recordLength=*/400);
  const auto before = RecordsOf(TrapFile());
  EXPECT_FALSE(btr::CheckTrapFile(0));
  ASSERT_EQ(Boxes().size(), 1u);  // the structure box, and no question
  EXPECT_NE(Boxes()[0].text.find("The file has another structure"), std::string::npos) << Boxes()[0].text;
  EXPECT_EQ(RecordsOf(TrapFile()), before);
}

// A copy from an exclusively opened file into a new one in a single transaction, as an upgrade in
// batches makes it: the new file is whole once it is closed.
TEST_F(TrapFileCheck, ACopyInOneTransactionLeavesTheNewFileWhole) {
  WriteOldFile(*this, 250);
  btr::BtrColorTable old, copy;
  ASSERT_TRUE(old.Init("DB_TRAPS_VER1", 0, nullptr));
  ASSERT_TRUE(old.Open(btrieve::kOpenExclusive));
  ASSERT_TRUE(copy.Init("DB_TRAPS", 0, nullptr));
  ASSERT_TRUE(copy.CreateUnderFreshName(btr::UpgradedStructure(old.GetStat())));
  const std::string copied = win::MapPath(copy.GetFilePath());
  ASSERT_TRUE(btr::BtrTable::BeginTransaction());
  int count = 0;
  for (bool more = old.StepFirst(); more; more = old.StepNext(), ++count) {
    copy.NewRecord();
    btr::UpgradeRecord(old.DataBuffer(), copy.DataBuffer());
    ASSERT_TRUE(copy.Insert());
  }
  ASSERT_TRUE(btr::BtrTable::EndTransaction(1));
  EXPECT_TRUE(copy.Close());
  old.Close();
  EXPECT_EQ(count, 250);
  EXPECT_TRUE(IntegrityOk(copied));
  EXPECT_EQ(RecordsOf(copied).size(), 250u);
}

TEST_F(TrapFileCheck, AnOldFileIsUpgradedRecordForRecord) {
  const auto old = WriteOldFile(*this, 250);
  ASSERT_TRUE(btr::CheckTrapFile(0));
  ASSERT_EQ(Boxes().size(), 1u);  // the question
  EXPECT_EQ(Boxes()[0].caption, "Trap Browser");
  EXPECT_EQ(Boxes()[0].style & 0x0F, 1u);     // OK and Cancel
  EXPECT_EQ(Boxes()[0].style & 0xF0, 0x10u);  // the stop icon
  EXPECT_TRUE(IntegrityOk(TrapFile()));
  const auto upgraded = RecordsOf(TrapFile());
  ASSERT_EQ(upgraded.size(), old.size());
  for (size_t i = 0; i < old.size(); ++i) {
    ASSERT_EQ(upgraded[i].size(), 479u);
    std::vector<uint8_t> expected(479);
    btr::UpgradeRecord(old[i].data(), expected.data());
    ASSERT_EQ(upgraded[i], expected) << "record " << i;
  }
  // Only the trap file is left in the folder: the temporary name became it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(LinuxData()), {}), 1);
  // The key on the time of logging moved with its column: a keyed read finds each record.
  btr::BtrColorTable table;
  ASSERT_TRUE(table.Init("DB_TRAPS", 0, nullptr));
  ASSERT_TRUE(table.Open());
  ASSERT_GE(table.SetCurrentKeyField(table.FindField("Logged")), 0);
  BYTE logged[4];
  btr::put32(logged, 1000 + 137);
  ASSERT_TRUE(table.GetEqual(logged));
  char event[256] = {};
  table.GetFieldRaw(table.FindField("Event"), event);
  EXPECT_STREQ(event, "event 137");
  EXPECT_EQ(Boxes().size(), 1u);
  // Checked again: the current layout, no question.
  table.Close();
  ASSERT_TRUE(btr::CheckTrapFile(0));
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(TrapFileCheck, AnEmptyOldFileIsReplacedByAnEmptyNewOne) {
  WriteOldFile(*this, 0);
  ASSERT_TRUE(btr::CheckTrapFile(0));
  btr::BtrColorTable table;
  ASSERT_TRUE(table.Init("DB_TRAPS", 0, nullptr));
  ASSERT_TRUE(table.Open());
  EXPECT_EQ(table.GetFileRecordLength(), 479);
  EXPECT_EQ(table.GetRecordCount(), 0);
}

TEST_F(TrapFileCheck, DecliningTheUpgradeLeavesTheOldFileUntouched) {
  const auto old = WriteOldFile(*this, 20);
  struct stat before {};
  ASSERT_EQ(stat(TrapFile().c_str(), &before), 0);
  AnswerBoxesWith(2);  // IDCANCEL;
  EXPECT_FALSE(btr::CheckTrapFile(0));
  EXPECT_EQ(RecordsOf(TrapFile()), old);
  struct stat after {};
  ASSERT_EQ(stat(TrapFile().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(LinuxData()), {}), 1);
}

TEST_F(TrapFileCheck, TemporaryNamesNeverOverwriteAFile) {
  const auto old = WriteOldFile(*this, 5);
  // Every name the upgrade could take in the next seconds exists already... as far as this clock goes:
  // a file under the exact next name is kept, the upgrade takes another.
  const std::string name = btr::BtrTable::TempFileName();
  const std::string squatter = LinuxData() + "/" + name;
  { std::FILE* f = std::fopen(squatter.c_str(), "w"); ASSERT_NE(f, nullptr); std::fputs("keep me", f); std::fclose(f); }
  ASSERT_TRUE(btr::CheckTrapFile(0));
  EXPECT_EQ(TableTest::Read(squatter), "keep me");
  EXPECT_EQ(RecordsOf(TrapFile()).size(), old.size());
}

}  // namespace
}  // namespace btr_test
