/*
 * Reads the block that describes a file's layout into a FileStructure, and holds the type and
 * length rules that extended filters also use. ParseStructure walks the block once, in the order
 * it is laid out: file header, key segments, collating tables. It fills a local structure and
 * hands it over only after the last check, so a failure leaves the caller's object untouched.
 */
#include "file_structure.h"

namespace btrieve {

size_t FileStructure::segmentCount() const {
  size_t n = 0;
  for (const Key& k : keys) n += k.segments.size();
  return n;
}

// LengthFits lists the same types; one added only here would still be refused there by the default
// case.
bool TypeSupported(uint8_t type) {
  switch (type) {
    case kString: case kInteger: case kFloat: case kDate: case kTime: case kLogical:
    case kLString: case kZString: case kUnsignedBinary: case kAutoIncrement:
      return true;
    default:
      return false;
  }
}

bool LengthFits(uint8_t type, uint16_t length) {
  switch (type) {
    case kInteger:
      return length == 1 || length == 2 || length == 4 || length == 8;
    case kAutoIncrement:
      return length == 2 || length == 4;
    case kFloat:
      return length == 4 || length == 8;
    case kDate:
    case kTime:
      return length == 4;
    case kLogical:
      return length == 1 || length == 2;
    case kLString:
    case kZString:
    case kString:
    case kUnsignedBinary:
      return length >= 1;
    default:
      return false;
  }
}

namespace {

constexpr uint16_t kKeyWideFlags = kKeyDuplicates | kKeyModifiable | kKeyNullAll | kKeyNullAny;

}  // namespace

Status ParseStructure(const uint8_t* block, size_t length, FileStructure* out) {
  if (length < kFileSpecSize) return kDataBufferTooShort;
  FileStructure fs;
  fs.recordLength = Get16(block);
  fs.pageSize = Get16(block + 2);
  const uint16_t keyCount = Get16(block + 4);
  fs.fileFlags = Get16(block + 10);
  if (fs.pageSize < 512 || fs.pageSize > 4096 || fs.pageSize % 512 != 0) return kPageSizeError;
  // The page size is checked first, so the subtraction stays positive: a 512-byte page takes
  // records of at most 506 bytes.
  if (fs.recordLength == 0 || fs.recordLength > fs.pageSize - 6) return kInvalidRecordLength;
  if (keyCount > kMaxKeys) return kNumberOfKeys;

  size_t at = kFileSpecSize;
  bool usesCollation = false;
  for (uint16_t k = 0; k < keyCount; ++k) {
    Key key;
    uint16_t keyFlags = 0;
    // A key's segments follow one another and the first without kKeySegmented ends it, so a key
    // has at least one.
    for (;;) {
      if (at + kKeySpecSize > length) return kDataBufferTooShort;
      const uint8_t* p = block + at;
      at += kKeySpecSize;
      Segment seg;
      const uint16_t position = Get16(p);
      seg.length = Get16(p + 2);
      seg.flags = Get16(p + 4);
      if (seg.flags & kKeyExtendedType) {
        seg.type = p[10];
      } else {
        seg.type = (seg.flags & kKeyBinary) ? kUnsignedBinary : kString;
      }
      seg.nullValue = p[11];
      // Positions count from 1 in the block, offsets from 0 here: position 5 with length 4 becomes
      // offset 4 and needs a record of 8 bytes or more.
      if (position == 0 || seg.length == 0 || position - 1 + seg.length > fs.recordLength) return kInvalidKeyPosition;
      seg.offset = static_cast<uint16_t>(position - 1);
      if (!TypeSupported(seg.type)) return kKeyTypeError;
      if (!LengthFits(seg.type, seg.length)) return kInvalidKeyLength;
      if (key.segments.empty()) {
        // The first segment sets the key-wide flags, and later ones must repeat them exactly.
        keyFlags = seg.flags & kKeyWideFlags;
      } else if ((seg.flags & kKeyWideFlags) != keyFlags) {
        return kInconsistentKeyFlags;
      }
      if (seg.flags & kKeyAlternateSequence) {
        // Index of the first table. Tables come after the keys, so whether one exists can be
        // checked only at the end.
        seg.collation = 0;
        usesCollation = true;
      }
      if (seg.type == kAutoIncrement) key.autoIncrement = true;
      key.length = static_cast<uint16_t>(key.length + seg.length);
      key.segments.push_back(seg);
      if (!(seg.flags & kKeySegmented)) break;
    }
    if (key.length > kMaxKeyLength) return kInvalidKeyLength;
    key.duplicates = keyFlags & kKeyDuplicates;
    key.modifiable = keyFlags & kKeyModifiable;
    key.nullAll = keyFlags & kKeyNullAll;
    key.nullAny = keyFlags & kKeyNullAny;
    // The next value of an auto-increment key is the highest one plus 1, so it is one segment and unique.
    if (key.autoIncrement && (key.segments.size() != 1 || key.duplicates)) return kInconsistentKeyFlags;
    fs.keys.push_back(std::move(key));
  }

  // What is left after the keys must be whole tables; nothing left is valid unless a segment asked
  // for a collation.
  if ((length - at) % kCollatingSequenceSize != 0) return kInvalidCollatingSequence;
  for (; at < length; at += kCollatingSequenceSize) {
    if (block[at] != kCollatingSignature) return kInvalidCollatingSequence;
    std::array<uint8_t, 256> table;
    std::copy(block + at + 9, block + at + kCollatingSequenceSize, table.begin());
    fs.collations.push_back(table);
  }
  if (usesCollation && fs.collations.empty()) return kInvalidCollatingSequence;

  fs.block.assign(block, block + length);
  *out = std::move(fs);
  return kOk;
}

}  // namespace btrieve
