// Message descriptions: every object and class can hand out a table of the messages it answers,
// with the type of each result and argument, as a FARPOOL block.
#pragma once

#include <cstddef>

#include "wintypes.h"

// {kind, value, size}. Kinds: DESC_MESSAGE starts an entry for message `value`, DESC_RESULT and
// DESC_ARG (DESC_ARG_OUT for arguments through which data comes back) give types, DESC_END_ENTRY
// ends an entry, DESC_END_TABLE the table. `size` is the byte size of a DESC_STRUCT.
struct DescriptionRow {
  WORD kind;
  WORD value;
  WORD size;
};
static_assert(sizeof(DescriptionRow) == 6);

enum : WORD {
  DESC_END_TABLE = 0,
  DESC_END_ENTRY = 1,
  DESC_MESSAGE = 2,
  DESC_RESULT = 3,
  DESC_ARG = 4,
  DESC_ARG_OUT = 5,
};
enum : WORD { DESC_LONG = 1, DESC_STRING = 2, DESC_BLOCK = 3, DESC_STRUCT = 4 };

// The framework's tables, each ending in a DESC_END_TABLE row.
extern const DescriptionRow kObjectDescription[];
extern const DescriptionRow kClassObjectDescription[];

namespace qv {

// Rows of a table up to its DESC_END_TABLE row; `limit` bounds the search.
size_t RowsBeforeEnd(const DescriptionRow* rows, size_t limit = 4096);

// A DescriptionBlock (32-bit total size, then rows): the first part without its end row, then
// the second with its end row; without a second part the first is copied whole. Null when out
// of memory or when a part has no end row.
void* BuildDescriptionBlock(const DescriptionRow* first, size_t firstLimit, const DescriptionRow* second);

// The same with a block as the first part (a base class's answer), which is not freed here.
// Null when the block is not a well-formed description block.
void* ExtendDescriptionBlock(const void* block, const DescriptionRow* second);

}  // namespace qv
