/*
 * Encodes and decodes the archive stream: a magic header, then items of one tag byte and, except
 * for ObjectEnd, a little-endian number. For Bytes and String that number is the length of the
 * data that follows. Writer appends to a buffer; Reader checks tag and bounds before it copies. A
 * failure sticks in failed_, so later reads answer kDamaged.
 */
#include "archive_stream.h"

#include <cstring>

namespace qvarc {

Writer::Writer() : out_(kMagic, kMagic + sizeof kMagic) {}

// The lowest byte goes first: 0x1234 with width 2 becomes 34 12.
void Writer::Raw(uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Writer::Tagged(Tag tag, uint32_t value, int width) {
  out_.push_back(static_cast<uint8_t>(tag));
  Raw(value, width);
}

void Writer::Bytes(const void* data, uint32_t length) {
  Tagged(Tag::Bytes, length, 4);
  const auto* p = static_cast<const uint8_t*>(data);
  out_.insert(out_.end(), p, p + length);
}

void Writer::String(const char* text, uint32_t length) {
  Tagged(Tag::String, length, 4);
  out_.insert(out_.end(), text, text + length);
}

Reader::Reader(const uint8_t* data, size_t size) : data_(data), size_(size), pos_(0), header_(kOk) {
  // The size is tested first, so memcmp never reads past short data.
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
    header_ = kDamaged;
    failed_ = true;
  } else {
    pos_ = sizeof kMagic;
  }
}

Status Reader::Fail(Status s) {
  failed_ = true;
  return s;
}

bool Reader::Peek(Tag& tag) const {
  if (pos_ >= size_) return false;
  tag = static_cast<Tag>(data_[pos_]);
  return true;
}

bool Reader::Take(size_t n, const uint8_t*& p) {
  // pos_ never exceeds size_, so the subtraction cannot wrap, whereas pos_ + n could for a huge n.
  if (size_ - pos_ < n) return false;
  p = data_ + pos_;
  pos_ += n;
  return true;
}

namespace {
uint32_t Little(const uint8_t* p, int width) {
  uint32_t v = 0;
  for (int i = 0; i < width; ++i) v |= uint32_t{p[i]} << (8 * i);
  return v;
}
}  // namespace

Status Reader::Fixed(Tag tag, int width, uint32_t& v) {
  if (failed_) return kDamaged;
  Tag next;
  if (!Peek(next)) return Fail(kDamaged);
  if (next != tag) return Fail(kMismatch);
  const uint8_t* p;
  // Tag and number are taken together: a Word needs 1 + 2 bytes, and a cut-off one leaves the
  // position unmoved.
  if (!Take(1 + static_cast<size_t>(width), p)) return Fail(kDamaged);
  v = Little(p + 1, width);
  return kOk;
}

Status Reader::Word(uint16_t& v) {
  uint32_t w;
  Status s = Fixed(Tag::Word, 2, w);
  if (s == kOk) v = static_cast<uint16_t>(w);
  return s;
}

Status Reader::Byte(uint8_t& v) {
  uint32_t b;
  Status s = Fixed(Tag::Byte, 1, b);
  if (s == kOk) v = static_cast<uint8_t>(b);
  return s;
}

Status Reader::Bytes(void* buffer, uint32_t length) {
  uint32_t stored;
  Status s = Fixed(Tag::Bytes, 4, stored);
  if (s != kOk) return s;
  if (stored != length) return Fail(kMismatch);
  const uint8_t* p;
  if (!Take(stored, p)) return Fail(kDamaged);
  // With length 0 the buffer is not touched, so it may be null.
  if (stored) std::memcpy(buffer, p, stored);
  return kOk;
}

Status Reader::String(char* buffer, uint32_t size) {
  uint32_t stored;
  Status s = Fixed(Tag::String, 4, stored);
  if (s != kOk) return s;
  const uint8_t* p;
  if (!Take(stored, p)) return Fail(kDamaged);
  // A long string is cut but consumed whole: 20 stored bytes and a size of 16 give 15 characters
  // and the terminator. size must be at least 1.
  uint32_t n = stored < size - 1 ? stored : size - 1;
  std::memcpy(buffer, p, n);
  buffer[n] = 0;
  return kOk;
}

bool Reader::NextIsObject() const {
  Tag t;
  return !failed_ && Peek(t) && (t == Tag::Object || t == Tag::ObjectRef);
}

Status Reader::ObjectBegin(bool& isReference, uint32_t& storedId) {
  if (failed_) return kDamaged;
  Tag t;
  if (!Peek(t)) return Fail(kDamaged);
  if (t != Tag::Object && t != Tag::ObjectRef) return Fail(kMismatch);
  isReference = t == Tag::ObjectRef;
  // The tag is already known to match, so only a cut-off number can fail here.
  return Fixed(t, 4, storedId);
}

Status Reader::SkipItem() {
  Tag t;
  if (!Peek(t)) return Fail(kDamaged);
  const uint8_t* p;
  switch (t) {
    case Tag::Bytes:
    case Tag::String: {
      if (!Take(5, p)) return Fail(kDamaged);
      return Take(Little(p + 1, 4), p) ? kOk : Fail(kDamaged);
    }
    case Tag::Reference:
    case Tag::Object:
    case Tag::ObjectRef:
      return Take(5, p) ? kOk : Fail(kDamaged);
    case Tag::Word:
      return Take(3, p) ? kOk : Fail(kDamaged);
    case Tag::Byte:
      return Take(2, p) ? kOk : Fail(kDamaged);
    case Tag::ObjectEnd:
      return Take(1, p) ? kOk : Fail(kDamaged);
  }
  // An unknown tag has no known length, so nothing behind it can be found.
  return Fail(kDamaged);
}

Status Reader::ObjectEnd() {
  if (failed_) return kDamaged;
  // Nesting is counted, not recursed into, so a crafted stream cannot exhaust the stack.
  size_t open = 1;
  // Skips whatever the object's loader left unread. For Word, Object, ObjectEnd, ObjectEnd the
  // count goes 1, 2, 1, 0. An ObjectRef has no end item and so does not count.
  while (open) {
    Tag t;
    if (!Peek(t)) return Fail(kDamaged);
    if (t == Tag::Object) ++open;
    if (t == Tag::ObjectEnd) --open;
    if (Status s = SkipItem(); s != kOk) return s;
  }
  return kOk;
}

}  // namespace qvarc
