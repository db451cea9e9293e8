/*
 * Turns the bytes of an extended get descriptor into an ExtendedDescriptor and applies it to
 * records. ParseExtended has to succeed first: it checks offsets against the file's record length,
 * and PassesFilter and AppendExtracted use them without checking again. A record given to those
 * two must therefore be at least that long.
 */
#include "extended_get.h"

#include <cstring>

#include "key_codec.h"

namespace btrieve {

namespace {
constexpr size_t kHeaderSize = 8;
constexpr size_t kTermFixedSize = 7;
constexpr uint8_t kCaseInsensitiveBit = 32;
constexpr uint8_t kOtherFieldBit = 64;
constexpr uint8_t kCollationBit = 128;
}  // namespace

Status ParseExtended(const uint8_t* buffer, uint16_t length, const FileStructure& fs, ExtendedDescriptor* out) {
  if (length < kHeaderSize) return kIncorrectDescriptor;
  const uint16_t declared = Get16(buffer);
  // The descriptor states its own size, and from here on that size, not the buffer's, bounds the
  // reads; bytes past it are ignored.
  if (declared > length) return kIncorrectDescriptor;
  ExtendedDescriptor d;
  if (std::memcmp(buffer + 2, "UC", 2) == 0) {
    d.includeCurrent = true;
  } else if (std::memcmp(buffer + 2, "EG", 2) != 0) {
    return kIncorrectDescriptor;
  }
  d.maxRejects = Get16(buffer + 4);
  const uint16_t termCount = Get16(buffer + 6);
  // With one term holding a 2-byte value, at moves from 8 to 17, the two counts take it to 21 and
  // a single field to 25, the smallest declared size that passes.
  size_t at = kHeaderSize;
  for (uint16_t i = 0; i < termCount; ++i) {
    if (at + kTermFixedSize > declared) return kIncorrectDescriptor;
    const uint8_t* p = buffer + at;
    FilterTerm t;
    t.type = p[0];
    t.length = Get16(p + 1);
    t.offset = Get16(p + 3);
    const uint8_t code = p[5];
    t.connector = p[6];
    t.comparison = code & 0x1F;
    t.caseInsensitive = code & kCaseInsensitiveBit;
    t.otherField = code & kOtherFieldBit;
    t.useCollation = code & kCollationBit;
    at += kTermFixedSize;
    if (t.comparison < 1 || t.comparison > 6 || t.connector > 2) return kIncorrectDescriptor;
    // Connector 0 must stand on the last term and on no other, so the chain ends exactly at
    // termCount.
    if ((t.connector == 0) != (i + 1 == termCount)) return kIncorrectDescriptor;
    if (!TypeSupported(t.type) || !LengthFits(t.type, t.length)) return kIncorrectDescriptor;
    if (t.useCollation && fs.collations.empty()) return kInvalidCollatingSequence;
    if (t.length == 0 || t.offset + t.length > fs.recordLength) return kIncorrectFieldOffset;
    if (t.otherField) {
      if (at + 2 > declared) return kIncorrectDescriptor;
      t.otherOffset = Get16(buffer + at);
      at += 2;
      if (t.otherOffset + t.length > fs.recordLength) return kIncorrectFieldOffset;
    } else {
      if (at + t.length > declared) return kIncorrectDescriptor;
      t.value.assign(buffer + at, buffer + at + t.length);
      at += t.length;
    }
    d.terms.push_back(std::move(t));
  }
  if (at + 4 > declared) return kIncorrectDescriptor;
  d.maxRecords = Get16(buffer + at);
  const uint16_t fieldCount = Get16(buffer + at + 2);
  at += 4;
  if (d.maxRecords == 0 || fieldCount == 0) return kIncorrectDescriptor;
  uint32_t extract = 0;
  for (uint16_t i = 0; i < fieldCount; ++i) {
    if (at + 4 > declared) return kIncorrectDescriptor;
    ExtractField f{Get16(buffer + at), Get16(buffer + at + 2)};
    at += 4;
    if (f.offset + f.length > fs.recordLength) return kIncorrectFieldOffset;
    extract += f.length;
    d.fields.push_back(f);
  }
  // Fields may overlap or repeat, so the sum can exceed the record length; it is kept in 32 bits
  // and must fit the reply's 16-bit length.
  if (extract > 0xFFFF) return kIncorrectDescriptor;
  d.extractLength = static_cast<uint16_t>(extract);
  *out = std::move(d);
  return kOk;
}

namespace {

bool TermHolds(const FilterTerm& t, const FileStructure& fs, const Bytes& record) {
  const uint8_t* collation = t.useCollation ? fs.collations[0].data() : nullptr;
  Bytes field, value;
  EncodeValue(t.type, record.data() + t.offset, t.length, collation, t.caseInsensitive, false, &field);
  const uint8_t* other = t.otherField ? record.data() + t.otherOffset : t.value.data();
  EncodeValue(t.type, other, t.length, collation, t.caseInsensitive, false, &value);
  // Relies on both encodings having the same size and on their byte order matching the order of
  // the values.
  const int c = std::memcmp(field.data(), value.data(), field.size());
  switch (t.comparison) {
    case 1: return c == 0;
    case 2: return c > 0;
    case 3: return c < 0;
    case 4: return c != 0;
    case 5: return c >= 0;
    default: return c <= 0;
  }
}

}  // namespace

// AND does not bind tighter than OR: A OR B AND C is taken as (A OR B) AND C, so a true A with a
// false C fails. Without terms every record passes.
bool PassesFilter(const ExtendedDescriptor& d, const FileStructure& fs, const Bytes& record) {
  bool result = true;
  uint8_t join = 1;  // the first term stands alone
  for (const FilterTerm& t : d.terms) {
    const bool holds = TermHolds(t, fs, record);
    result = join == 1 ? (result && holds) : (result || holds);
    join = t.connector;
  }
  return result;
}

// Fields of 4 and 10 bytes give a 20-byte entry: 2 bytes holding 14, 4 for the position, then the
// data in descriptor order without padding.
void AppendExtracted(const ExtendedDescriptor& d, uint32_t position, const Bytes& record, Bytes* reply) {
  const size_t at = reply->size();
  reply->resize(at + 6 + d.extractLength);
  uint8_t* p = reply->data() + at;
  Put16(p, d.extractLength);
  Put32(p + 2, position);
  p += 6;
  for (const ExtractField& f : d.fields) {
    std::memcpy(p, record.data() + f.offset, f.length);
    p += f.length;
  }
}

}  // namespace btrieve
