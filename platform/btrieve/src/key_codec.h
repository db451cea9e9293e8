// Byte-comparable forms of key values: a key's segments become one byte string whose memcmp order
// (SQLite's BLOB order) is the key's order, with the data types, collating sequences, case folding
// and the descending flag applied. Filter terms of the extended gets compare through the same forms.
#pragma once

#include <cstdint>

#include "bytes.h"
#include "file_structure.h"

namespace btrieve {

// Appends the comparable form of one value of the given type; every form of a type and length has the
// same size, so segments can follow each other. collation is a 256-byte table or null.
void EncodeValue(uint8_t type, const uint8_t* raw, uint16_t length, const uint8_t* collation, bool caseInsensitive,
                 bool descending, Bytes* out);

// The comparable form of the key value in a key buffer (the segments' bytes one after the other).
Bytes EncodeKeyValue(const FileStructure& fs, const Key& key, const uint8_t* value);

// The key of a record: false when the null flags leave the record out of the key. record holds at
// least the fixed part of the record.
bool EncodeRecordKey(const FileStructure& fs, const Key& key, const uint8_t* record, Bytes* out);

// The key value of a record as the key buffer carries it.
void CopyKeyValue(const Key& key, const uint8_t* record, uint8_t* out);

}  // namespace btrieve
