// The structure block of Create and Stat: a 16-byte file part, 16 bytes per key segment and 265 bytes
// per alternate collating sequence. Parsed and checked once; the block itself is kept as given so that
// Stat answers it byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "btrieve.h"
#include "bytes.h"

namespace btrieve {

constexpr size_t kFileSpecSize = 16;
constexpr size_t kKeySpecSize = 16;
constexpr size_t kCollatingSequenceSize = 265;
constexpr uint8_t kCollatingSignature = 0xAC;
constexpr int kMaxKeys = 24;
constexpr uint16_t kMaxKeyLength = 255;

struct Segment {
  uint16_t offset = 0;  // 0-based in the record
  uint16_t length = 0;
  uint16_t flags = 0;
  uint8_t type = kString;
  uint8_t nullValue = 0;
  int collation = -1;  // index into FileStructure::collations, -1 none
};

struct Key {
  std::vector<Segment> segments;
  uint16_t length = 0;  // sum of the segment lengths: the key value in the key buffer
  bool duplicates = false;
  bool modifiable = false;
  bool nullAll = false;  // not indexed when every segment holds only the null byte
  bool nullAny = false;  // not indexed when any segment does
  bool autoIncrement = false;
};

struct FileStructure {
  Bytes block;  // as created
  uint16_t recordLength = 0;
  uint16_t pageSize = 0;
  uint16_t fileFlags = 0;
  std::vector<Key> keys;
  std::vector<std::array<uint8_t, 256>> collations;

  bool variableLength() const { return (fileFlags & kFileVariableLength) != 0; }
  size_t segmentCount() const;
};

// The data types keys and filter terms may use, and the lengths each accepts.
bool TypeSupported(uint8_t type);
bool LengthFits(uint8_t type, uint16_t length);

// Parses and checks a structure block; kOk or the status Create answers for it.
Status ParseStructure(const uint8_t* block, size_t length, FileStructure* out);

}  // namespace btrieve
