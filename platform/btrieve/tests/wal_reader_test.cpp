// What another connection reads of a file while it is being written: every insert that answered, at
// once, and a long transaction whole once it ends. The WAL frames must be in the file by then.
#include <sqlite3.h>

#include "btrieve_fixture.h"

namespace btrieve::test {
namespace {

constexpr uint16_t kLen = 471;

class WalReaders : public BtrieveTest {
 protected:
  void SetUp() override {
    BtrieveTest::SetUp();
    path_ = Path("QVTRAP2.DAT");
    ASSERT_EQ(Create(path_, Structure(kLen, {{{1, 4, 0, kAutoIncrement}}, {{73, 32, kKeyDuplicates, kString}}})),
              kOk);
    ASSERT_EQ(h_.Open(path_), kOk);
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &reader_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  }
  void TearDown() override {
    sqlite3_close(reader_);
    BtrieveTest::TearDown();
  }
  // The reader's count of records with the given text at 189, or -1 when its query fails.
  int64_t Count(const char* sql, const std::string& text = "") {
    sqlite3_stmt* st = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(reader_, sql, -1, &st, nullptr) == SQLITE_OK) {
      if (!text.empty()) sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return n;
  }
  static Bytes Trap(int i) {
    return Record(kLen, {{73, Text("node-" + std::to_string(i % 7), 32)}, {189, Text("trap " + std::to_string(i), 40)}});
  }
  static SHORT Txn(WORD op) {
    WORD len = 0;
    uint8_t pb[kPositionBlockSize] = {};
    return BTRCALL(op, pb, nullptr, &len, nullptr, 0, 0);
  }
  std::string path_;
  Handle h_;
  sqlite3* reader_ = nullptr;
};

TEST_F(WalReaders, SeeEveryInsertThatAnswered) {
  // Past a checkpoint (4096 pages), so the WAL also starts over under the reader.
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(h_.Insert(Trap(i)), kOk);
    if (i % 97 == 0) {
      ASSERT_EQ(Count("SELECT count(*) FROM records"), i + 1);
      ASSERT_EQ(Count("SELECT count(*) FROM records WHERE substr(data, 189, length(?1)) = CAST(?1 AS BLOB)",
                      "trap " + std::to_string(i)),
                1);
    }
  }
  EXPECT_EQ(Count("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
}

TEST_F(WalReaders, SeeALongTransactionWholeWhenItEnds) {
  ASSERT_EQ(h_.Insert(Trap(0)), kOk);
  ASSERT_EQ(Txn(kBeginTransaction), kOk);
  // More than the page cache holds (16 MB), so pages go to the WAL before the commit.
  for (int i = 1; i <= 40000; ++i) ASSERT_EQ(h_.Insert(Trap(i)), kOk);
  EXPECT_EQ(Count("SELECT count(*) FROM records"), 1);
  ASSERT_EQ(Txn(kEndTransaction), kOk);
  EXPECT_EQ(Count("SELECT count(*) FROM records"), 40001);
  EXPECT_EQ(Count("SELECT count(DISTINCT key1) FROM records"), 7);
  EXPECT_EQ(Count("SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
}

}  // namespace
}  // namespace btrieve::test
