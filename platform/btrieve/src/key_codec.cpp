#include "key_codec.h"

#include <cstring>

namespace btrieve {

namespace {

uint8_t Fold(uint8_t c, const uint8_t* collation, bool caseInsensitive) {
  if (collation) return collation[c];
  if (caseInsensitive && c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  return c;
}

// Little-endian integers become big-endian; signed ones get the sign bit flipped so that negative
// numbers sort first.
void AppendInteger(const uint8_t* raw, uint16_t length, bool isSigned, Bytes* out) {
  const size_t start = out->size();
  for (uint16_t i = length; i-- > 0;) out->push_back(raw[i]);
  if (isSigned) (*out)[start] ^= 0x80;
}

// IEEE floats: positive ones get the sign bit set, negative ones are inverted; -0 sorts as +0.
void AppendFloat(const uint8_t* raw, uint16_t length, Bytes* out) {
  uint8_t be[8];
  bool zero = true;
  for (uint16_t i = 0; i < length; ++i) {
    be[i] = raw[length - 1 - i];
    if (i == 0 ? (be[i] & 0x7F) != 0 : be[i] != 0) zero = false;
  }
  if (zero) be[0] = 0;
  if (be[0] & 0x80) {
    for (uint16_t i = 0; i < length; ++i) be[i] = static_cast<uint8_t>(~be[i]);
  } else {
    be[0] ^= 0x80;
  }
  out->insert(out->end(), be, be + length);
}

}  // namespace

void EncodeValue(uint8_t type, const uint8_t* raw, uint16_t length, const uint8_t* collation, bool caseInsensitive,
                 bool descending, Bytes* out) {
  const size_t start = out->size();
  switch (type) {
    case kInteger:
    case kAutoIncrement:
      AppendInteger(raw, length, true, out);
      break;
    case kUnsignedBinary:
    case kDate:  // day, month, 16-bit year: as a little-endian number it orders by year, month, day
    case kTime:  // hundredths, seconds, minutes, hours
    case kLogical:
      AppendInteger(raw, length, false, out);
      break;
    case kFloat:
      AppendFloat(raw, length, out);
      break;
    case kZString: {
      // The text ends at the first NUL; padding with NULs keeps shorter texts first.
      uint16_t n = 0;
      while (n < length && raw[n] != 0) ++n;
      for (uint16_t i = 0; i < n; ++i) out->push_back(Fold(raw[i], collation, caseInsensitive));
      out->insert(out->end(), length - n, 0);
      break;
    }
    case kLString: {
      // A length byte, then the text: the text padded with NULs, then its length to order a prefix first.
      const uint16_t n = std::min<uint16_t>(raw[0], static_cast<uint16_t>(length - 1));
      for (uint16_t i = 0; i < n; ++i) out->push_back(Fold(raw[1 + i], collation, caseInsensitive));
      out->insert(out->end(), length - 1 - n, 0);
      out->push_back(static_cast<uint8_t>(n));
      break;
    }
    default:  // string: byte by byte, as it is unless folded
      if (!collation && !caseInsensitive) {
        out->insert(out->end(), raw, raw + length);
      } else {
        for (uint16_t i = 0; i < length; ++i) out->push_back(Fold(raw[i], collation, caseInsensitive));
      }
      break;
  }
  if (descending) {
    for (size_t i = start; i < out->size(); ++i) (*out)[i] = static_cast<uint8_t>(~(*out)[i]);
  }
}

namespace {

void EncodeSegment(const FileStructure& fs, const Segment& s, const uint8_t* raw, Bytes* out) {
  const uint8_t* collation = s.collation >= 0 ? fs.collations[s.collation].data() : nullptr;
  EncodeValue(s.type, raw, s.length, collation, (s.flags & kKeyCaseInsensitive) != 0,
              (s.flags & kKeyDescending) != 0, out);
}

bool AllNull(const Segment& s, const uint8_t* raw) {
  for (uint16_t i = 0; i < s.length; ++i) {
    if (raw[i] != s.nullValue) return false;
  }
  return true;
}

}  // namespace

Bytes EncodeKeyValue(const FileStructure& fs, const Key& key, const uint8_t* value) {
  Bytes out;
  out.reserve(key.length + 1);
  for (const Segment& s : key.segments) {
    EncodeSegment(fs, s, value, &out);
    value += s.length;
  }
  return out;
}

bool EncodeRecordKey(const FileStructure& fs, const Key& key, const uint8_t* record, Bytes* out) {
  if (key.nullAll || key.nullAny) {
    size_t nulls = 0;
    for (const Segment& s : key.segments) nulls += AllNull(s, record + s.offset);
    if (key.nullAny ? nulls > 0 : nulls == key.segments.size()) return false;
  }
  out->clear();
  for (const Segment& s : key.segments) EncodeSegment(fs, s, record + s.offset, out);
  return true;
}

void CopyKeyValue(const Key& key, const uint8_t* record, uint8_t* out) {
  for (const Segment& s : key.segments) {
    std::memcpy(out, record + s.offset, s.length);
    out += s.length;
  }
}

}  // namespace btrieve
