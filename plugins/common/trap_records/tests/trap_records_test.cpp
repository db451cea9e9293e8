/*
 * Checks the block and the fixed text fields at their limits. Trap entry blocks are made and read
 * back, then built by hand with sizes that disagree with their contents; the field helpers get a
 * field without a NUL, a text that is too long and a null one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "bounded_text.h"
#include "farpool.h"
#include "trap_db_record.h"
#include "trap_entry_block.h"
#include "trap_event.h"

namespace {

TEST(TrapEntryBlock, MadeAndReadBack) {
  void* block = MakeTrapEntryBlock(3, 1, "coldStart", "The agent restarted.");
  ASSERT_NE(block, nullptr);
  DWORD size;
  std::memcpy(&size, block, 4);
  EXPECT_EQ(size, 9u + 20u + 12u);
  auto entry = ReadTrapEntryBlock(block);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->trapId, 3u);
  EXPECT_EQ(entry->enabled, 1);
  EXPECT_EQ(entry->name, "coldStart");
  EXPECT_EQ(entry->description, "The agent restarted.");
  GLOBALFREEPOINTER(block);
}

// Blocks built by hand as a careless sender might: each is read within its declared size.
TEST(TrapEntryBlock, ReadWithinItsDeclaredSize) {
  // The declared size counts the 10 header bytes: 15 with the tail ab, NUL, cdef leaves five tail
  // bytes, so the name is ab and the description cd.
  struct Case {
    const char* what;
    DWORD declared;
    std::string tail;  // the bytes after the 10-byte header
    bool valid;
    std::string name, description;
  } cases[] = {
      {"nine bytes", 9, "", false, "", ""},
      {"header only", 10, "", true, "", ""},
      {"one name byte, no NUL", 11, "A", true, "A", ""},
      {"empty strings", 12, std::string("\0\0", 2), true, "", ""},
      {"name cut by the size", 13, "abcdef", true, "abc", ""},
      {"description cut by the size", 15, std::string("ab\0cdef", 7), true, "ab", "cd"},
      {"size beyond the allocation", 4000, std::string("n\0d", 3), true, "n", "d"},
  };
  for (const Case& c : cases) {
    // The real size, kept apart from the declared one. In the last case 13 bytes are allocated and
    // 4000 declared, and the allocation must win.
    const DWORD allocated = static_cast<DWORD>(10 + c.tail.size());
    auto* block = static_cast<BYTE*>(GLOBALALLOCPOINTER(allocated));
    std::memcpy(block, &c.declared, 4);
    const DWORD id = 7;
    std::memcpy(block + 4, &id, 4);
    std::memcpy(block + 10, c.tail.data(), c.tail.size());
    auto entry = ReadTrapEntryBlock(block);
    EXPECT_EQ(entry.has_value(), c.valid) << c.what;
    if (entry) {
      EXPECT_EQ(entry->name, c.name) << c.what;
      EXPECT_EQ(entry->description, c.description) << c.what;
    }
    GLOBALFREEPOINTER(block);
  }
  EXPECT_FALSE(ReadTrapEntryBlock(nullptr));
}

TEST(TrapRecords, FieldTextNeverReadsPastItsField) {
  TrapEvent event;
  std::memset(event.eventText, 'x', sizeof event.eventText);
  EXPECT_EQ(FieldText(event.eventText).size(), 255u);
  // The field has 32 bytes, so 31 of the 50 characters fit beside the NUL.
  SetFieldText(event.addressName, std::string(50, 'n').c_str());
  EXPECT_EQ(FieldText(event.addressName), std::string(31, 'n'));
  TrapDbRecord record;
  SetFieldText(record.severityName, nullptr);
  EXPECT_EQ(FieldText(record.severityName), "");
}

}  // namespace
