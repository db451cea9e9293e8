// Nested transactions over the record manager's one level: only the outermost begin and end reach
// it, and an abort inside makes the outermost end roll back instead of committing.
#include "btr_engine.h"
#include "btr_table.h"

namespace btr {
namespace {

int depth = 0;
int aborts = 0;
SHORT lastStatus = 0;
BYTE unused[btrieve::kPositionBlockSize];

SHORT Plain(WORD operation) {
  WORD length = 0;
  lastStatus = CurrentEngine().call(operation, unused, nullptr, &length, nullptr, 255, 0);
  return lastStatus;
}

}  // namespace

BOOL BtrTable::BeginTransaction(WORD bias) {
  const bool outermost = depth++ == 0;
  if (!outermost || aborts > 0) return TRUE;
  if (Plain(btrieve::kBeginTransaction + bias) == btrieve::kOk) return TRUE;
  depth = 0;  // nothing was begun
  return FALSE;
}

BOOL BtrTable::EndTransaction(int level) {
  if (level <= 0 || level > depth) return TRUE;
  depth = level - 1;
  if (level != 1) return TRUE;
  if (aborts > 0) {
    // The transaction was rolled back: nothing was committed.
    aborts = 0;
    return FALSE;
  }
  return Plain(btrieve::kEndTransaction) == btrieve::kOk;
}

BOOL BtrTable::AbortTransaction() {
  if (depth <= 0) return FALSE;  // nothing to abort; not counted
  BOOL result = TRUE;
  if (aborts == 0) result = Plain(btrieve::kAbortTransaction) == btrieve::kOk;
  ++aborts;
  return result;
}

int BtrTable::TransactionDepth() { return depth; }

SHORT BtrTable::TransactionStatus() { return lastStatus; }

}  // namespace btr
