/*
 * Builds a trap file of the previous layout without the upgrade code that the tests check. The
 * table class creates the empty file from its own description, with the record length overwritten
 * by the caller's; the records then go in through raw record-manager calls. What is returned
 * matches the file in content and insertion order, so tests can compare the two directly.
 */
#include "upgrade_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "byte_order.h"
#include "trap_file.h"
#include "win_paths.h"

namespace btr_test {
namespace {

// Copies at most size - 1 bytes, so in a zeroed record the text keeps its terminator; 32 bytes
// hold up to 31 characters.
void Put(std::vector<uint8_t>& record, size_t offset, size_t size, const std::string& text) {
  std::memcpy(record.data() + offset, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

std::vector<std::vector<uint8_t>> WriteOldFile(TableTest& test, int count, uint16_t recordLength) {
  std::vector<std::vector<uint8_t>> written;
  btr::BtrColorTable old;
  EXPECT_TRUE(old.Init("DB_TRAPS_VER1", 0, nullptr));
  std::vector<BYTE> structure = btr::StructureOf(old);
  btr::put16(structure.data(), recordLength);
  EXPECT_TRUE(old.CreateWithStructure(structure, old.GetFilePath().c_str(), btrieve::kCreateNoReplace));
  EXPECT_TRUE(old.Open());
  old.Close();
  // Written through a position block of its own, with the file's record length.
  BYTE block[btrieve::kPositionBlockSize] = {};
  std::string path = win::MapPath(old.GetFilePath());
  WORD none = 0;
  EXPECT_EQ(BTRCALL(btrieve::kOpen, block, nullptr, &none, path.data(), 255, 0), 0);
  for (int i = 0; i < count; ++i) {
    std::vector<uint8_t> record(recordLength);
    // Addresses repeat, so the key gets duplicates: records 8 and 29 both give 10.1.1.2.
    Put(record, 0, 32, "10.1." + std::to_string(i % 7) + "." + std::to_string(i % 3));
    Put(record, 68, 32, "host " + std::to_string(i % 7));
    btr::put32(record.data() + 100, 1000 + i);
    // A record of 400 bytes ends before these columns do, since the event alone runs from 184 to
    // 439.
    if (recordLength == btr::kTrapRecordLengthV1) {
      Put(record, 104, 80, "03.01.2027 05:" + std::to_string(i / 60 % 60) + ":" + std::to_string(i % 60));
      Put(record, 184, 255, "event " + std::to_string(i));
      Put(record, 439, 32, "Severity " + std::to_string(i % 4));
      btr::put32(record.data() + 471, 0x00102030u + i);
    }
    WORD length = recordLength;
    BYTE key[255];
    EXPECT_EQ(BTRCALL(btrieve::kInsert, block, record.data(), &length, key, 255, 0), 0);
    written.push_back(record);
  }
  EXPECT_EQ(BTRCALL(btrieve::kClose, block, nullptr, &none, nullptr, 0, 0), 0);
  (void)test;
  return written;
}

}  // namespace btr_test
