/*
 * Holds the message descriptions of objects and class objects as row tables, and builds memory
 * blocks from them. A block is a 32-bit byte size, which counts itself, followed by rows up to one
 * end row. BuildDescriptionBlock joins two tables into a new block; ExtendDescriptionBlock does
 * the same with the rows of an existing block as the first table.
 */
#include "description.h"

#include <cstring>
#include <vector>

#include "farpool.h"

// An entry is a message row, a result row, any argument rows and an end row, in that order.
#define ENTRY(message) {DESC_MESSAGE, message, 0}
#define RESULT(type) {DESC_RESULT, type, 0}
#define ARG(type) {DESC_ARG, type, 0}
#define END_ENTRY {DESC_END_ENTRY, 0, 0}
#define END_TABLE {DESC_END_TABLE, 0, 0}

// 26 rows before the end row: six entries of three rows and two of four, for the messages with an
// argument.
const DescriptionRow kObjectDescription[] = {
    ENTRY(2),  RESULT(DESC_LONG),  END_ENTRY,                     // OM_GET_ID
    ENTRY(3),  RESULT(DESC_STRING), END_ENTRY,                    // OM_GET_NAME
    ENTRY(13), RESULT(DESC_LONG),  END_ENTRY,                     // OM_GET_VERSION
    ENTRY(4),  RESULT(DESC_LONG),  END_ENTRY,                     // OM_GET_CLASS
    ENTRY(5),  RESULT(DESC_LONG),  END_ENTRY,                     // OM_DESTROY
    ENTRY(6),  RESULT(DESC_LONG),  ARG(DESC_STRING), END_ENTRY,   // OM_COMPARE_NAME
    ENTRY(1),  RESULT(DESC_BLOCK), END_ENTRY,                     // OM_DESCRIBE
    ENTRY(7),  RESULT(DESC_LONG),  ARG(DESC_STRING), END_ENTRY,   // OM_SET_NAME
    END_TABLE,
};

const DescriptionRow kClassObjectDescription[] = {
    ENTRY(31), RESULT(DESC_LONG),  END_ENTRY,                     // OM_CREATE
    ENTRY(32), RESULT(DESC_LONG),  END_ENTRY,                     // OM_INSTANCE_DESTROYED
    ENTRY(33), RESULT(DESC_LONG),  END_ENTRY,                     // OM_COUNT_INSTANCES
    ENTRY(37), RESULT(DESC_LONG),  END_ENTRY,                     // OM_SHUT_DOWN_CLASS
    ENTRY(34), RESULT(DESC_LONG),  END_ENTRY,                     // OM_GET_BASE_CLASS
    ENTRY(36), RESULT(DESC_LONG),  END_ENTRY,
    ENTRY(35), RESULT(DESC_LONG),  ARG(DESC_LONG), END_ENTRY,     // OM_IS_KIND_OF
    ENTRY(38), RESULT(DESC_BLOCK), END_ENTRY,                     // OM_DESCRIBE_CLASS
    ENTRY(1),  RESULT(DESC_BLOCK), END_ENTRY,                     // OM_DESCRIBE
    ENTRY(44), RESULT(DESC_STRING), END_ENTRY,                    // OM_GET_MENU_TEXT
    END_TABLE,
};

namespace qv {
namespace {

// Expects the row counts to include exactly one end row, the last. Returns null when no memory is
// to be had.
void* Assemble(const DescriptionRow* first, size_t firstRows, const DescriptionRow* second, size_t secondRows) {
  size_t size = 4 + (firstRows + secondRows) * sizeof(DescriptionRow);
  // The size must fit the 32-bit field at the head of the block.
  if (size > 0xFFFFFFFFu) return nullptr;
  auto* block = static_cast<char*>(GLOBALALLOCPOINTER(static_cast<DWORD>(size)));
  if (!block) return nullptr;
  auto size32 = static_cast<uint32_t>(size);
  std::memcpy(block, &size32, 4);
  std::memcpy(block + 4, first, firstRows * sizeof(DescriptionRow));
  if (secondRows) std::memcpy(block + 4 + firstRows * sizeof(DescriptionRow), second, secondRows * sizeof(DescriptionRow));
  return block;
}

// Differs from 0, which is a valid answer for a table that starts with its end row.
constexpr size_t kNoEnd = static_cast<size_t>(-1);

}  // namespace

// Looks at no more than `limit` rows, so a table without an end row is not read past that bound.
size_t RowsBeforeEnd(const DescriptionRow* rows, size_t limit) {
  for (size_t i = 0; i < limit; ++i)
    if (rows[i].kind == DESC_END_TABLE) return i;
  return kNoEnd;
}

// Joins without comparing: a message described in both tables appears twice, the first table's
// entry ahead. kObjectDescription followed by kClassObjectDescription gives 26 + 32 = 58 rows.
void* BuildDescriptionBlock(const DescriptionRow* first, size_t firstLimit, const DescriptionRow* second) {
  size_t firstRows = RowsBeforeEnd(first, firstLimit);
  if (firstRows == kNoEnd) return nullptr;
  // With one table its own end row is copied too, hence the + 1. With two, the first loses its end
  // row, or readers would stop before the second.
  if (!second) return Assemble(first, firstRows + 1, nullptr, 0);
  size_t secondRows = RowsBeforeEnd(second);
  if (secondRows == kNoEnd) return nullptr;
  return Assemble(first, firstRows, second, secondRows + 1);
}

// Leaves `block` as it is and does not free it, so on success the caller has two blocks.
void* ExtendDescriptionBlock(const void* block, const DescriptionRow* second) {
  // -1 is refused like null, because a failed broker call replies -1 and that may arrive here as a
  // pointer.
  if (!block || reinterpret_cast<uintptr_t>(block) == ~uintptr_t{0}) return nullptr;
  uint32_t size;
  std::memcpy(&size, block, 4);
  DWORD held = FarBlockSize(block);
  // The size must cover at least one row, hold whole rows only and stay within the allocation.
  // When FarBlockSize answers 0xFFFFFFFF, the last test is skipped.
  if (size < 4 + sizeof(DescriptionRow) || (size - 4) % sizeof(DescriptionRow) || (held != 0xFFFFFFFFu && size > held))
    return nullptr;
  // The rows sit at offset 4 of a 2-aligned block: copied out before they are read.
  size_t rows = (size - 4) / sizeof(DescriptionRow);
  std::vector<DescriptionRow> copy(rows);
  std::memcpy(copy.data(), static_cast<const char*>(block) + 4, rows * sizeof(DescriptionRow));
  return BuildDescriptionBlock(copy.data(), rows, second);
}

}  // namespace qv
