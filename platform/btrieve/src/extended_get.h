// The descriptor of Get Next and Get Previous Extended: a header, filter terms and the fields to
// extract, read from the data buffer with every length and offset checked; and the reply built in it.
#pragma once

#include <cstdint>
#include <vector>

#include "btrieve.h"
#include "bytes.h"
#include "file_structure.h"

namespace btrieve {

struct FilterTerm {
  uint8_t type = 0;
  uint16_t length = 0;
  uint16_t offset = 0;
  uint8_t comparison = 0;  // 1 =, 2 >, 3 <, 4 !=, 5 >=, 6 <=
  bool caseInsensitive = false;
  bool useCollation = false;
  bool otherField = false;  // compare with the field at otherOffset instead of value
  uint16_t otherOffset = 0;
  uint8_t connector = 0;  // 0 last term, 1 AND, 2 OR
  Bytes value;
};

struct ExtractField {
  uint16_t length = 0;
  uint16_t offset = 0;
};

struct ExtendedDescriptor {
  bool includeCurrent = false;  // "UC": the current record is examined first
  uint16_t maxRejects = 0;      // 0: no limit
  std::vector<FilterTerm> terms;
  uint16_t maxRecords = 0;
  std::vector<ExtractField> fields;
  uint16_t extractLength = 0;
};

// kOk, kIncorrectDescriptor or kIncorrectFieldOffset.
Status ParseExtended(const uint8_t* buffer, uint16_t length, const FileStructure& fs, ExtendedDescriptor* out);

// Whether a record passes the filter; the terms are joined left to right by their connectors.
bool PassesFilter(const ExtendedDescriptor& d, const FileStructure& fs, const Bytes& record);

// Appends one record's entry to the reply: its extracted length, its position and the fields.
void AppendExtracted(const ExtendedDescriptor& d, uint32_t position, const Bytes& record, Bytes* reply);

}  // namespace btrieve
