// Nested transactions: only the outermost begin and end reach the record manager.
#include "btr_engine.h"
#include "table_fixture.h"

namespace btr_test {
namespace {

using btr::BtrTable;

class Transactions : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    ASSERT_TRUE(table_.Init("DB_TRAPS", 0, nullptr));
    CreateFileFor(table_);
    ASSERT_TRUE(table_.Open());
  }
  void TearDown() override {
    while (BtrTable::TransactionDepth() > 0) BtrTable::EndTransaction(BtrTable::TransactionDepth());
    table_.Close();
    TableTest::TearDown();
  }
  bool Insert() {
    table_.NewRecord();
    return table_.Insert();
  }
  // What another connection reads: only what was committed.
  size_t Count() { return RecordsOf(TrapFile()).size(); }
  btr::BtrColorTable table_;
};

TEST_F(Transactions, CommittedAtTheOutermostEnd) {
  ASSERT_TRUE(BtrTable::BeginTransaction());
  ASSERT_TRUE(BtrTable::BeginTransaction());
  EXPECT_EQ(BtrTable::TransactionDepth(), 2);
  ASSERT_TRUE(Insert());
  ASSERT_TRUE(Insert());
  EXPECT_TRUE(BtrTable::EndTransaction(2));  // only lowers the depth
  EXPECT_EQ(BtrTable::TransactionDepth(), 1);
  EXPECT_EQ(Count(), 0u);                      // not yet committed: another reader sees nothing
  EXPECT_TRUE(BtrTable::EndTransaction(1));
  EXPECT_EQ(BtrTable::TransactionDepth(), 0);
  EXPECT_EQ(Count(), 2u);
  EXPECT_EQ(table_.GetRecordCount(), 2);
}

TEST_F(Transactions, AnInnerAbortRollsTheWholeTransactionBack) {
  ASSERT_TRUE(Insert());
  ASSERT_TRUE(BtrTable::BeginTransaction());
  ASSERT_TRUE(Insert());
  ASSERT_TRUE(BtrTable::BeginTransaction());
  ASSERT_TRUE(Insert());
  EXPECT_TRUE(BtrTable::AbortTransaction());
  EXPECT_TRUE(BtrTable::AbortTransaction());  // counted once more, not sent again
  EXPECT_TRUE(BtrTable::EndTransaction(2));
  EXPECT_FALSE(BtrTable::EndTransaction(1));  // nothing was committed
  EXPECT_EQ(table_.GetRecordCount(), 1);
  // The next transaction starts afresh.
  ASSERT_TRUE(BtrTable::BeginTransaction());
  ASSERT_TRUE(Insert());
  EXPECT_TRUE(BtrTable::EndTransaction(1));
  EXPECT_EQ(table_.GetRecordCount(), 2);
}

TEST_F(Transactions, AbortOutsideATransactionIsIgnoredNotCounted) {
  EXPECT_FALSE(BtrTable::AbortTransaction());
  EXPECT_TRUE(BtrTable::EndTransaction(0));
  EXPECT_TRUE(BtrTable::EndTransaction(3));  // above the depth
  // An abort before would otherwise keep this transaction from ever reaching the record manager.
  ASSERT_TRUE(BtrTable::BeginTransaction());
  ASSERT_TRUE(Insert());
  EXPECT_TRUE(BtrTable::EndTransaction(1));
  EXPECT_EQ(Count(), 1u);
}

}  // namespace
}  // namespace btr_test
